/*
 * Turns one order row into a two-column dialog. The constructor registers the controller, sorts
 * the row's fields into two lists of caption key and text, and hands each list to buildColumn,
 * which makes the labels and records them in lines_. From then on lines_ is the shared index:
 * valueOf finds a value label by its untranslated key, and retranslate rewrites the captions from
 * the same keys. The values are written once and are not refreshed afterwards.
 */
#include "dialog/trade/trade_algorithm/trade_algorithm_detail/trade_algorithm_detail_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/tool/app_tool.h"
#include "dialog/trade/trade_algorithm/trade_algorithm_detail/trade_algorithm_detail_logic.h"
#include "platform/get.h"
#include "platform/plain_text.h"
#include "platform/translations.h"
#include "services/bean/algo_order_model.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/td_fonts.h"

namespace {

constexpr int kTextSize = 14;
constexpr int kLabelWidth = 120;
constexpr int kRowGap = 20;
constexpr int kLeft = 30;
constexpr int kTop = 30;
constexpr int kRight = 10;
constexpr int kBottom = 30;
constexpr int kValueGap = 5;

// An absent field becomes an empty string, so its line stays in place with nothing beside the
// colon.
QString textOf(const std::optional<QString>& value) { return value.value_or(QString()); }

// Replaces the label's whole style sheet, so a second call on the same label, as for the side,
// overrides the first colour.
void paint(QLabel* label, const QColor& color) {
  label->setStyleSheet(QStringLiteral("color: %1;").arg(TdFixedColors::css(color)));
}

}  // namespace

TradeAlgorithmDetailPage::TradeAlgorithmDetailPage(TradeAlgorithmDetail row, QWidget* parent)
    : DialogFrame(QStringLiteral("tradeAlgorithmDetail"), parent),
      logic_(platform::Get::put<TradeAlgorithmDetailLogic>()),
      row_(std::move(row)) {
  setFixedWidth(kWidth);
  head_ = new BaseDialogTitleBar(translate(QStringLiteral("详情")), [this] { logic_.getCancelDetail(this); }, this);
  head_->setObjectName(QStringLiteral("tradeAlgorithmDetailHead"));

  // An exact, case-sensitive match; the one flag governs both trigger lines, so they appear or
  // stay away together.
  const bool trigger = row_.algoName == QStringLiteral("Trigger");
  // The first of each pair is the untranslated key. buildColumn translates it for display and
  // keeps it for lookups, so renaming "方向" in the list alone would make the valueOf call below
  // return nullptr.
  QList<std::pair<QString, QString>> left{
      {QStringLiteral("编号"), QString::number(row_.id.value_or(0))},
      {QStringLiteral("证券"), textOf(row_.name) + QLatin1Char(' ') + textOf(row_.code)},
      {QStringLiteral("下单类型"), textOf(row_.priceTypeName)},
      {QStringLiteral("股2"), row_.num ? AppTool::formatMoney(*row_.num) : QString()},
      {QStringLiteral("结束时间"), textOf(row_.endTime)}};
  // Each column gains one line for a Trigger order, which keeps them level: 5 + 1 + 2 on the left
  // and 4 + 1 + 3 on the right make eight each, against seven otherwise.
  if (trigger) left.append({QStringLiteral("触发条件"), textOf(row_.trigger_condition)});
  left.append({{QStringLiteral("成交进度"), textOf(row_.cengJiaoRate)},
               {QStringLiteral("提交时间"), textOf(row_.createTime)}});
  QList<std::pair<QString, QString>> right{{QStringLiteral("算法类型"), textOf(row_.algoName)},
                                           {QStringLiteral("方向"), textOf(row_.tradeTypeName)},
                                           {QStringLiteral("价格"), textOf(row_.price)},
                                           {QStringLiteral("开始时间"), textOf(row_.startTime)}};
  if (trigger) right.append({QStringLiteral("触发价格"), textOf(row_.trigger_price)});
  right.append({{QStringLiteral("委托进度"), textOf(row_.weiTuoRate)},
                {QStringLiteral("状态"), textOf(row_.statusName)},
                {QStringLiteral("备注"), textOf(row_.mark)}});

  auto* columns = new QHBoxLayout;
  columns->setContentsMargins(kLeft, kTop, kRight, kBottom);
  columns->setSpacing(0);
  columns->addWidget(buildColumn(left), 1, Qt::AlignTop);
  columns->addWidget(buildColumn(right), 1, Qt::AlignTop);
  column()->addWidget(head_);
  column()->addLayout(columns);

  // The side reads red for a buy only. The side's value decides, never its
  // text, which the server writes in the user's language.
  QLabel* side = valueOf(QStringLiteral("方向"));
  // Must follow both buildColumn calls: valueOf searches lines_, and the colour set here replaces
  // the one every value gets there.
  const bool buy = row_.tradeType == AlgoOrderModel::kBuy;
  paint(side, buy ? TdColorConfig().COLOR_FB5B51_E14137 : TdFixedColors::fall());
}

TradeAlgorithmDetailPage::~TradeAlgorithmDetailPage() {
  // A dialog closed another way than by its close icon still takes its
  // controller with it.
  platform::Get::removeIfSame(&logic_);
}

// Appends to lines_ as it goes, so the left column's lines come before the right's. The labels
// belong to the returned box, a child of the dialog, so the stored pointers hold as long as the
// dialog keeps that box.
QWidget* TradeAlgorithmDetailPage::buildColumn(const QList<std::pair<QString, QString>>& lines) {
  const TdColorConfig colors;
  auto* box = new QWidget(this);
  auto* rows = new QVBoxLayout(box);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(kRowGap);
  for (const auto& [key, value] : lines) {
    auto* label = new QLabel(translate(key), box);
    label->setFont(TdFonts::font(kTextSize));
    // One fixed width with right alignment puts all colons of a column on one vertical line,
    // whatever the caption's length.
    label->setFixedWidth(kLabelWidth);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    paint(label, colors.COLOR_EEEEEE_555555);
    auto* colon = new QLabel(QStringLiteral(":"), box);
    colon->setFont(TdFonts::font(kTextSize));
    paint(colon, colors.COLOR_EEEEEE_555555);
    auto* shown = new platform::PlainLabel(value, box);
    shown->setObjectName(QStringLiteral("tradeAlgorithmDetailValue"));
    shown->setFont(TdFonts::font(kTextSize));
    shown->setWordWrap(true);
    paint(shown, colors.HASH_COLOR_C5CDD8_222222);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(label);
    row->addWidget(colon);
    row->addSpacing(kValueGap);
    row->addWidget(shown, 1);
    rows->addLayout(row);
    lines_.append({key, label, shown});
  }
  return box;
}

// Compares untranslated keys, so the lookup gives the same result in every language.
QLabel* TradeAlgorithmDetailPage::valueOf(const QString& labelKey) const {
  for (const Line& line : lines_)
    if (line.labelKey == labelKey) return line.value;
  return nullptr;
}

// The values are left alone: they are texts taken from the row and have no key to translate.
void TradeAlgorithmDetailPage::retranslate() {
  head_->setTitle(translate(QStringLiteral("详情")));
  for (const Line& line : lines_) line.label->setText(translate(line.labelKey));
}
