/*
 * Builds the expiry-way dialog around a controller of its own. A tap on a tile goes to getChange,
 * and the kWays watch brings the new way back to the tiles. The confirm button starts the request;
 * once it succeeds, the caller's callback gets the way that was sent and the dialog closes. A
 * failed request leaves the dialog open with its pick.
 */
#include "dialog/finance/finance_expire_way/finance_expire_way_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dialog/finance/finance_expire_way/expire_radio_button.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/my_alert_head_page.h"

FinanceExpireWayPage::FinanceExpireWayPage(std::function<void(int way)> renewalCallBack,
                                           RespFinanceRecord financeRecord, QWidget* parent)
    : DialogFrame(QStringLiteral("financeExpireWayPage"), parent),
      renewalCallBack_(std::move(renewalCallBack)),
      record_(std::move(financeRecord)) {
  // A controller left by an earlier opening must not show its pick for
  // this contract.
  platform::Get::remove<FinanceExpireWayLogic>();
  logic_ = &platform::Get::put<FinanceExpireWayLogic>();
  setFixedSize(kWidth, kHeight);
  DialogParts::logoHead(column(), QStringLiteral("expireWayHead"), translate(QStringLiteral("选择到期方式")),
                        [this] {
                          if (logic_) logic_->getExpireCanCel(this);
                        },
                        this);
  // The controller is new and holds no pick, so shownWay returns the record's renewalType here.
  ways_ = new ExpireRadioButton(
      logic_->shownWay(record_),
      [this](int way) {
        if (logic_) logic_->getChange(way);
      },
      this);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(16, 12, 20, 0);
  body->addWidget(ways_);
  column()->addLayout(body);
  column()->addStretch(1);

  const DialogParts::ButtonShape shape{.width = 85, .height = 30, .radius = 2, .fontSize = 14};
  confirm_ = button("expireWayConfirm", "确定", DialogParts::accentButton(shape, [this] {
                      if (!logic_) return;
                      // The reply comes later, when the dialog may already be gone; the guarded
                      // pointer then makes the callback return without touching it.
                      QPointer<FinanceExpireWayPage> self(this);
                      logic_->renewalLevelRecord(record_, [self](int way) {
                        if (!self) return;
                        if (self->renewalCallBack_) self->renewalCallBack_(way);
                        self->closeDialog();
                      });
                    }));
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(confirm_);
  row->addStretch(1);
  column()->addLayout(row);
  column()->addSpacing(20);

  // A null record value is not possible here, since record_ is the dialog's own copy; only the
  // controller can be missing, hence the test.
  logic_->watch(this, {FinanceExpireWayLogic::kWays}, [this] {
    if (logic_) ways_->setSelectType(logic_->shownWay(record_));
  });
  logic_->watch(this, {FinanceExpireWayLogic::kSubmit}, [this] {
    // The button is off while Sending and stays off once Sent; a failure sets Idle and turns it on
    // again.
    confirm_->setEnabled(!logic_ || logic_->state().submit == FinanceExpireWayState::Submit::Idle);
  });
}

// Covers a dialog that goes away without getExpireCanCel, for example through closeDialog after a
// successful request.
FinanceExpireWayPage::~FinanceExpireWayPage() {
  if (logic_) platform::Get::removeIfSame(logic_.data());
}

QAbstractButton* FinanceExpireWayPage::closeButton() const {
  auto* head = findChild<MyAlertHeadPage*>(QStringLiteral("expireWayHead"));
  return head ? head->closeButton() : nullptr;
}
