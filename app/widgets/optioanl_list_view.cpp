/*
 * Shows the watchlist as a narrow three-column table with a title above it and a coloured line at
 * its right. OptionalPanelRows adapts the controller to the table: changes come in from the
 * controller's signals and go out as the source's own, while clicks, arrow keys and title taps
 * flow back through it. OptionalListDelegate paints the cells from the table's model and asks
 * OptionalListView for the market tag and its colour. Rows and selection stay in the controller,
 * which is held by reference and so must outlive the panel.
 */
#include "widgets/optioanl_list_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtMath>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
// The panel's place is with the shared widgets, yet its rows and selection are the watchlist controller's.
#include "pages/optional/optional_logic.h"
#include "platform/translations.h"
#include "widgets/market_item_delegate.h"
#include "widgets/market_table_view.h"
#include "widgets/optional_empty_state.h"
#include "widgets/td_fonts.h"

namespace {

// The constructor hides each column not named here. kWeights pairs with this array by index, and
// kWeightSum must stay the sum of the weights, 10 + 6 + 6 = 22.
constexpr int kShownColumns[] = {QuoteTable::kName, QuoteTable::kLastPrice, QuoteTable::kRisePercent};
// Widths of the three columns, as parts of the panel's width.
constexpr int kWeights[] = {10, 6, 6};
constexpr int kWeightSum = 22;

constexpr int kRowMargin = 5;
constexpr int kSidePadding = 10;
constexpr int kNameLineHeight = 20;
constexpr int kLineGap = 2;
constexpr QSize kMarketTag{17, 12};
constexpr QSize kHeldTag{25, 12};
constexpr int kTagGap = 4;
// The name is cut at 0.4 of the panel's width less this, and 19 less again
// when the pool tag follows.
constexpr int kNameInset = 11;
constexpr int kPoolTagRoom = 19;
// Puts the numbers level with the name. In a cell 60 high the margins leave 50, the name block
// takes 20 + 2 + 12 = 34, and half the remaining 16 is this 8.
constexpr int kPriceTop = 8;

// The panel's cells: the name over its tags and code, and the two numbers at
// the top right, the flat ones in the panel's own plain colour.
class OptionalListDelegate : public MarketItemDelegate {
 public:
  OptionalListDelegate(const QWidget& panel, QObject* parent)
      : MarketItemDelegate(parent), panel_(panel), codes_(TdFonts::font(12)) {}

 protected:
  void paintContent(QPainter& painter, const QRect& cell, const MarketTableModel& model, int row,
                    int column) const override {
    const QRect inner = cell.adjusted(0, kRowMargin, 0, -kRowMargin);
    const MarketTableModel::Cell c = model.cell(row, column);
    if (column == QuoteTable::kName) {
      paintNameAndCode(painter, inner, model.stock(row), c.color);
      return;
    }
    // Both number columns test the change, not their own value, so price and percent turn to the
    // plain colour together.
    const bool flat = model.stock(row).riseNum.toDouble() == 0;
    const QRect box(inner.left(), inner.top() + kPriceTop, inner.width(), kNameLineHeight);
    // The row's ground as paintCell() laid it; the box lies below its lines.
    const TextChangeAnimation::Ground ground{
        model.stock(row).isSelected ? colors_.COLOR_283139_EFF6FC.rgba() : colors_.COLOR_1E1F22_FFFFFF.rgba(), 0,
        sweeps_};
    TextChangeAnimation::paint(painter, texts_, box, c.text, flat ? colors_.HASH_COLOR_C5CDD8_222222 : c.color,
                               Qt::AlignRight, kSidePadding, c.flash, &ground);
  }

 private:
  // Centres the two lines as one block, then fills the lower line from the left: x moves past a
  // tag only when that tag is drawn, and the code takes the rest. With both tags at their least
  // widths the code starts 17 + 4 + 25 + 4 = 50 after the name's left edge.
  void paintNameAndCode(QPainter& painter, const QRect& inner, const StockInfo& stock, const QColor& color) const {
    const int top = inner.top() + (inner.height() - kNameLineHeight - kLineGap - kMarketTag.height()) / 2;
    // A panel 300 wide gives the name 120 - 11 = 109, or 90 beside the pool tag. The limit follows
    // the panel's width, not the cell's.
    const int width = int(panel_.width() * 0.4) - kNameInset;
    const QRect nameBox(inner.left() + kSidePadding, top, inner.width() - kSidePadding, kNameLineHeight);
    paintName(painter, nameBox, stock.name, color, stock.tradeState == 1, width, width - kPoolTagRoom);

    int x = nameBox.left();
    const int tagTop = top + kNameLineHeight + kLineGap;
    const QString market = OptionalListView::getMarket(stock.marketNo);
    if (!market.isEmpty()) {
      paintTag(painter, QRectF(QPointF(x, tagTop), kMarketTag), OptionalListView::getColor(stock.marketNo), market);
      x += kMarketTag.width() + kTagGap;
    }
    if (stock.hasPosition) {
      // Widened for a translation longer than the two characters.
      const QString held = translate(QStringLiteral("持仓"));
      const int heldWidth = std::max(kHeldTag.width(), qCeil(tagTexts_.layout(held, 200).size().width()) + 4);
      paintTag(painter, QRectF(x, tagTop, heldWidth, kHeldTag.height()),
               TdFixedColors::of(TdFixedColors::kPositionTag), held);
      x += heldWidth + kTagGap;
    }
    painter.save();
    painter.setFont(codes_.font());
    painter.setPen(colors_.COLOR_8D9CAC_666666);
    TextChangeAnimation::drawText(painter, codes_, QRect(x, tagTop - 2, inner.right() - x, kMarketTag.height() + 4),
                                  stock.code, Qt::AlignLeft);
    painter.restore();
  }

