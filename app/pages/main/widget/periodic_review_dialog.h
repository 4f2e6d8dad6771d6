// The annual-review reminder when the review is due: a panel 350 px wide
// under a BaseDialogTitleBar "提示" with the regulatory notice and three
// buttons: "稍后处理" closes it; "查看更新" closes it and opens the
// annual-review page (MainLogic::annualReviewUrl(), when configured) in the
// system browser; "一键更新" runs the one-click update callback, which closes
// the dialog itself once the server has taken the update.
#pragma once

#include <QWidget>
#include <functional>

class BaseDialogTitleBar;
class QAbstractButton;
class QLabel;
class YouButtonPage;

class PeriodicReviewDialog : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 350;

  explicit PeriodicReviewDialog(std::function<void()> onOneClickUpdate, QWidget* parent = nullptr);

  QString message() const;
  QAbstractButton* closeButton() const;
  QAbstractButton* laterButton() const;
  QAbstractButton* viewButton() const;
  QAbstractButton* updateButton() const;

  QSize sizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void retranslate();
  void viewUpdates();

  std::function<void()> onOneClickUpdate_;
  BaseDialogTitleBar* titleBar_;
  QLabel* message_;
  YouButtonPage* later_;
  YouButtonPage* view_;
  YouButtonPage* update_;
};
