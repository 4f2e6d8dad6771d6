/*
 * Builds the market list from a custom title row, a delegate that paints the cells and a table
 * view that replaces Qt's mouse handling with its own tap, double tap and drag rules. Painting
 * pulls stock, text, colour and flash progress from the model. Input goes to the logic, whose
 * signals come back to reset or animate the vertical scroll position. Press, move and release
 * share the drag flag, press distance, last tap time and selected index in the logic's state. The
 * row arithmetic relies on one fixed row height and on scrolling by pixels.
 */
#include "pages/market/widget/market_table_view.h"

#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QtMath>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "pages/market/market_logic.h"
#include "pages/market/widget/market_change_animation.h"
#include "pages/market/widget/market_table_model.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"

namespace {

// Space kept on the side a cell's text is aligned to.
constexpr int kCellPadding = 14;
// The name is cut at this width, or at the shorter one when the pool tag
// follows it.
constexpr int kNameWidth = 98;
// Shorter by 19, the tag's gap of 5 plus its side of 14, so that name and tag together still end
// within 98.
constexpr int kNameWidthWithTag = 79;
constexpr int kTagGap = 5;
constexpr int kTagSize = 14;

// The column titles on the page's ground, with a line under them.
class MarketHeaderView : public QHeaderView {
 public:
  explicit MarketHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setFont(TdFonts::font(14));
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
    // The extra pixel holds the line that paintSection() draws along the bottom, below the title's
    // box.
    setFixedHeight(MarketState::kTitleHeight + 1);
  }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    const TdColorConfig colors;
    painter->fillRect(rect, colors.COLOR_1E1F22_FFFFFF);
    painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colors.COLOR_292D32_EEF1F3);
    const QAbstractItemModel* m = model();
    const auto alignment = Qt::Alignment(m->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
    QRect box(rect.left(), rect.top(), rect.width(), MarketState::kTitleHeight);
    if (alignment & Qt::AlignLeft) box.setLeft(box.left() + kCellPadding);
    else if (alignment & Qt::AlignRight) box.setRight(box.right() - kCellPadding);
    const QString title = m->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
    painter->setFont(font());
    painter->setPen(colors.HASH_COLOR_C5CDD8_555555);
    painter->drawText(box, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                      painter->fontMetrics().elidedText(title, Qt::ElideRight, box.width()));
  }
};

// Paints a cell of the list: the row's ground and lines, then its content.
class MarketItemDelegate : public QStyledItemDelegate {
 public:
  explicit MarketItemDelegate(QObject* parent)
      : QStyledItemDelegate(parent), texts_(TdFonts::font(14)), tagTexts_(TdFonts::font(10)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The cast is unchecked: this delegate may only serve a view whose model is a MarketTableModel
    // itself, not a proxy around one.
    const auto* model = static_cast<const MarketTableModel*>(index.model());
    const int row = index.row(), column = index.column();
    const StockInfo& stock = model->stock(row);
    const QRect& r = option.rect;
    painter->fillRect(r, stock.isSelected ? colors_.COLOR_283139_EFF6FC : colors_.COLOR_1E1F22_FFFFFF);
    const QColor line = stock.isSelected ? colors_.COLOR_3D5573_CFE3EB : colors_.COLOR_292D32_EEF1F3;
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), line);
    if (stock.isSelected) painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), line);

    // Leaves the last pixel row to the line under the row, so that centring the content does not
    // count it.
    const QRect cell(r.left(), r.top(), r.width(), MarketState::kRowHeight - 1);
    const auto alignment = Qt::Alignment(model->state().listTitle[column].alignment);
    painter->setFont(texts_.font());
    const MarketTableModel::Cell c = model->cell(row, column);
    // The name takes its own path: it may carry the pool tag, and it is drawn without the flash.
    if (column == MarketState::kName) {
      paintName(*painter, cell, c, stock.tradeState == 1);
      return;
    }
    TextChangeAnimation::paint(*painter, texts_, cell, c.text, c.color, alignment, kCellPadding, c.flash);
  }

 private:
  void paintName(QPainter& painter, const QRect& cell, const MarketTableModel::Cell& c, bool inPool) const {
    // The column's own width can be the tighter limit: in a column of 90 the name gets 76, with or
    // without a tag.
    const int width = std::min(inPool ? kNameWidthWithTag : kNameWidth, cell.width() - kCellPadding);
    const QRect box(cell.left() + kCellPadding, cell.top(), width, cell.height());
    painter.setPen(c.color);
    TextChangeAnimation::drawText(painter, texts_, box, c.text, Qt::AlignLeft);
    if (!inPool) return;
    // The tag follows the width the text really takes, rounded up, not the width reserved for it:
    // a name 40.3 wide puts the tag 46 pixels after the name's left edge.
    const int x = box.left() + qCeil(texts_.layout(c.text, width).size().width()) + kTagGap;
    const QRectF tag(x, cell.top() + (cell.height() - kTagSize) / 2.0, kTagSize, kTagSize);
    // The view hands the same painter to one cell after another, so the brush, font and
    // antialiasing set for the tag must not leak into the next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(TdFixedColors::of(TdFixedColors::kAccent));
    painter.drawRoundedRect(tag, 2, 2);
    painter.setFont(tagTexts_.font());
    painter.setPen(TdFixedColors::of(TdFixedColors::kTextOnDark));
    TextChangeAnimation::drawText(painter, tagTexts_, tag.toRect(), translate(QStringLiteral("池")), Qt::AlignHCenter);
    painter.restore();
  }

  const TdColorConfig colors_;
  // Painting is const, the layouts it keeps are not.
  mutable TextChangeAnimation::TextCache texts_;
  mutable TextChangeAnimation::TextCache tagTexts_;
};

