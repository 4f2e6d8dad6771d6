/*
 * Builds the penalty confirmation for either kind from one constructor, with everything that
 * differs between the kinds read from a constant table of looks. The constructor works out the
 * five figures once, stacks the parts from top to bottom in the frame's column and creates the
 * translated labels empty. retranslate() then fills in those texts and sets the width, so it runs
 * last in the constructor, when every label it touches exists. Submitting is left to the callback,
 * and setSubmitting() only switches the submit button.
 */
#include "widgets/fx_penalty_confirm.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "common/tool/app_tool.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/divider_line.h"
#include "widgets/my_alert_head_page.h"

namespace {

using Colour = const QColor TdColorConfig::*;

// What one kind shows and how it lays it out.
struct Look {
  // The prefix of its parts' object names.
  const char* name;
  const char* title;
  const char* explanation;
  // Top to bottom, in the same order as `values` in the constructor: the two are matched by index
  // alone. A missing key would still compile and leave a null pointer here.
  std::array<const char*, FxPenaltyConfirm::kRows> rowKeys;
  const char* question;
  // 420 wide outside Chinese (else 360 in every language).
  bool widerOutsideChinese;
  // The house's logo in the head bar, and a divider under it.
  bool houseLogo;
  bool divider;
  // A pointer to a member, not a colour: the constant tables name which colour to use, and the
  // constructor reads it from its own TdColorConfig.
  Colour explanationColour;
  Qt::Alignment textAlignment;
  QMargins explanationMargins;
  // Labels in the left half and amounts in the right half (else at the two
  // ends of a row).
  bool halves;
  Colour noteColour;
  int buttonRadius;
  int buttonGap;
};

// Designated initialisers must follow the order in which Look declares its fields.
const Look kWithdrawal{
    .name = "cashFx",
    .title = "提现罚息提示",
    .explanation = "按照合约，您申请的金额提现后，会产生罚息。本次出金审核通过后，罚息从您的提现金额中扣除",
    .rowKeys = {"当前可提金额", "申请可提金额", "罚息2", "实际提现金额", "剩余本金"},
    .question = "确认后，将为您提现，并根据您的剩余本金变更融资合同。\n是否确认提交?",
    .widerOutsideChinese = true,
    .houseLogo = true,
    .divider = true,
    .explanationColour = &TdColorConfig::COLOR_EEEEEE_222222,
    .textAlignment = Qt::AlignLeft | Qt::AlignVCenter,
    .explanationMargins = QMargins(20, 16, 20, 8),
    .halves = false,
    .noteColour = &TdColorConfig::COLOR_67737D_8D9CAC,
    .buttonRadius = 2,
    .buttonGap = 16,
};

const Look kTransfer{
    .name = "transferFx",
    .title = "转账罚息提示",
    .explanation = "按照合约，您申请的金额转账后，会产生罚息。本次转账审核通过后，罚息从您的提现金额中扣除",
    .rowKeys = {"当前可转金额", "申请转账金额", "罚息2", "实际转账金额", "剩余本金"},
    .question = "确认后，将为您转账。\n是否确认提交?",
    .widerOutsideChinese = false,
    .houseLogo = false,
    .divider = false,
    .explanationColour = &TdColorConfig::HASH_COLOR_C5CDD8_555555,
    .textAlignment = Qt::AlignLeft,
    .explanationMargins = QMargins(20, 12, 20, 12),
    .halves = true,
    .noteColour = &TdColorConfig::COLOR_8D9CAC_666666,
    .buttonRadius = 4,
    .buttonGap = 30,
};

constexpr const char* kNote = "*以上均为预估金额，以审核结果为准";
constexpr int kMargin = 20;
constexpr int kTextSize = 14;
constexpr int kNoteSize = 12;

const Look& lookOf(FxPenaltyConfirm::Kind kind) {
  return kind == FxPenaltyConfirm::Kind::Withdrawal ? kWithdrawal : kTransfer;
}

QString said(const char* key) { return translate(QString::fromUtf8(key)); }

// Joins the kind's prefix and a part's name: "cashFx" and "Dialog" give "cashFxDialog".
QString named(const Look& look, const char* part) {
  return QString::fromLatin1(look.name) + QString::fromLatin1(part);
}

}  // namespace

QString FxPenaltyConfirm::figureText(double value, const QString& currency) {
  return AppTool::formatMoney(value, 2) + QStringLiteral("  ") + currency;
}

