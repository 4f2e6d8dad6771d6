// The one-line field of the login steps: 220 wide, 14 px text, a grey hint,
// an underline (gold while focused, red while in error) and at its right end
// a clear icon, a password eye, or a control the step puts there (the
// mailed-code link, the image-code box).
//
// It shows a TextController of the login state and writes every edit back to
// it, so the typed text outlives the field. Edits that would put white space
// into the text are refused.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "pages/login/login_state.h"

class QLineEdit;
class QToolButton;

class TdLoginTextField : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    bool enable = true;
    FocusNode* focusNode = nullptr;
    bool isError = false;
    // A password field: true hides the text behind "•".
    bool isPasswordSee = false;
    // Shows the clear icon while the field has the focus (needs focusNode).
    bool needDeleteIcon = false;
    std::function<void()> onPasswordSee;
    std::function<void()> onSubmit;
    // A control laid over the right end of the field; the field owns it.
    QWidget* trailing = nullptr;
  };

  static constexpr int kWidth = 220;
  static constexpr int kHeight = 40;

  TdLoginTextField(TextController* controller, const QString& hint, bool password, Options options,
                   QWidget* parent = nullptr);

  QLineEdit* lineEdit() const { return edit_; }
  void setError(bool error);
  void setObscured(bool obscured);
  // What the right-end icon is now: "clear", "eye" or "" for none.
  QString iconKind() const;
  QToolButton* iconButton() const { return icon_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refreshIcon();

  QPointer<TextController> controller_;
  bool password_;
  Options options_;
  QLineEdit* edit_;
  QToolButton* icon_;
  QString iconKind_;
};