double distanceFromOrigin(const QPointF& p) { return std::hypot(p.x(), p.y()); }

}  // namespace

MarketTableView::MarketTableView(MarketLogic& logic, QWidget* parent)
    : QTableView(parent),
      logic_(logic),
      model_(new MarketTableModel(logic, this)),
      scrollAnimation_(new QPropertyAnimation(verticalScrollBar(), "value", this)) {
  setObjectName(QStringLiteral("marketTable"));
  setHorizontalHeader(new MarketHeaderView(this));
  // The header has no sections until the model is set, so this must come before the column widths
  // and the hiding of columns below.
  setModel(model_);
  setItemDelegate(new MarketItemDelegate(this));
  // The selected row is marked by StockInfo::isSelected and painted by the delegate; Qt's own
  // selection would be a second, competing one.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  // Makes the scroll bar's value a pixel offset, the unit that firstVisibleRow(), scrollToRow()
  // and the page keys calculate in.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // A style may bring a larger minimum section size, which would make rows taller than kRowHeight
  // and put the row arithmetic out of step.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(MarketState::kRowHeight);
  verticalScrollBar()->setSingleStep(MarketState::kRowHeight);
  for (int column = 0; column < MarketState::kColumnCount; ++column)
    horizontalHeader()->resizeSection(column, logic.state().listTitle[column].size.width());
  applyColumns();

  const TdColorConfig colors;
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, colors.COLOR_1E1F22_FFFFFF);
  palette.setColor(QPalette::Window, colors.COLOR_1E1F22_FFFFFF);
  setPalette(palette);
  // The strip under the rows: its thumb always shows.
  horizontalScrollBar()->setStyleSheet(QStringLiteral(
      "QScrollBar:horizontal { height: 13px; background: %1; margin: 0; border: none; }"
      "QScrollBar::handle:horizontal { background: %2; border-radius: 6px; min-width: 40px; margin: 0 0 1px 0; }"
      "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
      "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }")
                                           .arg(colors.COLOR_111111_F1F3F4.name(), colors.COLOR_2A2E34_DDE1E6.name()));
  verticalScrollBar()->setStyleSheet(QStringLiteral(
      "QScrollBar:vertical { width: 8px; background: transparent; margin: 0; border: none; }"
      "QScrollBar::handle:vertical { background: %1; border-radius: 4px; min-height: 40px; }"
      "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
      "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
                                         .arg(colors.COLOR_2A2E34_DDE1E6.name()));

  scrollAnimation_->setDuration(kScrollToRowMs);
  scrollAnimation_->setEasingCurve(QEasingCurve::InOutCubic);
  // The bar reports each change of value, whether it comes from the wheel, the thumb, a key or a
  // step of the scroll animation.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { logic_.onListScrolled(firstVisibleRow()); });
  connect(&logic, &MarketLogic::rowsReplaced, this, [this] {
    // A running scroll has to stop first, or its next step would overwrite the jump to the top.
    scrollAnimation_->stop();
    verticalScrollBar()->setValue(0);
  });
  connect(&logic, &MarketLogic::rowToShow, this, &MarketTableView::scrollToRow);
  connect(&logic.state().focusNode, &platform::FocusNode::focusRequested, this, [this] { setFocus(); });
}

