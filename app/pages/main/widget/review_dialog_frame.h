// The frame both annual-review reminders share: a panel 350 px wide under a
// BaseDialogTitleBar "提示" whose close button closes it, the message, and a
// centred row of buttons ("稍后处理" and the accent one among them) that
// follow a language switch. A dialog gives its message and its buttons.
#pragma once

#include <QList>
#include <functional>
#include <optional>

#include "widgets/dialog_frame.h"

class BaseDialogTitleBar;
class QAbstractButton;
class QLabel;

class ReviewDialogFrame : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 350;

  QString message() const;
  QAbstractButton* closeButton() const;

 protected:
  struct Button {
    const char* titleKey;
    const char* objectName;
    std::function<void()> onPressed;
    bool accent = false;
  };
  struct Row {
    int gap = 0;
    int minButtonWidth = 0;
    // Each button as wide as its title plus this on each side (at least the
    // minimum); without it, the buttons size themselves.
    std::optional<int> titlePadding;
  };

  ReviewDialogFrame(const QString& objectName, QWidget* parent);

  // Lays the dialog out: title bar, message, the buttons in one row. Called
  // once, at the end of the dialog's constructor.
  QList<YouButtonPage*> build(const QList<Button>& buttons, Row row);
  // The message in the current language.
  virtual QString messageText() const = 0;

 private:
  void retranslate() override;
  void fit(YouButtonPage* button) const;

  BaseDialogTitleBar* titleBar_;
  QLabel* message_;
  QList<YouButtonPage*> buttons_;
  Row row_;
};
