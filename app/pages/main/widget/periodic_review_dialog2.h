// The annual-review reminder when the last update was rejected: the reason,
// with "稍后处理" (close) and "重新更新" (close and open the annual-review page,
// MainLogic::annualReviewUrl() when configured, in the system browser).
#pragma once

#include "pages/main/widget/review_dialog_frame.h"

class PeriodicReviewDialog2 : public ReviewDialogFrame {
  Q_OBJECT
 public:
  // `reason`: the rejection reason as the server gave it (may be empty).
  explicit PeriodicReviewDialog2(const QString& reason, QWidget* parent = nullptr);

  // The message in the current language.
  static QString messageText(const QString& reason);

  QAbstractButton* laterButton() const;
  QAbstractButton* renewButton() const;

 protected:
  QString messageText() const override { return messageText(reason_); }

 private:
  QString reason_;
  QList<YouButtonPage*> buttons_;
};