  const QWidget& panel_;
  mutable TextChangeAnimation::TextCache codes_;
};

}  // namespace

// Relays the controller's two signals as the source's own. A reset goes out first and the full row
// range second, matching window(), which covers the whole list.
OptionalPanelRows::OptionalPanelRows(OptionalLogic& logic, StockAction onClick, StockAction onDoubleClick,
                                     QObject* parent)
    : QuoteTableSource(parent), logic_(logic), onClick_(std::move(onClick)), onDoubleClick_(std::move(onDoubleClick)) {
  connect(&logic, &OptionalLogic::panelRowsReset, this, [this] {
    emit rowsReset();
    emit windowChanged(0, rowCount());
  });
  connect(&logic, &OptionalLogic::panelRowChanged, this, &OptionalPanelRows::rowChanged);
}

int OptionalPanelRows::rowCount() const { return int(logic_.state().stockAllListMaps.size()); }

// Needs 0 <= row < rowCount(), which the click handlers check first. The result refers into the
// controller's list, so it holds only until that list changes.
const std::shared_ptr<StockInfo>& OptionalPanelRows::rowAt(int row) const {
  return logic_.state().stockAllListMaps[row];
}

const QList<BtnInfo>& OptionalPanelRows::columnTitles() const { return logic_.state().panelTitle; }

const LinkedMap<QString, StockMarketInfo>& OptionalPanelRows::markets() const { return logic_.markets(); }

QuoteListPointer& OptionalPanelRows::pointer() { return logic_.state(); }

void OptionalPanelRows::onStockClick(int row) {
  if (row >= 0 && row < rowCount() && onClick_) onClick_(rowAt(row));
}

// The double click is optional: an empty std::function would throw when called, so it is tested
// along with the row.
void OptionalPanelRows::onStockDoubleClick(int row) {
  if (row >= 0 && row < rowCount() && onDoubleClick_) onDoubleClick_(rowAt(row));
}

// A press of Up or Down returns true even when the selection cannot move, such as Down on the last
// row; other keys and releases return false. A selection left past the end of a shortened list is
// handled too: with 5 rows, 5 moves up to 4, while 7 stays put.
bool OptionalPanelRows::handleKeyEvent(const QKeyEvent& event) {
  if (event.type() != QEvent::KeyPress) return false;
  int& selected = logic_.state().selectedIndex;
  int next = selected;
  if (event.key() == Qt::Key_Down && selected < rowCount() - 1) next = selected + 1;
  else if (event.key() == Qt::Key_Up && selected > 0 && selected - 1 < rowCount()) next = selected - 1;
  else return event.key() == Qt::Key_Down || event.key() == Qt::Key_Up;
  // The selection is written after the callback, so the new row stands even if the callback set
  // another one.
  onStockClick(next);
  selected = next;
  emit rowToShow(next);
  return true;
}

void OptionalPanelRows::onColumnTitleTapped(int column) {
  logic_.sort(logic_.state().panelTitle[column].value.toString());
}

