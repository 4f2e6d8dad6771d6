// The annual-review reminder when the last update was rejected: a panel
// 350 px wide under a BaseDialogTitleBar "提示" giving the reason, with
// "稍后处理" (close) and "重新更新" (close and open the annual-review page,
// MainLogic::annualReviewUrl() when configured, in the system browser).
#pragma once

#include <QWidget>

class BaseDialogTitleBar;
class QAbstractButton;
class QLabel;
class YouButtonPage;

class PeriodicReviewDialog2 : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 350;

  // `reason`: the rejection reason as the server gave it (may be empty).
  explicit PeriodicReviewDialog2(const QString& reason, QWidget* parent = nullptr);

  // The message in the current language.
  static QString messageText(const QString& reason);

  QString message() const;
  QAbstractButton* closeButton() const;
  QAbstractButton* laterButton() const;
  QAbstractButton* renewButton() const;

  QSize sizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void retranslate();
  void renew();

  QString reason_;
  BaseDialogTitleBar* titleBar_;
  QLabel* message_;
  YouButtonPage* later_;
  YouButtonPage* renew_;
};
