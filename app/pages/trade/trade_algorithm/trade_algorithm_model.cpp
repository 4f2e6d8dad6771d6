/*
 * Presents the controller's list of algorithmic orders as a flat table and holds the rules for
 * column widths, titles, alignment and row actions. It keeps no copy of the rows: rowCount and
 * data read the controller's state when asked, so reload() must follow a change of the list for
 * views to notice. The cells of the actions column have no text; actionsOf, actionKey and
 * actionColor say which actions a row has and how they look.
 */
#include "pages/trade/trade_algorithm/trade_algorithm_model.h"

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/tool/app_tool.h"
#include "pages/trade/trade_algorithm/trade_algorithm_logic.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"

namespace {

constexpr int kProgressWidth = 75;
constexpr int kTextSize = 14;

QString textOf(const std::optional<QString>& value) { return value.value_or(QString()); }

}  // namespace

TradeAlgorithmModel::TradeAlgorithmModel(TradeAlgorithmLogic& logic, QObject* parent)
    : QAbstractTableModel(parent), logic_(logic) {}

// Two kinds of number come back: for the progress columns, where fixed() is true, a width of 75,
// and for the others a relative share. Those ten shares add up to 24 in Chinese and to 26
// otherwise.
int TradeAlgorithmModel::share(int column) {
  static constexpr int kShares[] = {2, 2, 2, 1, 2, 2, 3, 3, kProgressWidth, kProgressWidth, 2, 5};
  const bool chinese = platform::Translations::instance().localeName() == QStringLiteral("zh_CN");
  if (column == Actions) return chinese ? 5 : 6;
  // "Direction" is one word, three times as wide as "方向".
  if (column == Side) return chinese ? 1 : 2;
  // Side and Actions have returned by now, so their widths are changed above and not in the table.
  return kShares[column];
}

bool TradeAlgorithmModel::fixed(int column) { return column == OrderRate || column == FillRate; }

QString TradeAlgorithmModel::titleKey(int column) {
  // In the order of the columns, like the shares above; a new column needs an entry in both.
  static const char* const kKeys[] = {"算法",    "证券名称", "证券代码", "方向",     "价格", "交易数量",
                                      "开始时间", "结束时间", "委托进度", "成交进度", "状态", "操作"};
  return QString::fromUtf8(kKeys[column]);
}

Qt::Alignment TradeAlgorithmModel::alignmentOf(int column) {
  const bool left = column == Algo || column == Name || column == Quantity;
  return (left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
}

// The status is compared as text. Only "2" offers stop and cancel, "1" does not offer the child
// orders, and another status, or none, leaves just details and orders.
QList<TradeAlgorithmModel::Action> TradeAlgorithmModel::actionsOf(const TradeAlgorithmDetail& row) {
  const QString status = row.status.value_or(QString());
  if (status == QLatin1String("1")) return {Action::Details, Action::Stop};
  if (status == QLatin1String("2")) return {Action::Details, Action::Orders, Action::Stop, Action::StopAndCancel};
  return {Action::Details, Action::Orders};
}

QString TradeAlgorithmModel::actionKey(Action action) {
  switch (action) {
    case Action::Details: return QStringLiteral("详情");
    case Action::Orders: return QStringLiteral("委托");
    case Action::Stop: return QStringLiteral("终止");
    case Action::StopAndCancel: return QStringLiteral("终止并撤单");
  }
  // Reached only by a value outside the enum; as the switch has no default, compilers can warn of
  // an action left out.
  return {};
}

QColor TradeAlgorithmModel::actionColor(Action action) {
  switch (action) {
    case Action::Details: return TdFixedColors::of(TdFixedColors::kAlgoDetails);
    case Action::Orders: return TdFixedColors::of(TdFixedColors::kPriceGold);
    case Action::Stop: return TdFixedColors::of(TdFixedColors::kAlgoStop);
    case Action::StopAndCancel: return TdFixedColors::rise();
  }
  return {};
}

// An index outside the list gives null, which data() answers with an empty value.
std::shared_ptr<TradeAlgorithmDetail> TradeAlgorithmModel::rowAt(int row) const {
  return logic_.state().algoList.value(row);
}

// Nothing changes between the two calls, as the rows live in the controller; the reset makes views
// drop their indexes and ask again.
void TradeAlgorithmModel::reload() {
  beginResetModel();
  endResetModel();
}

int TradeAlgorithmModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(logic_.state().algoList.size());
}

int TradeAlgorithmModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TradeAlgorithmModel::data(const QModelIndex& index, int role) const {
  const std::shared_ptr<TradeAlgorithmDetail> shown = index.isValid() ? rowAt(index.row()) : nullptr;
  if (!shown) return {};
  const TradeAlgorithmDetail& row = *shown;
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case Algo: return textOf(row.algoName);
        case Name: return textOf(row.name);
        case Code: return textOf(row.code);
        case Side: return textOf(row.tradeTypeName);
        case Price: return textOf(row.price);
        // A missing quantity shows as blank, not as 0.
        case Quantity: return row.num ? AppTool::formatMoney(*row.num) : QString();
        case Start: return textOf(row.startTime);
        case End: return textOf(row.endTime);
        case OrderRate: return textOf(row.weiTuoRate);
        case FillRate: return textOf(row.cengJiaoRate);
        case Status: return textOf(row.statusName);
        default: return {};
      }
    case Qt::TextAlignmentRole: return QVariant::fromValue(alignmentOf(index.column()));
    case Qt::ForegroundRole: return TdColorConfig().COLOR_EEEEEE_222222;
    case Qt::BackgroundRole:
      // The controller's onAlgoClick sets this flag.
      return row.selected ? TdColorConfig().COLOR_283139_EFF6FC : TdColorConfig().COLOR_1E1F22_FFFFFF;
    case Qt::FontRole: return TdFonts::font(kTextSize);
    default: return {};
  }
}

QVariant TradeAlgorithmModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  switch (role) {
    case Qt::DisplayRole: return translate(titleKey(section));
    case Qt::ForegroundRole: return TdColorConfig().HASH_COLOR_C5CDD8_555555;
    case Qt::FontRole: return TdFonts::font(kTextSize);
    // Titles too wide for their column wrap rather than being cut.
    case Qt::TextAlignmentRole: return QVariant::fromValue(alignmentOf(section) | Qt::TextWordWrap);
    default: return {};
  }
}
