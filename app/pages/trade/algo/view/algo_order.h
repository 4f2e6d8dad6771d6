// The confirmation of an algorithmic order: the stock and side, the kind, the
// price and quantity, the estimated amount and, for a trigger order, its
// condition, above "取消" and "确定". A panel 400 px wide, as high as its
// lines; a click beside it does not close it.
#pragma once

#include <QColor>
#include <QList>
#include <functional>

#include "pages/trade/algo/tool/algo_order.h"
#include "widgets/dialog_frame.h"

class MyAlertHeadPage;
class QLabel;

class AlgoOrderDialog : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 400;

  AlgoOrderDialog(const AlgoDialogModel& model, const QColor& sideColor, std::function<void()> onConfirm,
                  QWidget* parent = nullptr);

  // Opens the confirmation on the overlay layer; "确定" closes it and then
  // runs `onConfirm`. nullptr when there is no overlay.
  static AlgoOrderDialog* open(const AlgoDialogModel& model, const QColor& sideColor,
                               std::function<void()> onConfirm);

 protected:
  void retranslate() override;

 private:
  // A row label: the translation of `key` and, unless the translation
  // carries its own, " : ".
  struct RowLabel {
    QLabel* label;
    const char* key;
    bool ownSeparator;
  };

  QLabel* rowLabel(const char* objectName, const char* key, bool ownSeparator);
  QLabel* value(const char* objectName, const QString& text, const QColor& color);
  void confirm();

  std::function<void()> onConfirm_;
  MyAlertHeadPage* head_;
  QList<RowLabel> rowLabels_;
};
