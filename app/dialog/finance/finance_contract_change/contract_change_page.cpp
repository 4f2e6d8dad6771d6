/*
 * Builds the ratio-change dialog and mirrors its controller's state. The constructor puts a fresh
 * controller in place, lays out the rows from top to bottom, then registers redraw for kDialog.
 * Presses on the ratio box, the submit button and the head's close action go into the controller,
 * and results come back only through redraw, which reads the state. The controller can be removed
 * while the dialog still exists, so it is held by a QPointer and tested before use in the
 * handlers.
 */
#include "dialog/finance/finance_contract_change/contract_change_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/outlined_box.h"
#include "widgets/td_pixmaps.h"

ContractChangePage::ContractChangePage(const RespFinanceRecord& record, QWidget* parent)
    : DialogFrame(QStringLiteral("contractChangePage"), parent) {
  // A controller left by an earlier opening must not carry its pick here.
  platform::Get::remove<ContractChangeLogic>();
  logic_ = &platform::Get::put<ContractChangeLogic>();
  const TdColorConfig colors;
  setFixedSize(kWidth, kHeight);
  DialogParts::logoHead(column(), QStringLiteral("contractChangeHead"),
                        translate(QStringLiteral("融资比例变更申请")),
                        [this] {
                          if (logic_) logic_->financeChangeCancel(this);
                        },
                        this);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(20, 16, 20, 0);
  body->setSpacing(12);
  const QColor label = colors.HASH_COLOR_C5CDD8_555555;
  const QColor value = colors.COLOR_EEEEEE_222222;
  // Adds one row, a caption and its content, with the stretch keeping both at the left. It
  // captures the constructor's locals by reference, so it must not be kept beyond the constructor.
  const auto line = [&](const char* key, QWidget* content) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(DialogParts::label(translate(QString::fromUtf8(key)), 14, label, this));
    row->addWidget(content);
    row->addStretch(1);
    body->addLayout(row);
  };
  // Taken from the record once; redraw leaves it alone, so it keeps showing the ratio in force
  // while the client tries others.
  current_ = DialogParts::label(record.leverRate, 14, value, this, {.objectName = "contractChangeCurrent"});
  line("当前融资比例", current_);

  // The pop-up is opened with the same boxWidth and offset by the same kBoxHeight, so changing the
  // size here alone would put the two out of line.
  auto* box = new OutlinedBox(QSize(ContractChangeLogic::boxWidth(), ContractChangeLogic::kBoxHeight),
                              colors.COLOR_393F48_E3EDF5, 2, this);
  // showPortChange finds the box by this name; without it the press would open nothing.
  box->setObjectName(ContractChangeLogic::kRatioKey);
  box->setCursor(Qt::PointingHandCursor);
  auto* inBox = new QHBoxLayout(box);
  inBox->setContentsMargins(8, 0, 4, 0);
  ratioText_ = DialogParts::label(QString(), 14, value, box, {.objectName = "contractChangeRatio"});
  // The text and the arrow cover part of the box, so they let the mouse through and a press on
  // them still reaches the box.
  ratioText_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* arrow = new QLabel(box);
  arrow->setFixedSize(16, 16);
  arrow->setScaledContents(true);
  // The pixmap is loaded for the screen's pixel ratio, and the label scales it into its 16 x 16
  // area.
  arrow->setPixmap(TdPixmaps::load(TdThemeImage::instance().configImage(QStringLiteral("btn_down")),
                                   devicePixelRatioF()));
  arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
  inBox->addWidget(ratioText_, 1);
  inBox->addWidget(arrow);
  connect(box, &OutlinedBox::pressed, this, [this] {
    if (logic_) logic_->showPortChange(this);
  });
  ratioBox_ = box;
  line("变更融资比例", box);

  closeLine_ = DialogParts::label(QString(), 14, value, this, {.objectName = "contractChangeCloseLine"});
  line("变更后平仓线", closeLine_);
  warnLine_ = DialogParts::label(QString(), 14, value, this, {.objectName = "contractChangeWarnLine"});
  line("变更后预警线", warnLine_);

  body->addWidget(DialogParts::label(translate(QStringLiteral("变更说明1")), 12, colors.COLOR_8D9CAC_666666, this,
                                    {.wordWrap = true}));
  column()->addLayout(body);
  column()->addStretch(1);

  const DialogParts::ButtonShape shape{.width = 80, .height = 30, .radius = 2, .fontSize = 14};
  // The button is not disabled while a change is being sent; getPortConfirm itself ignores presses
  // unless the state is Idle.
  submit_ = button("contractChangeSubmit", "提交", DialogParts::accentButton(shape, [this] {
                     if (logic_) logic_->getPortConfirm(this);
                   }));
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(submit_);
  row->addStretch(1);
  column()->addLayout(row);
  column()->addSpacing(20);

  logic_->watch(this, {ContractChangeLogic::kDialog}, [this] { redraw(); });
  // The ratio and line labels were created empty, so they are filled here without waiting for an
  // update.
  redraw();
}

// Covers a dialog destroyed without financeChangeCancel. Once the controller is deleted, logic_ is
// null and nothing is left to remove.
ContractChangePage::~ContractChangePage() {
  if (logic_) platform::Get::removeIfSame(logic_.data());
}

void ContractChangePage::redraw() {
  if (!logic_) return;
  const ContractChangeState& s = logic_->state();
  const TdColorConfig colors;
  // An empty ratio means that nothing was picked yet: the prompt takes the place of the value, in
  // a colour of its own.
  if (s.ratioStr.isEmpty()) {
    ratioText_->setText(translate(QStringLiteral("请选择")));
    DialogParts::paintText(ratioText_, colors.HASH_COLOR_67737D_A5ADB5);
  } else {
    ratioText_->setText(s.ratioStr);
    DialogParts::paintText(ratioText_, colors.COLOR_EEEEEE_222222);
  }
  closeLine_->setText(s.closeLineStr.isEmpty() ? QStringLiteral("--") : s.closeLineStr);
  warnLine_->setText(s.warnLineStr.isEmpty() ? QStringLiteral("--") : s.warnLineStr);
}

// Searches by the name given to logoHead in the constructor, and returns null if no such head is
// found.
QAbstractButton* ContractChangePage::closeButton() const {
  auto* head = findChild<MyAlertHeadPage*>(QStringLiteral("contractChangeHead"));
  return head ? head->closeButton() : nullptr;
}

// A press on the dialog's own surface takes the focus from whatever holds it. Accepting the event
// keeps it from travelling on to the parent widget.
void ContractChangePage::mousePressEvent(QMouseEvent* event) {
  if (logic_) logic_->finishEdit();
  event->accept();
}