// Rounds down, so a row cut by the top edge still counts as the first: with rows of 40 pixels, an
// offset of 100 gives row 2.
int MarketTableView::firstVisibleRow() const { return verticalScrollBar()->value() / MarketState::kRowHeight; }

// Reads showsLimits at the moment of the call, so it has to be called again whenever that value
// changes.
void MarketTableView::applyColumns() {
  const bool limits = logic_.state().showsLimits;
  setColumnHidden(MarketState::kLimitUp, !limits);
  setColumnHidden(MarketState::kLimitDown, !limits);
}

// Moves the list by the least distance that brings the row fully into sight, and not at all if it
// already is. With rows of 40 and a viewport of 400 at offset 0, row 12 ends at 520 and the target
// is 120, which leaves it at the bottom edge. A row above the view ends up at the top edge
// instead.
void MarketTableView::scrollToRow(int row) {
  const int viewport = this->viewport()->height();
  const int offset = verticalScrollBar()->value();
  const int top = row * MarketState::kRowHeight;
  int target = offset;
  if (top + MarketState::kRowHeight > viewport + offset) target = top + MarketState::kRowHeight - viewport;
  else if (top < offset) target = top;
  else return;
  scrollAnimation_->stop();
  // Starting from the bar's present value lets a request made during a running scroll carry on
  // from where the list stands, without a jump.
  scrollAnimation_->setStartValue(offset);
  scrollAnimation_->setEndValue(target);
  scrollAnimation_->start();
}

// Opens a new gesture for the move and release handlers: clears the drag flag left by the last one
// and notes where this one began. The base class is not called, so Qt's own press handling stays
// out.
void MarketTableView::press(QMouseEvent* event) {
  MarketState& s = logic_.state();
  s.isDragging = false;
  s.downDistance = distanceFromOrigin(event->scenePosition());
}

void MarketTableView::mousePressEvent(QMouseEvent* event) { press(event); }

// The second press of a quick pair arrives as a double click: it is a press.
void MarketTableView::mouseDoubleClickEvent(QMouseEvent* event) { press(event); }

void MarketTableView::mouseMoveEvent(QMouseEvent* event) {
  MarketState& s = logic_.state();
  // A press at (30, 40) stores 50; a move to (36, 48) gives 60, and the difference of 10 is over
  // the slop. The flag is only ever set here, so moving back does not turn a drag into a tap
  // again.
  if (std::abs(distanceFromOrigin(event->scenePosition()) - s.downDistance) > MarketState::kDragSlop)
    s.isDragging = true;
}

void MarketTableView::mouseReleaseEvent(QMouseEvent* event) {
  MarketState& s = logic_.state();
  if (event->button() != Qt::LeftButton || s.isDragging) return;
  const int row = rowAt(event->position().toPoint().y());
  // rowAt() gives -1 in the empty space below the last row, where a tap does nothing.
  if (row < 0) return;
  setFocus(Qt::MouseFocusReason);
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // The previous tap's time and row are compared here, before the lines below replace them. A
  // quick tap on another row therefore counts as a plain click.
  if (now - s.lastTapTime < MarketState::kDoubleClickMs && s.selectedIndex == row) logic_.onStockDoubleClick(row);
  else logic_.onStockClick(row);
  s.selectedIndex = row;
  s.lastTapTime = now;
}

void MarketTableView::keyPressEvent(QKeyEvent* event) {
  // The logic has first say; the page keys are handled only if it declines. The bar clamps the
  // value to its range, so paging past either end stops there.
  if (logic_.handleKeyEvent(*event)) return;
  QScrollBar* bar = verticalScrollBar();
  switch (event->key()) {
    case Qt::Key_PageDown: bar->setValue(bar->value() + viewport()->height()); return;
    case Qt::Key_PageUp: bar->setValue(bar->value() - viewport()->height()); return;
    // Ignoring the event passes the key on to the parent widget. QTableView's own key handling is
    // not used.
    default: event->ignore();
  }
}
