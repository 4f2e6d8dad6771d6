#include "widgets/market_table_view.h"

#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QRegion>
#include <QScrollBar>
#include <array>
#include <optional>
#include <utility>

#include "common/color/td_color_config.h"
#include "widgets/market_item_delegate.h"
#include "widgets/market_table_model.h"
#include "widgets/quote_table_source.h"
#include "widgets/raster_pixels.h"
#include "widgets/td_fonts.h"

namespace {

constexpr int kCellPadding = MarketItemDelegate::kCellPadding;

// The column titles on the page's ground, with a line under them.
class MarketHeaderView : public QHeaderView {
 public:
  explicit MarketHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setFont(TdFonts::font(14));
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(true);
    setHighlightSections(false);
    setFixedHeight(QuoteTable::kTitleHeight + 1);
  }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    const TdColorConfig colors;
    painter->fillRect(rect, colors.COLOR_1E1F22_FFFFFF);
    painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colors.COLOR_292D32_EEF1F3);
    const QAbstractItemModel* m = model();
    const auto alignment = Qt::Alignment(m->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
    QRect box(rect.left(), rect.top(), rect.width(), rect.height() - 1);
    if (alignment & Qt::AlignLeft) box.setLeft(box.left() + kCellPadding);
    else if (alignment & Qt::AlignRight) box.setRight(box.right() - kCellPadding);
    const QString title = m->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
    painter->setFont(font());
    painter->setPen(colors.HASH_COLOR_C5CDD8_555555);
    painter->drawText(box, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                      painter->fontMetrics().elidedText(title, Qt::ElideRight, box.width()));
  }
};

double distanceFromOrigin(const QPointF& p) { return std::hypot(p.x(), p.y()); }

}  // namespace

MarketTableView::MarketTableView(QuoteTableSource& source, QWidget* parent)
    : QTableView(parent),
      source_(source),
      sourceAlive_(&source),
      model_(new MarketTableModel(source, this)),
      scrollAnimation_(new QPropertyAnimation(verticalScrollBar(), "value", this)) {
  setObjectName(QStringLiteral("marketTable"));
  setHorizontalHeader(new MarketHeaderView(this));
  setModel(model_);
  setItemDelegate(new MarketItemDelegate(this));
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(QuoteTable::kRowHeight);
  verticalScrollBar()->setSingleStep(QuoteTable::kRowHeight);
  for (int column = 0; column < QuoteTable::kColumnCount; ++column)
    horizontalHeader()->resizeSection(column, source.columnTitles()[column].size.width());

  const TdColorConfig colors;
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, colors.COLOR_1E1F22_FFFFFF);
  palette.setColor(QPalette::Window, colors.COLOR_1E1F22_FFFFFF);
  setPalette(palette);
  // The rows lay their own ground (paintEvent), and the view's ground where
  // there are none: a frame of flashing cells does not have the viewport
  // filled beneath them first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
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
  // Bound to the source: a route's controllers go before its pages.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, &source,
          [this] { source_.onListScrolled(firstVisibleRow()); });
  connect(horizontalHeader(), &QHeaderView::sectionClicked, &source,
          [this](int column) { source_.onColumnTitleTapped(column); });
  connect(&source, &QuoteTableSource::rowsReplaced, this, [this] {
    scrollAnimation_->stop();
    verticalScrollBar()->setValue(0);
  });
  connect(&source, &QuoteTableSource::rowToShow, this, &MarketTableView::scrollToRow);
  if (platform::FocusNode* node = source.focusNode())
    connect(node, &platform::FocusNode::focusRequested, this, [this] { setFocus(); });
}

int MarketTableView::firstVisibleRow() const { return verticalScrollBar()->value() / rowHeight_; }

void MarketTableView::setRowHeight(int height) {
  rowHeight_ = height;
  verticalHeader()->setDefaultSectionSize(height);
  verticalScrollBar()->setSingleStep(height);
}

void MarketTableView::showLimitColumns(bool shown) {
  setColumnHidden(QuoteTable::kLimitUp, !shown);
  setColumnHidden(QuoteTable::kLimitDown, !shown);
}

void MarketTableView::scrollToRow(int row) {
  const int viewport = this->viewport()->height();
  const int offset = verticalScrollBar()->value();
  const int top = row * rowHeight_;
  int target = offset;
  if (top + rowHeight_ > viewport + offset) target = top + rowHeight_ - viewport;
  else if (top < offset) target = top;
  else return;
  scrollAnimation_->stop();
  scrollAnimation_->setStartValue(offset);
  scrollAnimation_->setEndValue(target);
  scrollAnimation_->start();
}

