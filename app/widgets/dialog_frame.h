// The frame the shared dialogs are built in: a panel on the dialog
// background ("COLOR_1E1F22_FFFFFF") holding one column, whose buttons are
// titled by translation keys and follow every language switch, and which
// closes through the dialog layer.
//
// A dialog states only its own parts: it adds its head bar, message and
// button row to column() in its constructor.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "widgets/you_button_page.h"

class QHBoxLayout;
class QVBoxLayout;

class DialogFrame : public QWidget {
  Q_OBJECT
 public:
  // Closes the dialog that shows this frame.
  void closeDialog();

  // A frame of fixed width is as high as its content at that width.
  QSize sizeHint() const override;

 protected:
  explicit DialogFrame(const QString& objectName, QWidget* parent = nullptr);

  // The content, top to bottom, without margins or spacing.
  QVBoxLayout* column() const { return column_; }

  // A flat button whose title is the translation of `titleKey`, now and after
  // every language switch.
  YouButtonPage* button(const char* objectName, const char* titleKey, YouButtonPage::Options options);
  // The confirmations' pair, centred `gap` apart: "取消" ("dialogCancel",
  // white on the palette's "#COLOR_34393F_AAADB3") closes the dialog, "确定"
  // ("dialogConfirm", dark on the accent) runs `onConfirm`; each button
  // `size`, corners of 4 px, 14 px text.
  QHBoxLayout* cancelConfirmRow(QSize size, int gap, std::function<void()> onConfirm);

  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

  // Runs after the frame has retitled its buttons on a language switch.
  virtual void retranslate() {}

 private:
  struct Translated {
    QPointer<YouButtonPage> button;
    const char* titleKey;
  };
  QVBoxLayout* column_;
  QList<Translated> translated_;
};
