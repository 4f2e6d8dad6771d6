/*
 * Draws the option lists and turns clicks into link signals. segmentsOf() splits a model index
 * into the cells to draw, and linkRectsOf() places the links in them; the delegate, the mouse
 * handler and the geometry queries all go through these two, so what is drawn and what reacts to a
 * click stay in step. A sub row is one index spanning the whole width, cut into its own cells. The
 * view recomputes spans and column widths after a model reset, and widths again on a resize.
 */
#include "pages/trade/option/option_common/option_table.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "platform/plain_text.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"
#include "widgets/text_fit.h"

namespace {

constexpr int kTextSize = 14;
constexpr int kSmallTitleSize = 12;
constexpr int kCellPadding = 4;
constexpr int kTitleInset = 2;

bool chinese() { return platform::Translations::instance().localeName() == QLatin1String("zh_CN"); }

// One drawn cell: where it stands, what it shows, the size of its links.
struct Segment {
  QRect rect;
  OptionCell cell;
  int linkSize = kTextSize;
  bool shrinkToFit = false;
};

// The cells drawn for the model index at (row, column) in `rect`: the cell
// itself, or every cell of a sub row (which stands at column 0).
QList<Segment> segmentsOf(const OptionTableModel& model, int row, int column, const QRect& rect) {
  // A sub row ignores the column argument and the model's column shapes: its cells use the normal
  // link size and are not shrunk.
  const std::optional<OptionSubRow> sub = model.subRow(row);
  if (!sub) {
    const OptionColumn& shape = model.columns()[column];
    const bool small = shape.smallAbroad && !chinese();
    return {{rect, model.cell(row, column), small ? kSmallTitleSize : kTextSize, shape.shrinkToFit}};
  }
  QList<Segment> segments;
  const int count = int(sub->cells.size());
  const int free = rect.width() - sub->leadWidth;
  for (int i = 0; i < count; ++i) {
    // Both edges are computed from the full free width rather than by adding up a rounded cell
    // width, so neighbours meet without gaps. With a lead of 100, a free width of 900 and 7 cells,
    // the first edges are 100, 228 and 357, giving widths of 128 and 129. An empty sub row skips
    // the loop, so there is no division by zero.
    const int left = rect.left() + sub->leadWidth + free * i / count;
    const int right = rect.left() + sub->leadWidth + free * (i + 1) / count;
    segments.append({QRect(left, rect.top(), right - left, rect.height()), sub->cells[i]});
  }
  return segments;
}

// Returns the clickable areas of a cell in the order of its links. An arrow makes the whole cell
// one area, link 0; a text cell has none, so clicks on it do nothing.
QList<QRect> linkRectsOf(const Segment& segment) {
  if (segment.cell.arrow != OptionCell::Arrow::None) return {segment.rect};
  const QFontMetrics metrics(TdFonts::font(segment.linkSize));
  QList<int> widths;
  int total = 0;
  for (const QString& key : segment.cell.linkKeys) {
    widths.append(metrics.horizontalAdvance(translate(key)));
    total += widths.last();
  }
  if (widths.isEmpty()) return {};
  total += OptionTableView::kLinkGap * int(widths.size() - 1);
  QList<QRect> rects;
  // The links are centred as a group: two of 28 px start at the centre minus half of 56 plus one
  // gap.
  int x = segment.rect.center().x() - total / 2;
  const int top = segment.rect.center().y() - metrics.height() / 2;
  for (int width : widths) {
    rects.append(QRect(x, top, width, metrics.height()));
    x += width + OptionTableView::kLinkGap;
  }
  return rects;
}

// What a text cell draws: its text in the font that fits the cell (a column
// that shrinks its texts down to 10 px before cutting them), cut with an
// ellipsis where it still does not fit.
struct Shown {
  QString text;
  QFont font;
  QRect box;
};

// For a title cell the text is a translation key, otherwise it is shown as it stands. The font is
// settled first because the ellipsis is measured with it. The painter and shownText() both use the
// result, so the text reported is the text drawn.
Shown drawnText(const Segment& segment) {
  const OptionCell& cell = segment.cell;
  const QString text = cell.title ? translate(cell.text) : cell.text;
  const QRect box = segment.rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
  QFont font = TdFonts::font(kTextSize);
  if (segment.shrinkToFit) font = TextFit::fitted(font, text, box, TextFit::Wrap::None);
  return {QFontMetrics(font).elidedText(text, Qt::ElideRight, box.width()), font, box};
}

class OptionCellDelegate : public QStyledItemDelegate {
 public:
  explicit OptionCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The cast relies on the view being given an OptionTableModel directly; a proxy model in
    // between would make it invalid.
    const auto* model = static_cast<const OptionTableModel*>(index.model());
    const TdColorConfig colors;
    const TradeColorTool tool;
    painter->save();
    painter->fillRect(option.rect, colors.COLOR_1E1F22_FFFFFF);
    painter->setPen(tool.bgLineColor());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    // A sub row has no column of its own to take an alignment from, so its cells are centred.
    const bool sub = model->subRow(index.row()).has_value();
    for (const Segment& segment : segmentsOf(*model, index.row(), index.column(), option.rect)) {
      const Qt::Alignment alignment =
          sub ? Qt::AlignCenter : model->columns()[index.column()].alignment | Qt::AlignVCenter;
      paintSegment(*painter, segment, alignment);
    }
    painter->restore();
  }

