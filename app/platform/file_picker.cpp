/*
 * Opens a file dialog that deletes itself on closing, and turns its finished signal into one call
 * of the caller's answer.
 */
#include "platform/file_picker.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

#include "platform/get.h"

namespace platform {

void FilePicker::pickOne(QObject* context, const QStringList& extensions, Answer answer) {
  QStringList patterns;
  // Extensions "jpg" and "png" become the single filter "*.jpg *.png".
  for (const QString& extension : extensions) patterns << QStringLiteral("*.%1").arg(extension);
  // Opened without a nested loop: the dialog answers through its signals.
  auto* dialog = new QFileDialog(nullptr, QString(), QString(), patterns.join(QLatin1Char(' ')));
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<QObject> alive(context);
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, alive, answer = std::move(answer)](int result) {
    // With the context gone, the answer is not called at all, not even with nothing, since its
    // captures may have died too.
    if (!alive) return;
    const QStringList files = dialog->selectedFiles();
    if (result != QDialog::Accepted || files.isEmpty()) return answer(std::nullopt);
    answer(PickedFile{files.first(), QFileInfo(files.first()).fileName()});
  });
  dialog->open();
}

FilePicker& FilePicker::instance() {
  return Get::findOrPut<FilePicker>([] { return new FilePicker; });
}

}  // namespace platform
