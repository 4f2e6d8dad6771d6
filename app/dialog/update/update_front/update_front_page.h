// The new-version prompt, 334 x 323: the head bar "发现新版本" (with a close
// icon unless the update is forced), the update picture, the line naming the
// version, and "不再提醒" (unless forced) beside "立即更新". All its texts
// are shown as written, in every language.
//
// Shown by its caller as a dialog that a tap beside it does not close; a
// forced prompt can then only end with the application. The download address
// is kept as given and never used: the updater knows where to look.
//
// After "立即更新" the buttons and the close icon go inert (the application is
// ending); an updater that cannot be started is reported on the prompt, and
// "立即更新" can be pressed again.
#pragma once

#include <QPointer>
#include <QString>

#include "dialog/update/update_front/update_front_logic.h"
#include "widgets/dialog_frame.h"

class QAbstractButton;
class QLabel;

class UpdateFrontPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 334;
  static constexpr int kHeight = 323;

  UpdateFrontPage(bool force, QString versionName, QString url, QWidget* parent = nullptr);
  ~UpdateFrontPage() override;

  UpdateFrontLogic* logic() const { return logic_; }
  bool force() const { return force_; }
  const QString& url() const { return url_; }

  QAbstractButton* updateButton() const { return update_; }
  // nullptr when forced.
  QAbstractButton* laterButton() const { return later_; }
  QAbstractButton* closeButton() const;
  QLabel* message() const { return message_; }
  QLabel* failure() const { return failure_; }

 private:
  void redraw();

  const bool force_;
  const QString versionName_;
  const QString url_;
  QPointer<UpdateFrontLogic> logic_;
  QAbstractButton* update_ = nullptr;
  QAbstractButton* later_ = nullptr;
  QLabel* message_ = nullptr;
  QLabel* failure_ = nullptr;
};