void MarketTableView::press(QMouseEvent* event) {
  if (!sourceAlive_) return;
  QuoteListPointer& s = source_.pointer();
  s.isDragging = false;
  s.downDistance = distanceFromOrigin(event->scenePosition());
}

void MarketTableView::mousePressEvent(QMouseEvent* event) { press(event); }

// The second press of a quick pair arrives as a double click: it is a press.
void MarketTableView::mouseDoubleClickEvent(QMouseEvent* event) { press(event); }

void MarketTableView::mouseMoveEvent(QMouseEvent* event) {
  if (!sourceAlive_) return;
  QuoteListPointer& s = source_.pointer();
  if (std::abs(distanceFromOrigin(event->scenePosition()) - s.downDistance) > QuoteTable::kDragSlop)
    s.isDragging = true;
}

void MarketTableView::mouseReleaseEvent(QMouseEvent* event) {
  if (!sourceAlive_) return;
  QuoteListPointer& s = source_.pointer();
  if (event->button() != Qt::LeftButton || s.isDragging) return;
  const int row = rowAt(event->position().toPoint().y());
  if (row < 0) return;
  setFocus(Qt::MouseFocusReason);
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (now - s.lastTapTime < QuoteTable::kDoubleClickMs && s.selectedIndex == row) source_.onStockDoubleClick(row);
  else source_.onStockClick(row);
  s.selectedIndex = row;
  s.lastTapTime = now;
}

void MarketTableView::keyPressEvent(QKeyEvent* event) {
  if (sourceAlive_ && source_.handleKeyEvent(*event)) return;
  QScrollBar* bar = verticalScrollBar();
  switch (event->key()) {
    case Qt::Key_PageDown: bar->setValue(bar->value() + viewport()->height()); return;
    case Qt::Key_PageUp: bar->setValue(bar->value() - viewport()->height()); return;
    default: event->ignore();
  }
}

MarketTableView::ColumnPlaces MarketTableView::columnPlaces() const {
  ColumnPlaces places;
  for (int column = 0; column < QuoteTable::kColumnCount; ++column)
    places[std::size_t(column)] =
        isColumnHidden(column) ? std::pair{0, 0} : std::pair{columnViewportPosition(column), columnWidth(column)};
  return places;
}