 private:
  // The kinds are tried in a fixed order: an arrow hides links and text, and links hide the text.
  static void paintSegment(QPainter& painter, const Segment& segment, Qt::Alignment alignment) {
    const OptionCell& cell = segment.cell;
    if (cell.arrow != OptionCell::Arrow::None) return paintArrow(painter, segment.rect, cell.arrow);
    if (!cell.linkKeys.isEmpty()) {
      // The same size as linkRectsOf() measures with; a different one would shift the click areas
      // away from the words.
      QFont font = TdFonts::font(segment.linkSize);
      font.setUnderline(true);
      painter.setFont(font);
      painter.setPen(TdFixedColors::accent());
      const QList<QRect> rects = linkRectsOf(segment);
      for (int i = 0; i < rects.size(); ++i)
        painter.drawText(rects[i], Qt::AlignCenter, translate(cell.linkKeys[i]));
      return;
    }
    painter.setPen(cell.title ? TradeColorTool().leftTextColor() : TradeColorTool().titleColor());
    const Shown shown = drawnText(segment);
    painter.setFont(shown.font);
    painter.drawText(shown.box, int(alignment), shown.text);
  }

  static void paintArrow(QPainter& painter, const QRect& rect, OptionCell::Arrow arrow) {
    const QPointF c = QRectF(rect).center();
    // Screen y grows downwards, so for Up the value -3 puts the tip 3 px above the centre and the
    // two ends 3 px below it.
    const qreal dy = arrow == OptionCell::Arrow::Up ? -3 : 3;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(TradeColorTool().leftTextColor(), 1.5));
    painter.drawPolyline(QPolygonF({c + QPointF(-5, -dy), c + QPointF(0, dy), c + QPointF(5, -dy)}));
  }
};

// Where a title is drawn in its section, and the font it is drawn in: its
// own size, smaller where a word of it would not fit the column even when
// the title wraps onto further lines.
QRect titleBox(const QRect& section) {
  return section.adjusted(kCellPadding, kTitleInset, -kCellPadding, -kTitleInset);
}

// Used for painting and for titleFont(), so both agree on the size. The box has to be the one from
// titleBox(), or the fit would be judged against the wrong width.
QFont titleFontOf(const OptionTableModel& model, int section, QSize box) {
  const OptionColumn& column = model.columns()[section];
  const QFont base = TdFonts::font(column.smallAbroad && !chinese() ? kSmallTitleSize : kTextSize);
  return TextFit::fitted(base, translate(column.titleKey), box, TextFit::Wrap::Words);
}

// The title row: each title in the current language, wrapped at word
// boundaries within its column, so that a long English title is never cut.
class OptionTitleRow : public QHeaderView {
 public:
  explicit OptionTitleRow(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

 protected:
  // Replaces the base painting completely, background and bottom line included, so the header's
  // own drawing of the title does not appear.
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    const auto& model = static_cast<const OptionTableModel&>(*this->model());
    const OptionColumn& column = model.columns()[section];
    const TdColorConfig colors;
    const TradeColorTool tool;
    painter->save();
    painter->fillRect(rect, colors.COLOR_2A2E34_F7F9FB);
    painter->setPen(tool.bgLineColor());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const QRect box = titleBox(rect);
    painter->setFont(titleFontOf(model, section, box.size()));
    painter->setPen(tool.leftTextColor());
    painter->drawText(box, int(column.alignment | Qt::AlignVCenter) | Qt::TextWordWrap, translate(column.titleKey));
    painter->restore();
  }
};

}  // namespace

