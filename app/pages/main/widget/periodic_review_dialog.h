// The annual-review reminder when the review is due: the regulatory notice
// and three buttons: "稍后处理" closes it; "查看更新" closes it and opens the
// annual-review page (MainLogic::annualReviewUrl(), when configured) in the
// system browser; "一键更新" runs the one-click update callback, which closes
// the dialog itself once the server has taken the update.
#pragma once

#include <functional>

#include "pages/main/widget/review_dialog_frame.h"

class PeriodicReviewDialog : public ReviewDialogFrame {
  Q_OBJECT
 public:
  explicit PeriodicReviewDialog(std::function<void()> onOneClickUpdate, QWidget* parent = nullptr);

  QAbstractButton* laterButton() const;
  QAbstractButton* viewButton() const;
  QAbstractButton* updateButton() const;

 protected:
  QString messageText() const override;

 private:
  std::function<void()> onOneClickUpdate_;
  QList<YouButtonPage*> buttons_;
};