void MarketTableView::paintEvent(QPaintEvent* event) {
  const auto* delegate = dynamic_cast<const MarketItemDelegate*>(itemDelegate());
  const int rows = model_->rowCount();
  const QBrush& ground = viewport()->palette().brush(viewport()->backgroundRole());
  if (!delegate || rows == 0 || showGrid()) {
    {
      QPainter painter(viewport());
      for (const QRect& area : event->region()) painter.fillRect(area, ground);
    }
    return QTableView::paintEvent(event);
  }
  const QRect shown = viewport()->rect();
  const int firstRow = std::max(rowAt(0), 0);
  int lastRow = rowAt(shown.bottom());
  if (lastRow < 0) lastRow = rows - 1;
  const int rowsShown = lastRow - firstRow + 1;
  const int rowsTop = rowViewportPosition(firstRow);
  const QRect cellsArea(-horizontalOffset(), rowsTop, horizontalHeader()->length(),
                        rowViewportPosition(lastRow) + QTableView::rowHeight(lastRow) - rowsTop);
  const ColumnPlaces columns = columnPlaces();
  // The cells the region touches.
  painted_.assign(std::size_t(rowsShown) * QuoteTable::kColumnCount, false);
  const QRegion& region = event->region();
  for (const QRect& area : region) {
    const int top = rowAt(area.top()), bottom = rowAt(area.bottom());
    if (top < 0) continue;  // below the last row: the viewport's ground
    for (int row = top, last = bottom < 0 ? lastRow : bottom; row <= last; ++row)
      for (int column = 0; column < QuoteTable::kColumnCount; ++column) {
        const auto [x, width] = columns[std::size_t(column)];
        if (width <= 0 || x > area.right() || x + width <= area.left()) continue;
        const std::size_t at = std::size_t(row - firstRow) * QuoteTable::kColumnCount + std::size_t(column);
        if (at < painted_.size()) painted_[at] = true;
      }
  }
  // A region of many cells clips every draw into it, and clipped text is
  // drawn the slow way: each row's cells are drawn unclipped into a strip
  // first, then copied on screen run by run of adjacent cells. On a scaled
  // screen the cells are drawn in place.
  QPainter screen(viewport());
  for (const QRect& area : region - cellsArea) screen.fillRect(area, ground);
  const bool throughStrip = viewport()->devicePixelRatio() == 1.0;
  const std::optional<RasterPixels> pixels = throughStrip ? RasterPixels::of(screen) : std::nullopt;
  if (throughStrip) screen.setCompositionMode(QPainter::CompositionMode_Source);
  // The strip's pixels are opaque (every cell lays its ground first), so
  // read as opaque RGB they are the same colours; onto a window of that
  // format they are then copied as they are, where premultiplied pixels
  // would be converted one by one.
  const QPaintDevice* window = screen.paintEngine() ? screen.paintEngine()->paintDevice() : nullptr;
  const bool opaqueWindow = window && window->devType() == QInternal::Image &&
                            static_cast<const QImage*>(window)->format() == QImage::Format_RGB32;
  // One painter on the strip serves every row of the paint: each row's
  // cells are copied out before the next row draws over them.
  QPainter strip;
  for (int row = firstRow; row <= lastRow; ++row) {
    const int y = rowViewportPosition(row);
    const int height = QTableView::rowHeight(row);
    struct Drawn {
      int column, x, width;
    };
    std::array<Drawn, QuoteTable::kColumnCount> drawn;
    std::size_t count = 0;
    for (int column = 0; column < QuoteTable::kColumnCount; ++column) {
      if (!painted_[std::size_t(row - firstRow) * QuoteTable::kColumnCount + std::size_t(column)]) continue;
      const auto [x, width] = columns[std::size_t(column)];
      if (!throughStrip) delegate->paintCell(screen, QRect(x, y, width, height), *model_, row, column);
      else drawn[count++] = {column, x, width};
    }
    if (count == 0) continue;
    if (strip_.width() < shown.width() || strip_.height() < height) {
      if (strip.isActive()) strip.end();
      strip_ = QImage(std::max(shown.width(), strip_.width()), std::max(height, strip_.height()),
                      QImage::Format_ARGB32_Premultiplied);
      opaqueStrip_ =
          QImage(strip_.constBits(), strip_.width(), strip_.height(), strip_.bytesPerLine(), QImage::Format_RGB32);
    }
    if (!strip.isActive()) strip.begin(&strip_);
    // Run by run of adjacent cells: the run's ground at once (a cell's
    // content keeps within its cell), its cells' contents, then the run
    // copied on screen, straight into its pixels where it can be. Through
    // the painter, the region clips every copy span by span; clipped to the
    // run instead (which the region holds whole, unless the cells are only
    // partly in it), the copy is a plain blit.
    const QImage& copied = opaqueWindow ? opaqueStrip_ : strip_;
    for (std::size_t first = 0; first < count;) {
      std::size_t end = first + 1;
      while (end < count && drawn[end].x == drawn[end - 1].x + drawn[end - 1].width) ++end;
      const int left = drawn[first].x, right = drawn[end - 1].x + drawn[end - 1].width;
      delegate->paintGround(strip, QRect(left, 0, right - left, height), *model_, row);
      for (std::size_t i = first; i < end; ++i)
        delegate->paintOnGround(strip, QRect(drawn[i].x, 0, drawn[i].width, height), *model_, row, drawn[i].column);
      if (pixels) {
        pixels->copy(strip_, QPoint(left, 0), QRect(left, y, right - left, height));
      } else {
        screen.setClipRect(QRect(left, y, right - left, height));
        screen.drawImage(QPoint(left, y), copied, QRect(left, 0, right - left, height));
      }
      first = end;
    }
  }
}

void MarketTableView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
  if (!topLeft.isValid() || !bottomRight.isValid()) return QTableView::dataChanged(topLeft, bottomRight, roles);
  // The changed cells of each row, adjacent ones as one rectangle.
  const QRect shown = viewport()->rect();
  const ColumnPlaces columns = columnPlaces();
  QRegion region;
  for (int row = std::max(topLeft.row(), rowAt(0)), last = bottomRight.row(); row <= last; ++row) {
    const int top = rowViewportPosition(row);
    if (top < 0 && top + QTableView::rowHeight(row) <= 0) continue;
    if (top >= shown.height()) break;
    const quint32 dirty = model_->dirtyColumns(row);
    if (!dirty) continue;
    const int height = QTableView::rowHeight(row);
    int runLeft = 0, runRight = -1;
    for (int column = 0; column < QuoteTable::kColumnCount; ++column) {
      const auto [left, width] = columns[std::size_t(column)];
      if (!(dirty & (1u << column)) || width <= 0) continue;
      const int right = left + width;
      if (left == runRight) {
        runRight = right;
        continue;
      }
      if (runRight > runLeft) region += QRect(runLeft, top, runRight - runLeft, height).intersected(shown);
      runLeft = left;
      runRight = right;
    }
    if (runRight > runLeft) region += QRect(runLeft, top, runRight - runLeft, height).intersected(shown);
  }
  if (!region.isEmpty()) viewport()->update(region);
}
