// The personal card view, 360 wide, as high as its content: the head bar
// "查看银行卡"; read-only rows for the name, the number and the bank; then
// for a bank of the list the country, province, city and branch, or for the
// other bank a 150-high "详细信息" block whose text scrolls.
//
// Constructing it registers a new CardCheckPopLogic with the card the tab
// hands it; it changes nothing.
#pragma once

#include <QPointer>

#include "pages/mine/account/bankcard/dailog/card_check_pop/card_check_pop_logic.h"
#include "widgets/dialog_frame.h"

class FieldDisablePage;
class QPlainTextEdit;

class CardCheckPopPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;

  // Opened by the card tab with the values it shows and sends.
  explicit CardCheckPopPage(const BankCardDialogInput& input, QWidget* parent = nullptr);
  ~CardCheckPopPage() override;

  CardCheckPopLogic* logic() const { return logic_; }
  // Rows by label key ("姓名", "卡号/账号", "开户行", "国家/地区", "开户省",
  // "开户市", "开户支行"); null when not shown.
  FieldDisablePage* row(const QString& labelKey) const;
  // The other bank's details; null for a bank of the list.
  QPlainTextEdit* details() const { return details_; }

 private:
  void redraw();

  QPointer<CardCheckPopLogic> logic_;
  QList<std::pair<QString, FieldDisablePage*>> rows_;
  QPlainTextEdit* details_ = nullptr;
};
