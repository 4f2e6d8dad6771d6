// The confirmation every limit order of the buy and sell forms passes before
// it is sent: a 380 x 212 panel titled "交易确认" with the stock and side, the
// price and quantity, and the amount (up to three lines), above "取消" and
// "确定". A click beside it does nothing; the close icon and "取消" close it
// without sending. "确定" runs the form's send action, once however often it
// is clicked; the action closes the dialog itself.
#pragma once

#include <QColor>
#include <QList>
#include <functional>

// The confirmation's place is with the shared widgets, yet it shows the order form's record.
#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"
#include "widgets/dialog_frame.h"

class BaseDialogTitleBar;
class QLabel;

class TradeConfirm : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 380;
  static constexpr int kHeight = 212;

  TradeConfirm(const TradeOrderModel& model, const QString& sideText, const QColor& sideColor,
               std::function<void()> onConfirm, QWidget* parent = nullptr);

  // Opens the confirmation on the overlay layer, not closed by a click
  // beside it. nullptr when there is no overlay.
  static TradeConfirm* open(const TradeOrderModel& model, const QString& sideText, const QColor& sideColor,
                            std::function<void()> onConfirm);

  // The side text in the current language: "（" + tr("买") + "）" or the
  // same with tr("卖").
  static QString sideText(bool buy);

  QSize sizeHint() const override { return {kWidth, kHeight}; }

 protected:
  void retranslate() override;

 private:
  struct RowLabel {
    QLabel* label;
    const char* key;
  };
  QLabel* text(const char* objectName, const QString& value, const QColor& color);
  void confirm();

  std::function<void()> onConfirm_;
  BaseDialogTitleBar* head_;
  QList<RowLabel> rowLabels_;
};