// The base is initialised before `kind_`, so its name has to come from the parameter `kind`.
FxPenaltyConfirm::FxPenaltyConfirm(Kind kind, Figures figures, std::function<void()> onSubmit, QWidget* parent)
    : DialogFrame(named(lookOf(kind), "Dialog"), parent), kind_(kind) {
  const Look& look = lookOf(kind);
  const TdColorConfig colors;
  auto* head = new MyAlertHeadPage(said(look.title), [this] { closeDialog(); }, this);
  head->setObjectName(named(look, "Head"));
  if (look.houseLogo) head->useHouseLogo();
  column()->addWidget(head);
  if (look.divider) column()->addWidget(DividerLine::horizontal(this));

  explanation_ =
      DialogParts::message(QString(), kTextSize, colors.*look.explanationColour, look.textAlignment, this);
  explanation_->setObjectName(named(look, "Explanation"));
  column()->addLayout(DialogParts::messageBox(explanation_, look.explanationMargins));

  // With 10,000 available, 4,000 asked for and a rate of 0.01, the penalty is 40, 3,960 actually
  // moves and 6,000 remains. The penalty comes out of the amount asked for, so it does not lower
  // the remainder.
  const double penalty = figures.rate * figures.amount;
  const std::array<double, kRows> values = {figures.available, figures.amount, penalty, figures.amount - penalty,
                                            figures.available - figures.amount};
  for (int row = 0; row < kRows; ++row) {
    labels_[row] = DialogParts::value("", QString(), kTextSize, colors.HASH_COLOR_C5CDD8_555555, this);
    labels_[row]->setObjectName(named(look, "Label") + QString::number(row));
    figures_[row] = DialogParts::value("", figureText(values[row], figures.currency), kTextSize,
                                       colors.COLOR_EEEEEE_222222, this);
    figures_[row]->setObjectName(named(look, "Figure") + QString::number(row));
    figures_[row]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // Either way the labels and figures are the same widgets; only the layout that holds them
  // differs.
  if (look.halves) {
    auto* rows = new QVBoxLayout;
    // The labels keep to the left half and the amounts to the right half.
    rows->setContentsMargins(kMargin, 0, 30, 0);
    rows->setSpacing(8);
    for (int row = 0; row < kRows; ++row) {
      // Every language gets the same width: a long label takes a second
      // line rather than be cut.
      labels_[row]->setWordWrap(true);
      auto* line = DialogParts::row();
      // Equal stretch on both sides makes the two halves.
      line->addWidget(labels_[row], 1);
      line->addWidget(figures_[row], 1);
      rows->addLayout(line);
    }
    column()->addLayout(rows);
  } else {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(kMargin, 4, kMargin, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    for (int row = 0; row < kRows; ++row) {
      grid->addWidget(labels_[row], row, 0);
      grid->addWidget(figures_[row], row, 1);
    }
    // The figures' column takes all the spare width, which pushes the right-aligned amounts to the
    // far edge while the labels keep to the left.
    grid->setColumnStretch(1, 1);
    column()->addLayout(grid);
  }

  note_ = DialogParts::message(QString(), kNoteSize, colors.*look.noteColour, look.textAlignment, this);
  note_->setObjectName(named(look, "Note"));
  column()->addLayout(DialogParts::messageBox(note_, QMargins(kMargin, 12, kMargin, 0)));
  question_ = DialogParts::message(QString(), kTextSize, colors.COLOR_EEEEEE_222222, look.textAlignment, this);
  question_->setObjectName(named(look, "Question"));
  column()->addLayout(DialogParts::messageBox(question_, QMargins(kMargin, 12, kMargin, 20)));

  const DialogParts::ButtonShape shape{.width = 80, .height = 30, .radius = look.buttonRadius, .fontSize = kTextSize};
  cancel_ = button("", "取消", DialogParts::quietButton(shape, [this] { closeDialog(); }));
  cancel_->setObjectName(named(look, "Cancel"));
  // The callback is moved into the button, so `onSubmit` must not be used after this line. Nothing
  // here closes the dialog on a press.
  submit_ = button("", "提交申请", DialogParts::accentButton(shape, std::move(onSubmit)));
  submit_->setObjectName(named(look, "Submit"));
  column()->addLayout(DialogParts::centredRow(cancel_, submit_, look.buttonGap));
  column()->addSpacing(20);

  retranslate();
}

// Cancel stays enabled while a request is on its way.
void FxPenaltyConfirm::setSubmitting(bool submitting) { submit_->setEnabled(!submitting); }

void FxPenaltyConfirm::fitWidth() {
  // Only the exact locale "zh_CN" counts as Chinese here: a withdrawal is 420 wide under any other
  // name, while a transfer stays at 360.
  const bool wider = lookOf(kind_).widerOutsideChinese &&
                     platform::Translations::instance().localeName() != QLatin1String("zh_CN");
  setFixedWidth(wider ? kWidthOther : kWidthZh);
}

void FxPenaltyConfirm::retranslate() {
  const Look& look = lookOf(kind_);
  fitWidth();
  // The head bar is not kept in a field, so it is looked up among the children by type.
  if (auto* head = findChild<MyAlertHeadPage*>()) head->setTitle(said(look.title));
  explanation_->setText(said(look.explanation));
  // Only the labels are rewritten: the figures hold numbers and a currency code, set once in the
  // constructor.
  for (int row = 0; row < kRows; ++row) labels_[row]->setText(said(look.rowKeys[row]));
  note_->setText(said(kNote));
  question_->setText(said(look.question));
}
