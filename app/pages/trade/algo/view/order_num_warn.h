// The warning that one sub-order of an algorithmic order would exceed the
// server's size limit: a panel 350 px wide and 180 high with the limit in its
// message and one "确定" that closes it; a message too long for that height
// (the English one) makes the panel taller rather than being cut. Nothing is
// submitted.
#pragma once

#include <QtGlobal>

#include "widgets/dialog_frame.h"

class MyAlertHeadPage;
class QLabel;

class TradeNumWarn : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 350;
  static constexpr int kHeight = 180;

  explicit TradeNumWarn(qint64 subOrderLimit, QWidget* parent = nullptr);

  // Opens the warning on the overlay layer; a click beside it does not close
  // it. nullptr when there is no overlay.
  static TradeNumWarn* open(qint64 subOrderLimit);

  QSize sizeHint() const override;

 protected:
  void retranslate() override;

 private:
  qint64 subOrderLimit_;
  MyAlertHeadPage* head_;
  QLabel* message_;
};
