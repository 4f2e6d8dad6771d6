/*
 * Draws the contract table: a fixed header and a scrolling list whose rows are painted by a
 * delegate. Both take their columns from columns() and their cells from cellRects(), so at equal
 * widths the titles stand over their values. The model only points at the controller's list, and
 * the delegate reads whole records from it. A click leaves through the onClick callback; the
 * highlight comes back as the record's `selected` flag, not as a selection of the view.
 */
#include "pages/mine/mine_finance_record/widget/finance_record_table.h"

#include <QPainter>

#include "common/color/td_color_config.h"
#include "pages/mine/mine_finance_record/finance_record_rules.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"

namespace finance_record_table {

namespace {

// Used for the columns whose text may be empty until the server fills it; the other columns show
// an empty text as it is.
QString orDash(const QString& text) { return text.isEmpty() ? QStringLiteral("--") : text; }

}  // namespace

// The one description of the table: title key, width weight and the text taken from a record. A
// column added or moved here changes the header and the rows together. The weights add up to 24.
const QList<Column>& columns() {
  static const QList<Column> all = {
      {"融资比例", 2, [](const RespFinanceRecord& r) { return r.leverRate; }},
      {"交易账户币种", 3, [](const RespFinanceRecord& r) { return r.enRealCashCurrency; }},
      {"年化利率", 2, [](const RespFinanceRecord& r) { return r.yearRate; }},
      {"预警线", 2, [](const RespFinanceRecord& r) { return r.warnLine; }},
      {"平仓线", 2, [](const RespFinanceRecord& r) { return r.closeLine; }},
      {"有效周期", 2, [](const RespFinanceRecord& r) { return r.effectMonth; }},
      {"生效日", 2, [](const RespFinanceRecord& r) { return orDash(r.takeEffectDate); }},
      {"到期日", 2, [](const RespFinanceRecord& r) { return orDash(r.expireDate); }},
      {"到期方式", 2, [](const RespFinanceRecord& r) { return orDash(r.renewalTypeStr); }},
      {"状态", 2, [](const RespFinanceRecord& r) { return r.status; }},
      {"申请时间", 3, [](const RespFinanceRecord& r) { return r.applyDate; }},
  };
  return all;
}

QList<QRect> cellRects(int width, int top, int height) {
  int total = 0;
  for (const Column& c : columns()) total += c.weight;
  QList<QRect> rects;
  int used = 0;
  int left = 0;
  for (const Column& c : columns()) {
    used += c.weight;
    // Each right edge comes from the running weight, not from a rounded column width, so no pixels
    // are lost. At width 800 the first edges are 800*2/24 = 66, 800*5/24 = 166 and 800*7/24 = 233,
    // giving widths of 66, 100 and 67, and the last edge is exactly 800.
    const int right = width * used / total;
    rects.append(QRect(left, top, right - left, height));
    left = right;
  }
  return rects;
}

}  // namespace finance_record_table

namespace table = finance_record_table;

FinanceRecordHeader::FinanceRecordHeader(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("financeRecordHeader"));
  setFixedHeight(table::kRowHeight);
  setFont(TdFonts::font(14));
}

QSize FinanceRecordHeader::sizeHint() const { return {800, table::kRowHeight}; }

void FinanceRecordHeader::paintEvent(QPaintEvent*) {
  const TdColorConfig colors;
  QPainter painter(this);
  painter.fillRect(rect(), colors.COLOR_1E1F22_FFFFFF);
  painter.setPen(colors.COLOR_111111_EEF1F3);
  // A 1 px outline reaches one pixel past the rectangle's size, so without the adjustment the
  // right and bottom lines would fall outside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(colors.HASH_COLOR_C5CDD8_555555);
  const QList<QRect> cells = table::cellRects(width(), 0, height());
  for (int i = 0; i < cells.size(); ++i) {
    const QString title = translate(QString::fromUtf8(table::columns()[i].titleKey));
    painter.drawText(cells[i].adjusted(2, 0, -2, 0), Qt::AlignCenter,
                     fontMetrics().elidedText(title, Qt::ElideRight, cells[i].width() - 4));
  }
}

