// Drives an open deposit notice as a client does: clicks on the tiles, the
// card field and its pop-up rows, the proof boxes and their remove icons,
// keys in the amount field; and a file picker that answers what the test
// queued, later, from the event loop, as the system's does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>
#include <deque>

#include "dialog/trade/trade_startgolden/my_trade_start_golden_card.h"
#include "dialog/trade/trade_startgolden/td_trade_start_golden_page.h"
#include "platform/file_picker.h"
#include "platform/toaster.h"
#include "support/recording_toaster.h"
#include "support/test_helpers.h"
#include "widgets/choose_box_page.h"
#include "widgets/outlined_box.h"
#include "widgets/pop_toast_manager.h"

namespace start_golden_testing {

using testing_support::waitUntil;

// Every toast asked for, in order (the overlay would merge equal ones).
using testing_support::RecordingToaster;

// Answers each pick with the next queued file (nothing queued: the client
// cancelled) and keeps the extensions each pick offered.
class QueuedFilePicker : public platform::FilePicker {
 public:
  std::deque<std::optional<platform::PickedFile>> answers;
  QList<QStringList> offered;

  void queue(const QString& path) { answers.push_back(platform::PickedFile{path, QFileInfo(path).fileName()}); }

  void pickOne(QObject* context, const QStringList& extensions, Answer answer) override {
    offered.append(extensions);
    std::optional<platform::PickedFile> file;
    if (!answers.empty()) {
      file = answers.front();
      answers.pop_front();
    }
    QPointer<QObject> alive(context);
    QTimer::singleShot(0, [alive, file, answer = std::move(answer)] {
      if (alive) answer(file);
    });
  }
};

// A small PNG picture of `colour` in `dir`.
inline QString picture(const QDir& dir, const QString& name, Qt::GlobalColor colour) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(colour);
  const QString path = dir.filePath(name);
  EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
  return path;
}

// A text file that only looks like a picture by its name.
inline QString notAPicture(const QDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("these are my remittance notes, not a picture\n");
  return path;
}

inline void click(QWidget* widget, QPoint at = {}) {
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
  QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

inline void chooseTile(ChooseBoxPage* tile) {
  ASSERT_NE(tile, nullptr);
  QTest::mouseClick(tile, Qt::LeftButton, {}, tile->radioRect().center());
}

inline void clearAmount(TdTradeStartGoldenPage* dialog) {
  QLineEdit* field = dialog->amount();
  field->setFocus();
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Backspace);
}

inline void typeAmount(TdTradeStartGoldenPage* dialog, const QString& text) {
  clearAmount(dialog);
  QTest::keyClicks(dialog->amount(), text);
}

inline void pasteAmount(TdTradeStartGoldenPage* dialog, const QString& text) {
  clearAmount(dialog);
  QApplication::clipboard()->setText(text);
  QTest::keyClick(dialog->amount(), Qt::Key_V, Qt::ControlModifier);
}

// Opens the card pop-up from the card field; nullptr when none showed.
inline MyTradeStartGoldenCard* openCardPopup(TdTradeStartGoldenPage* dialog) {
  OutlinedBox* field = dialog->cardField();
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(20, field->height() / 2));
  QWidget* layer = PopToastManager::instance().layer();
  return layer ? layer->findChild<MyTradeStartGoldenCard*>() : nullptr;
}

// Picks card `row` in the pop-up and waits until the field shows it.
inline void pickCard(TdTradeStartGoldenPage* dialog, int row) {
  MyTradeStartGoldenCard* list = openCardPopup(dialog);
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->count(), row);
  const QString wanted = list->item(row)->text();
  list->scrollToItem(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  ASSERT_TRUE(waitUntil([&] { return !PopToastManager::instance().isShown() && dialog->cardText()->text() == wanted; },
                        10000))
      << "the card was not taken";
}

// Picks the next queued file for box 1 or 2 by a click on the box.
inline void pickPicture(TdTradeStartGoldenPage* dialog, bool second) {
  ASSERT_NO_FATAL_FAILURE(click(dialog->pictureBox(second), QPoint(10, 10)));
}

}  // namespace start_golden_testing
