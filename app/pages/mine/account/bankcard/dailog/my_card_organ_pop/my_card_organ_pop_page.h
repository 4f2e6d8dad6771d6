// The institutional bank-account dialog: 360 wide in Chinese, 385 otherwise,
// as high as its content: the head bar ("添加银行卡" or "修改银行卡"), six
// labelled fields 14 apart (label column 100, inputs 220 wide in Chinese and
// 245 otherwise) and, 30 below, the amber "提交".
//
// Constructing it registers a new MyCardOrganPopLogic with what the tab
// hands it; the close icon discards what was typed.
#pragma once

#include <QList>
#include <QPointer>

#include "pages/mine/account/bankcard/dailog/my_card_organ_pop/my_card_organ_pop_logic.h"
#include "widgets/dialog_frame.h"

class MyAlertFieldPage;
class MyAlertHeadPage;

class MyCardOrganPopPage : public DialogFrame {
  Q_OBJECT
 public:
  // Opened by the card tab with the values it shows and sends.
  explicit MyCardOrganPopPage(const BankCardDialogInput& input, QWidget* parent = nullptr);
  ~MyCardOrganPopPage() override;

  MyCardOrganPopLogic* logic() const { return logic_; }
  MyAlertHeadPage* head() const { return head_; }
  // The six fields in form order.
  const QList<MyAlertFieldPage*>& fields() const { return fields_; }
  YouButtonPage* submitButton() const { return submit_; }

 private:
  QPointer<MyCardOrganPopLogic> logic_;
  MyAlertHeadPage* head_;
  QList<MyAlertFieldPage*> fields_;
  YouButtonPage* submit_;
};