// Keeps the pointer without copying or owning the list, so the list has to stay alive until
// another one, or nullptr for no rows, is set. The reset makes attached views read the rows
// afresh.
void FinanceRecordModel::setRecords(const QList<RespFinanceRecord>* records) {
  beginResetModel();
  records_ = records;
  endResetModel();
}

void FinanceRecordModel::refresh() {
  // For values edited in place. An empty model has no first or last index to name, so nothing is
  // sent.
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
}

int FinanceRecordModel::rowCount(const QModelIndex& parent) const {
  // A valid parent has no children, as the list is flat.
  return parent.isValid() || !records_ ? 0 : static_cast<int>(records_->size());
}

QVariant FinanceRecordModel::data(const QModelIndex& index, int role) const {
  // record() checks the range, so an invalid index, whose row is -1, gives an empty value here.
  const RespFinanceRecord* r = record(index.row());
  if (!r || role != Qt::DisplayRole) return {};
  return r->statusVal;
}

const RespFinanceRecord* FinanceRecordModel::record(int row) const {
  if (!records_ || row < 0 || row >= records_->size()) return nullptr;
  return &records_->at(row);
}

void FinanceRecordDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const auto* model = qobject_cast<const FinanceRecordModel*>(index.model());
  const RespFinanceRecord* r = model ? model->record(index.row()) : nullptr;
  if (!r) return;
  const TdColorConfig colors;
  const QRect box = option.rect;
  // The painter is shared by the rows, so its pen and font are put back at the end.
  painter->save();
  painter->fillRect(box, r->selected ? colors.COLOR_283139_EFF6FC : colors.COLOR_1E1F22_FFFFFF);
  painter->setPen(colors.COLOR_111111_EEF1F3);
  painter->drawLine(box.topLeft(), box.bottomLeft());
  painter->drawLine(box.topRight(), box.bottomRight());
  painter->drawLine(box.bottomLeft(), box.bottomRight());
  painter->setFont(TdFonts::font(14));
  const QFontMetrics metrics(painter->font());
  const QList<QRect> cells = table::cellRects(box.width(), box.top(), box.height());
  const QColor normal = colors.COLOR_EEEEEE_222222;
  for (int i = 0; i < cells.size(); ++i) {
    const table::Column& column = table::columns()[i];
    const QString text = column.value(*r);
    // The status column is recognised by its title key, so a new key in columns() has to be
    // changed here too or the colours are lost.
    const bool isStatus = QLatin1String(column.titleKey) == QLatin1String("状态");
    painter->setPen(isStatus ? finance_record_rules::statusColor(r->statusVal, normal) : normal);
    // cellRects() already starts at the row's top but counts from x = 0, so only the left offset
    // is added.
    const QRect cell = cells[i].translated(box.left(), 0).adjusted(2, 0, -2, 0);
    painter->drawText(cell, Qt::AlignCenter, metrics.elidedText(text, Qt::ElideRight, cell.width()));
  }
  painter->restore();
}

QSize FinanceRecordDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), table::kRowHeight};
}

FinanceRecordRows::FinanceRecordRows(FinanceRecordModel* model, std::function<void(int row)> onClick, QWidget* parent)
    : QListView(parent) {
  setObjectName(QStringLiteral("financeRecordRows"));
  setModel(model);
  setItemDelegate(new FinanceRecordDelegate(this));
  // Holds because the delegate gives the same height for each row; rows of different heights would
  // need this off.
  setUniformItemSizes(true);
  setFrameShape(QFrame::NoFrame);
  // The view's own selection would be a second highlight beside the one the controller keeps in
  // the records.
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setMouseTracking(false);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, TdColorConfig().COLOR_1E1F22_FFFFFF);
  setPalette(palette);
  connect(this, &QListView::clicked, this, [onClick = std::move(onClick)](const QModelIndex& index) {
    if (index.isValid() && onClick) onClick(index.row());
  });
}

// In viewport coordinates, so the result moves as the list scrolls; a row that does not exist
// gives an empty rectangle.
QRect FinanceRecordRows::rowRect(int row) const { return visualRect(model()->index(row, 0)); }