// The initialisers run in the header's order, which matters: the table needs rows_, and the empty
// state needs the table for its viewport. The body then stacks title, line and table, with the
// edge line beside them.
OptionalListView::OptionalListView(OptionalLogic& logic, OptionalPanelRows::StockAction onClick,
                                   OptionalPanelRows::StockAction onDoubleStockClick, QWidget* parent)
    : QWidget(parent),
      logic_(logic),
      rows_(new OptionalPanelRows(logic, std::move(onClick), std::move(onDoubleStockClick), this)),
      title_(new QLabel(this)),
      table_(new MarketTableView(*rows_, this)),
      empty_(new OptionalEmptyState(table_, logic.state().allListCount)) {
  setObjectName(QStringLiteral("optionalListView"));
  table_->setObjectName(QStringLiteral("optionalListTable"));
  const TdColorConfig colors;
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, colors.COLOR_1E1F22_FFFFFF);
  setPalette(palette);

  table_->setItemDelegate(new OptionalListDelegate(*this, table_));
  table_->setRowHeight(OptionalState::kPanelRowHeight);
  table_->horizontalHeader()->setFixedHeight(OptionalState::kPanelTitleHeight + 1);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int column = 0; column < QuoteTable::kColumnCount; ++column)
    table_->setColumnHidden(column, std::find(std::begin(kShownColumns), std::end(kShownColumns), column) ==
                                        std::end(kShownColumns));

  // The header: an accent bar and the title.
  auto* accent = new QWidget(this);
  accent->setFixedSize(4, 14);
  accent->setAutoFillBackground(true);
  QPalette accentPalette = accent->palette();
  accentPalette.setColor(QPalette::Window, TdFixedColors::accent());
  accent->setPalette(accentPalette);
  title_->setFont(TdFonts::font(14));
  title_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.HASH_COLOR_C5CDD8_222222.name()));
  auto* header = new QHBoxLayout;
  header->setContentsMargins(10, 0, 0, 0);
  header->setSpacing(6);
  header->addWidget(accent);
  header->addWidget(title_, 1);
  auto* headerBox = new QWidget(this);
  headerBox->setFixedHeight(OptionalState::kPanelTitleHeight);
  headerBox->setLayout(header);

  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(headerBox);
  auto* line = new QWidget(this);
  line->setFixedHeight(1);
  line->setAutoFillBackground(true);
  QPalette linePalette = line->palette();
  linePalette.setColor(QPalette::Window, colors.COLOR_292D32_EEF1F3);
  line->setPalette(linePalette);
  column->addWidget(line);
  column->addWidget(table_, 1);

  auto* edge = new QWidget(this);
  edge->setFixedWidth(kLineWidth);
  edge->setAutoFillBackground(true);
  QPalette edgePalette = edge->palette();
  edgePalette.setColor(QPalette::Window, colors.COLOR_111111_EEF1F3);
  edge->setPalette(edgePalette);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addLayout(column, 1);
  row->addWidget(edge);

  retranslate();
  logic.watch(this, {}, [this] { retranslate(); });
  // OptionalEmptyState has its own filter on this viewport. Both pass the event on after acting,
  // so a resize reaches both as well as the viewport.
  table_->viewport()->installEventFilter(this);
}

// An empty result also tells paintNameAndCode() to leave the tag out and start the next item at
// the name's left edge.
QString OptionalListView::getMarket(const QString& marketNo) {
  if (marketNo == QLatin1String("101")) return QStringLiteral("SH");
  if (marketNo == QLatin1String("102")) return QStringLiteral("SZ");
  if (marketNo == QLatin1String("103")) return QStringLiteral("HK");
  if (marketNo == QLatin1String("104") || marketNo == QLatin1String("105") || marketNo == QLatin1String("106"))
    return QStringLiteral("US");
  return {};
}

// SH, SZ and unknown numbers all end at the last line; paintNameAndCode() asks only once it has a
// tag to draw.
QColor OptionalListView::getColor(const QString& marketNo) {
  const QString market = getMarket(marketNo);
  if (market == QLatin1String("HK")) return TdFixedColors::of(TdFixedColors::kHongKongTag);
  if (market == QLatin1String("US")) return TdFixedColors::of(TdFixedColors::kUsTag);
  return TdFixedColors::of(TdFixedColors::kChinaTag);
}

void OptionalListView::retranslate() {
  title_->setText(translate(QStringLiteral("自选列表")));
  empty_->retranslate();
  table_->horizontalHeader()->viewport()->update();
}

bool OptionalListView::eventFilter(QObject* watched, QEvent* event) {
  // The rows' width changes with the panel's and with the vertical scroll bar.
  if (event->type() == QEvent::Resize) layColumns();
  return QWidget::eventFilter(watched, event);
}

// Shares the width by weight, rounding down, and leaves the remainder to the last column so that
// no gap shows at the right. For 300: 300 * 10 / 22 = 136, 300 * 6 / 22 = 81, and 300 - 136 - 81 =
// 83. Dividing before multiplying would give 0 in integers.
void OptionalListView::layColumns() {
  const int width = table_->viewport()->width();
  int left = width;
  for (std::size_t i = 0; i + 1 < std::size(kShownColumns); ++i) {
    const int part = width * kWeights[i] / kWeightSum;
    table_->horizontalHeader()->resizeSection(kShownColumns[i], part);
    left -= part;
  }
  table_->horizontalHeader()->resizeSection(kShownColumns[std::size(kShownColumns) - 1], left);
}
