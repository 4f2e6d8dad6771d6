/*
 * Builds the signing dialog and ties it to a controller made for this opening. A click on a box
 * goes to the controller, which stores the tick and announces it, and redrawProtocol then copies
 * the state back to both boxes. The confirm button starts the request and is enabled or disabled
 * from the submit state; success closes the dialog. Callbacks test logic_ first because the head's
 * close action removes the controller before it closes the dialog.
 */
#include "dialog/finance/finance_ahead_over/finance_ahead_over_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_fonts.h"

namespace {

QLabel* text(const QString& shown, QWidget* parent) {
  auto* label = new QLabel(shown, parent);
  // Plain text keeps QLabel from reading tags in a translation as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFont(TdFonts::font(14));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, TdColorConfig().COLOR_EEEEEE_222222);
  label->setPalette(palette);
  return label;
}

QCheckBox* box(QWidget* parent) {
  auto* check = new QCheckBox(parent);
  // The boxes take no keyboard focus, so clicking them leaves the focus where it was.
  check->setFocusPolicy(Qt::NoFocus);
  check->setCursor(Qt::PointingHandCursor);
  check->setFont(TdFonts::font(14));
  // The second colour is used twice, so the accent fills both the background and the border of a
  // ticked box.
  check->setStyleSheet(QStringLiteral("QCheckBox { color: %1; } QCheckBox::indicator:checked { background: %2; "
                                      "border: 1px solid %2; } QCheckBox::indicator:unchecked { border: 1px solid "
                                      "%3; }")
                           .arg(TdColorConfig().COLOR_EEEEEE_222222.name(), TdFixedColors::accent().name(),
                                QColor::fromRgba(TdFixedColors::kUncheckedControl).name()));
  return check;
}

// The link opens the letter on a press, like a button.
class LinkLabel : public QLabel {
 public:
  LinkLabel(const QString& shown, std::function<void()> onPress, QWidget* parent)
      : QLabel(shown, parent), onPress_(std::move(onPress)) {
    setCursor(Qt::PointingHandCursor);
    QFont font = TdFonts::font(14);
    font.setUnderline(true);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, TdFixedColors::accent());
    setPalette(palette);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent*) override {
    // Calling an empty std::function would throw.
    if (onPress_) onPress_();
  }

 private:
  std::function<void()> onPress_;
};

}  // namespace

FinanceAheadOverPage::FinanceAheadOverPage(qint64 applyId, QWidget* parent)
    : DialogFrame(QStringLiteral("financeAheadOverPage"), parent), applyId_(applyId) {
  // A controller left by an earlier opening must not carry its ticks here.
  platform::Get::remove<FinanceAheadOverLogic>();
  logic_ = &platform::Get::put<FinanceAheadOverLogic>();
  setFixedWidth(kWidth);
  DialogParts::logoHead(column(), QStringLiteral("financeAheadOverHead"),
                        translate(QStringLiteral("签署融资提前终止协议")),
                        [this] {
                          if (logic_) logic_->getOverCancel(this);
                        },
                        this);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(20, 15, 20, 0);
  body->setSpacing(10);
  body->addWidget(text(translate(QStringLiteral("尊敬的客户，请仔细阅读以下协议:")), this));

  read_ = box(this);
  read_->setObjectName(QStringLiteral("aheadOverRead"));
  // setChecked does not emit clicked, unlike toggled, so redrawProtocol can set the boxes without
  // calling the controller again.
  connect(read_, &QCheckBox::clicked, this, [this](bool ticked) {
    if (logic_) logic_->getProtocolOne(ticked);
  });
  // The caption is a label beside the box rather than the box's own text, so pressing it opens the
  // letter and leaves the tick as it is.
  link_ = new LinkLabel(translate(QStringLiteral("融资提前终止确认书")),
                        [this] {
                          if (logic_) logic_->openLetter(applyId_);
                        },
                        this);
  link_->setObjectName(QStringLiteral("aheadOverLetterLink"));
  auto* readRow = new QHBoxLayout;
  readRow->setSpacing(4);
  readRow->addWidget(read_);
  readRow->addWidget(link_);
  readRow->addStretch(1);
  body->addLayout(readRow);

  body->addWidget(text(translate(QStringLiteral("提前终止融资协议说明")), this));

  withdraw_ = box(this);
  withdraw_->setObjectName(QStringLiteral("aheadOverWithdraw"));
  // Here the caption belongs to the box, so a click on the words ticks it too.
  withdraw_->setText(translate(QStringLiteral("完成融资终止后进行提现")));
  connect(withdraw_, &QCheckBox::clicked, this, [this](bool ticked) {
    if (logic_) logic_->getProtocolTwo(ticked);
  });
  body->addWidget(withdraw_);
  column()->addLayout(body);
  column()->addSpacing(20);

  // Languages other than simplified Chinese get a wider button, 140 instead of 100.
  const bool chinese = platform::Translations::instance().localeName() == QLatin1String("zh_CN");
  const DialogParts::ButtonShape shape{.width = chinese ? 100 : 140, .height = 32, .radius = 4, .fontSize = 14};
  confirm_ = button("aheadOverConfirm", "同意并确认", DialogParts::accentButton(shape, [this] {
                      if (!logic_) return;
                      // The reply can come after the dialog is gone; the guarded pointer is then
                      // null and nothing is closed.
                      QPointer<FinanceAheadOverPage> self(this);
                      logic_->confirmSignLevelRecord(applyId_, [self] {
                        if (self) self->closeDialog();
                      });
                    }));
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(confirm_);
  row->addStretch(1);
  column()->addLayout(row);
  column()->addSpacing(20);

  logic_->watch(this, {FinanceAheadOverLogic::kProtocol}, [this] { redrawProtocol(); });
  logic_->watch(this, {FinanceAheadOverLogic::kSubmit}, [this] {
    // Disabled while Sending and after Sent; a failure returns to Idle and enables it for another
    // try.
    confirm_->setEnabled(!logic_ || logic_->state().submit == FinanceAheadOverState::Submit::Idle);
  });
  // Draws the first state, before any update has been announced.
  redrawProtocol();
}

FinanceAheadOverPage::~FinanceAheadOverPage() {
  // Only this dialog's own controller is removed; one put by a newer dialog of the same kind
  // stays.
  if (logic_) platform::Get::removeIfSame(logic_.data());
}

void FinanceAheadOverPage::redrawProtocol() {
  if (!logic_) return;
  read_->setChecked(logic_->state().isRead);
  withdraw_->setChecked(logic_->state().isWithdraw);
}

QAbstractButton* FinanceAheadOverPage::closeButton() const {
  // The head is found by the name given to logoHead in the constructor; without such a head the
  // answer is null.
  auto* head = findChild<MyAlertHeadPage*>(QStringLiteral("financeAheadOverHead"));
  return head ? head->closeButton() : nullptr;
}
