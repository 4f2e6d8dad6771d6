// The notice over an order form whose stock trades through the QFII channel;
// it takes no room while the stock does not.
#pragma once

#include <QWidget>

class QLabel;

class TradeWarnPage : public QWidget {
  Q_OBJECT
 public:
  static const QString kText;

  explicit TradeWarnPage(QWidget* parent = nullptr);

  // Shows the notice when `isWarn`, else hides it (no height).
  void setWarn(bool isWarn);

  // Its height follows from the width of the forms that hold it, which is
  // fixed: it answers no height for a width, so that a form's least height
  // is known before its width.
  bool hasHeightForWidth() const override { return false; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* text_;
};
