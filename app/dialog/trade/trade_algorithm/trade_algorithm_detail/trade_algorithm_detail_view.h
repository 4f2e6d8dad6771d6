// The detail of one algorithmic order, 600 px wide: two columns of labelled
// values (number, security, order type, shares, end time, fill progress and
// submission time on the left; algorithm, side, price, start time, order
// progress, state and remark on the right), with the trigger condition and
// price added for a Trigger order. A missing value shows as "" (the number as
// 0). The side is red for a buy (trade type 1), green otherwise. Only the
// close icon closes it.
#pragma once

#include "services/bean/resp_algorithm_list.h"
#include "widgets/dialog_frame.h"

class BaseDialogTitleBar;
class QLabel;
class TradeAlgorithmDetailLogic;

class TradeAlgorithmDetailPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 600;

  explicit TradeAlgorithmDetailPage(TradeAlgorithmDetail row, QWidget* parent = nullptr);
  ~TradeAlgorithmDetailPage() override;

  // The value shown beside the label of `labelKey`; nullptr when the row
  // has no such line.
  QLabel* valueOf(const QString& labelKey) const;

 protected:
  void retranslate() override;

 private:
  struct Line {
    QString labelKey;
    QLabel* label;
    QLabel* value;
  };
  QWidget* buildColumn(const QList<std::pair<QString, QString>>& lines);

  TradeAlgorithmDetailLogic& logic_;
  TradeAlgorithmDetail row_;
  BaseDialogTitleBar* head_;
  QList<Line> lines_;
};