// Stacks the bar over the table without margins; the stretch of 1 gives the table the height the
// bar does not take. The tab must not have a layout yet, since a second one would not be
// installed.
QVBoxLayout* layOutOptionTab(QWidget* tab, QWidget* bar, QWidget* table) {
  tab->setAutoFillBackground(true);
  QPalette palette = tab->palette();
  palette.setColor(QPalette::Window, TdColorConfig().COLOR_1E1F22_FFFFFF);
  tab->setPalette(palette);
  auto* column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(table, 1);
  return column;
}

OptionTableModel::OptionTableModel(QList<OptionColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

int OptionTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

QVariant OptionTableModel::data(const QModelIndex& index, int role) const {
  // Sub rows give nothing here: the delegate takes their cells from subRow(), and cell() is not
  // asked for such a row.
  if (!index.isValid() || subRow(index.row())) return {};
  if (role == Qt::DisplayRole) return cell(index.row(), index.column()).text;
  if (role == Qt::ToolTipRole) {
    const QString tip = cell(index.row(), index.column()).toolTip;
    // An empty tip becomes an invalid variant, so no tooltip is offered.
    return tip.isEmpty() ? QVariant() : QVariant(platform::plainToolTip(tip));
  }
  return {};
}

QVariant OptionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
  const OptionColumn& column = columns_[section];
  if (role == Qt::DisplayRole) return translate(column.titleKey);
  if (role == Qt::FontRole) return TdFonts::font(column.smallAbroad && !chinese() ? kSmallTitleSize : kTextSize);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
  return {};
}

// Changes no data itself. The reset makes an attached view rebuild its spans and widths, which is
// needed when rows turn into sub rows or back.
void OptionTableModel::reload() {
  beginResetModel();
  endResetModel();
}

OptionTableView::OptionTableView(OptionTableModel* model, int rowHeight, int titleHeight, QWidget* parent)
    : QTableView(parent), model_(model) {
  // The view takes ownership, so the model is destroyed with it and must not be shared with a
  // longer-lived owner.
  model_->setParent(this);
  // Installed before the header settings below, which apply to the header in place at that moment.
  setHorizontalHeader(new OptionTitleRow(this));
  setModel(model_);
  setItemDelegate(new OptionCellDelegate(this));
  setShowGrid(false);
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::NoFocus);
  setWordWrap(false);
  setMouseTracking(true);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(rowHeight);
  horizontalHeader()->setFixedHeight(titleHeight);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  const TdColorConfig colors;
  const TradeColorTool tool;
  // The sideways bar: 12 thick with a rounded thumb.
  setStyleSheet(QStringLiteral("QTableView { background: %1; border: none; }"
                               "QHeaderView::section { background: %2; color: %3; border: none;"
                               " border-bottom: 1px solid %4; padding: 0 4px; }"
                               "QScrollBar:horizontal { height: 12px; background: %1; margin: 0; }"
                               "QScrollBar::handle:horizontal { background: %5; border-radius: 6px; min-width: 40px; }"
                               "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
                               "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }")
                    .arg(colors.COLOR_1E1F22_FFFFFF.name(), colors.COLOR_2A2E34_F7F9FB.name(),
                         tool.leftTextColor().name(), tool.bgLineColor().name(), tool.borderColor().name()));
  bool flexible = false;
  // A width of 0 marks a column that shares the leftover space; a single one is enough to make the
  // table fit its viewport instead of scrolling.
  for (const OptionColumn& column : model_->columns()) flexible = flexible || column.width == 0;
  // A table of fixed columns scrolls sideways, its bar always shown.
  setHorizontalScrollBarPolicy(flexible ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
  // Connected after setModel(), so the view's and headers' own reset handling runs first and
  // relayout() works on the new rows.
  connect(model_, &QAbstractItemModel::modelReset, this, &OptionTableView::relayout);
  // The model may already hold rows, for which no reset signal will come.
  relayout();
}

// For a sub row, column means the position of the cell within that row, the same number
// linkActivated reports; the index itself is at column 0. The result is in viewport coordinates,
// and a row, cell or link that does not exist gives an empty rectangle.
QRect OptionTableView::linkRect(int row, int column, int link) const {
  const bool sub = model_->subRow(row).has_value();
  const QModelIndex index = model_->index(row, sub ? 0 : column);
  if (!index.isValid()) return {};
  const QList<Segment> segments = segmentsOf(*model_, row, index.column(), visualRect(index));
  const int at = sub ? column : 0;
  if (at < 0 || at >= segments.size()) return {};
  const QList<QRect> rects = linkRectsOf(segments[at]);
  return link >= 0 && link < rects.size() ? rects[link] : QRect();
}

QRect OptionTableView::titleRect(int column) const {
  const QHeaderView* titles = horizontalHeader();
  // The viewport position accounts for sideways scrolling, so the left edge may be negative.
  return titleBox(QRect(titles->sectionViewportPosition(column), 0, titles->sectionSize(column), titles->height()));
}

QFont OptionTableView::titleFont(int column) const { return titleFontOf(*model_, column, titleRect(column).size()); }

// Gives the text after shrinking and cutting, ellipsis included, whereas cellText() gives it
// whole. Sub rows yield an empty string.
QString OptionTableView::shownText(int row, int column) const {
  const QModelIndex index = model_->index(row, column);
  if (!index.isValid() || model_->subRow(row)) return {};
  return drawnText(segmentsOf(*model_, row, column, visualRect(index)).value(0)).text;
}

QString OptionTableView::cellText(int row, int column) const {
  if (const std::optional<OptionSubRow> sub = model_->subRow(row)) {
    if (column < 0 || column >= sub->cells.size()) return {};
    const OptionCell& cell = sub->cells[column];
    return cell.title ? translate(cell.text) : cell.text;
  }
  return model_->cell(row, column).text;
}

void OptionTableView::relayout() {
  // Old spans go first: after a reset the same row number may hold an ordinary contract, which
  // would otherwise stay stretched over the full width.
  clearSpans();
  for (int row = 0; row < model_->rowCount(); ++row)
    if (model_->subRow(row)) setSpan(row, 0, 1, model_->columnCount());
  applyWidths();
}

void OptionTableView::applyWidths() {
  const QList<OptionColumn>& columns = model_->columns();
  int fixed = 0;
  int shares = 0;
  for (const OptionColumn& column : columns) {
    fixed += column.width;
    shares += column.width == 0 ? column.flex : 0;
  }
  // Where the fixed columns already fill the viewport nothing is left, and the flexible ones get a
  // width of 0.
  const int free = qMax(0, viewport()->width() - fixed);
  int given = 0;
  int sharesSoFar = 0;
  for (int i = 0; i < columns.size(); ++i) {
    if (columns[i].width > 0) {
      setColumnWidth(i, columns[i].width);
      continue;
    }
    // Cumulative rounding, so the shares fill the width exactly.
    sharesSoFar += columns[i].flex;
    // With 700 px free and three columns of flex 1, the running totals are 233, 466 and 700, so
    // the widths are 233, 233 and 234. Rounding each share alone would lose a pixel.
    const int upTo = shares > 0 ? free * sharesSoFar / shares : 0;
    setColumnWidth(i, upTo - given);
    given = upTo;
  }
}

void OptionTableView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  // Needed because the flexible widths depend on the viewport, which has its new size here.
  applyWidths();
}

void OptionTableView::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // The event position and visualRect() are both in viewport coordinates, so they compare directly
  // even when the table is scrolled.
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid()) return;
  const QList<Segment> segments = segmentsOf(*model_, index.row(), index.column(), visualRect(index));
  const bool sub = model_->subRow(index.row()).has_value();
  for (int s = 0; s < segments.size(); ++s) {
    const QList<QRect> rects = linkRectsOf(segments[s]);
    for (int link = 0; link < rects.size(); ++link) {
      if (!rects[link].contains(event->position().toPoint())) continue;
      // The second value is the cell's position in a sub row, or the table column otherwise.
      // Returning at once means nothing is read from the model after a handler that may have
      // replaced its rows.
      emit linkActivated(index.row(), sub ? s : index.column(), link);
      return;
    }
  }
}

void OptionTableView::changeEvent(QEvent* event) {
  // Titles and links are translated as they are drawn.
  if (event->type() == QEvent::LanguageChange) {
    // The contents are painted on the viewports, so these are what must be updated.
    horizontalHeader()->viewport()->update();
    viewport()->update();
  }
  QTableView::changeEvent(event);
}
