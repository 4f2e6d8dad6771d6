/*
 * Draws a table whose rows stay in a TradeListSource: the model keeps the columns and asks the
 * source for the rest each time. CellDelegate paints the cells and TitleRow the titles, both
 * reading through the model, so a repaint is enough to show changed contents, while a changed
 * number of rows needs reload(). The delegate keeps laid-out texts and fitted sizes between paints
 * and drops them when the view's font changes. The view itself spreads the column widths, animates
 * scrolling and turns clicks and arrow keys into signals.
 */
#include "widgets/trade_list_view.h"

#include <optional>

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <unordered_map>

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "platform/house_text.h"
#include "platform/translations.h"
#include "widgets/text_fit.h"
#include "widgets/text_line_cache.h"

namespace trade_list {

// Mark 1 gives the down image and 2 the up image; any other value falls back to the default one.
QString sortMarkImage(int mark) {
  const char* name = mark == 1 ? "trade_icon_sort_down" : mark == 2 ? "trade_icon_sort_up" : "trade_icon_sort_default";
  return TdThemeImage::instance().configImage(QString::fromLatin1(name));
}

// Steps a column through its two sort types and back to none. With odd = 3, repeated calls go 0,
// 3, 4, 0; a current type of another column, say 5, starts this one at 3.
int nextSortType(int current, int odd) {
  if (current == odd) return odd + 1;
  if (current == odd + 1) return 0;
  return odd;
}

bool isChinese() { return platform::Translations::instance().localeName() == QLatin1String("zh_CN"); }

}  // namespace trade_list

namespace {

constexpr int kSidePadding = 4;
constexpr int kTitleImageSize = 15;

QPixmap imageAt(const QString& assetPath) { return QPixmap(TdThemeImage::resourcePath(assetPath)); }

QFont pixelFont(const QFont& base, int px) { return TextFit::atPixelSize(base, px); }

}  // namespace

// Returns the size, flags and text together because they belong to one measurement: drawing with a
// different set could wrap or overflow where the fit did not. The alignment is merged into the
// flags, ready for drawText().
trade_list::TitleFit trade_list::fitTitle(const QFont& base, const QString& title, const QRect& area,
                                          Qt::Alignment alignment) {
  const TextFit::Fit fit = TextFit::fitWrapping(pixelFont(base, kTextPx), title, area, alignment);
  return {fit.pixelSize, int(alignment) | TextFit::flags(fit.wrap), fit.text};
}

namespace {

// Paints a cell: the row's ground, then its text (or image) in its colour.
class CellDelegate : public QStyledItemDelegate {
 public:
  CellDelegate(const TradeListModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const TradeListSource& source = model_.source();
    // Rows are read from the source as they are painted: a row the source no
    // longer has (its list replaced before the view was told) is not read.
    if (index.row() >= source.rowCount() || index.column() >= model_.columns().size()) return;
    // Fills the full cell before the returns below, so that cells with an image or no text still
    // get the row's ground.
    painter->fillRect(option.rect,
                      source.isRowHighlighted(index.row()) ? colors_.COLOR_283139_EFF6FC : colors_.COLOR_1E1F22_FFFFFF);
    const TradeListCell cell = source.cell(index.row(), index.column());
    const QRect area = textArea(option.rect);
    // An image takes precedence over text: a cell that has both shows only the image, at the left
    // padding and centred vertically.
    if (!cell.image.isEmpty()) {
      const QPixmap image = imageAt(cell.image);
      const QSize size(kTitleImageSize, kTitleImageSize);
      painter->drawPixmap(QRect(QPoint(area.left(), area.center().y() - size.height() / 2), size), image);
      return;
    }
    if (cell.text.isEmpty()) return;
    TextLineCache& texts = textsAt(option.font, index, cell.text, area);
    // TextLineCache::draw() requires the painter to carry the cache's own font, which for a
    // shrinking column may be smaller than the view's.
    painter->setFont(texts.font());
    painter->setPen(cell.color.isValid() ? cell.color : colors_.COLOR_EEEEEE_222222);
    texts.draw(*painter, area, cell.text, model_.columns()[index.column()].alignment);
  }

  // The text as paint() draws it in `rect`: cut with an ellipsis where it
  // does not fit at its size.
  QString shownText(const QFont& viewFont, const QModelIndex& index, const QRect& rect) const {
    const TradeListCell cell = model_.source().cell(index.row(), index.column());
    if (!cell.image.isEmpty() || cell.text.isEmpty()) return {};
    const QRect area = textArea(rect);
    // Asks the same cache and width as paint(), so the string returned is the one drawn, ellipsis
    // included. The source is read without a row check here; the view passes only indexes that its
    // model has just found valid.
    return textsAt(viewFont, index, cell.text, area).layout(cell.text, area.width()).text();
  }

  // The pixel size paint() draws the cell's text at in `rect`.
  int shownPixelSize(const QFont& viewFont, const QModelIndex& index, const QRect& rect) const {
    const QString text = model_.source().cell(index.row(), index.column()).text;
    return textsAt(viewFont, index, text, textArea(rect)).font().pixelSize();
  }

 private:
  // Where a cell's text is drawn in the cell's `rect`.
  static QRect textArea(const QRect& rect) { return rect.adjusted(kSidePadding, 0, -kSidePadding, 0); }

  // textsFor() for the column of `index`.
  TextLineCache& textsAt(const QFont& viewFont, const QModelIndex& index, const QString& text, const QRect& area) const {
    return textsFor(viewFont, model_.columns()[index.column()].shrinkToFit, text, area);
  }

  // The laid-out texts at the size the cell's text is drawn in: the list's
  // size, or for a column that shrinks its texts the largest that fits
  // (found once per text and width). Each text is measured and shaped once,
  // not again on every paint.
  TextLineCache& textsFor(const QFont& viewFont, bool shrinkToFit, const QString& text, const QRect& area) const {
    // The first call sets the size base too: a default font would compare
    // equal to the view's and leave it without a pixel size, so that every
    // shrinking text came out at the smallest size.
    if (!viewFont_ || viewFont != *viewFont_) {
      // Sizes and layouts both derive from base_, so a new view font empties both tables. This
      // also ends the life of any cache reference handed out earlier.
      viewFont_ = viewFont;
      base_ = pixelFont(viewFont, trade_list::kTextPx);
      caches_.clear();
      fittedPx_.clear();
    }
    int px = trade_list::kTextPx;
    if (shrinkToFit) {
      // Measured only as far as TextLineCache draws it.
      const FitKey key{platform::HouseText::line(text), area.width()};
      auto found = fittedPx_.constFind(key);
      if (found == fittedPx_.constEnd()) {
        // Emptied before the insertion, not after it, so that `found` still points at a live entry
        // when it is read below.
        if (fittedPx_.size() >= TextLineCache::kMaxEntries) fittedPx_.clear();
        found = fittedPx_.insert(key, TextFit::pixelSize(base_, key.text, area, TextFit::Wrap::None));
      }
      px = *found;
    }
    // try_emplace() builds a cache only for a pixel size not met before. Columns that end at the
    // same size share one cache, and the returned reference survives later insertions because
    // unordered_map does not move its elements.
    return caches_.try_emplace(px, pixelFont(base_, px)).first->second;
  }

  // The fitted size is remembered by text and width. The area's height is not part of the key,
  // which suits a view that gives its rows one default height.
  struct FitKey {
    QString text;
    int width;
    friend bool operator==(const FitKey& a, const FitKey& b) { return a.width == b.width && a.text == b.text; }
    friend size_t qHash(const FitKey& k, size_t seed) { return qHashMulti(seed, k.text, k.width); }
  };

  const TradeListModel& model_;
  const TdColorConfig colors_;
  // Mutable because paint() is const yet fills these tables as it meets new texts and sizes.
  mutable std::optional<QFont> viewFont_;
  mutable QFont base_;
  mutable std::unordered_map<int, TextLineCache> caches_;
  mutable QHash<FitKey, int> fittedPx_;
};

// The title row: each title in the current language (a "\n" breaks it), the
// sort mark after a sortable one, or the column's image.
class TitleRow : public QHeaderView {
 public:
  explicit TitleRow(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // A header made by hand is not clickable by default, and without this sectionClicked would not
    // be emitted for the view to pass on.
    setSectionsClickable(true);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    // Lets a section become narrower than the style's minimum, down to the 0 px that
    // spreadWidths() can give.
    setMinimumSectionSize(0);
    setFixedHeight(trade_list::kTitleHeight);
  }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    // The cast holds only while the header serves a TradeListModel, which is what TradeListView
    // sets.
    const auto& model = static_cast<const TradeListModel&>(*this->model());
    const TradeListColumn& column = model.columns()[section];
    painter->fillRect(rect, colors_.COLOR_111111_EEF1F3);
    const QRect area = rect.adjusted(kSidePadding, 0, -kSidePadding, 0);
    const QString image = model.source().titleImage(section);
    if (!image.isEmpty()) {
      const QSize size(kTitleImageSize, kTitleImageSize);
      painter->drawPixmap(QRect(QPoint(area.left(), area.center().y() - size.height() / 2), size), imageAt(image));
      return;
    }
    if (column.titleKey.isEmpty()) return;
    // A title too wide for its column is drawn smaller, or wrapped.
    const QString title = translate(column.titleKey);
    // The mark's width and a gap of 2 px are taken off before fitting, so the title shrinks or
    // wraps early enough to leave room for the mark.
    const int markSpace = column.sortable ? 2 + trade_list::kSortMarkWidth : 0;
    const QRect textArea = area.adjusted(0, 0, -markSpace, 0);
    const trade_list::TitleFit fit = trade_list::fitTitle(painter->font(), title, textArea, column.alignment);
    const QFont font = pixelFont(painter->font(), fit.pixelSize);
    painter->setFont(font);
    painter->setPen(colors_.COLOR_8D9CAC_555555);
    if (!column.sortable) {
      painter->drawText(area, fit.flags, fit.text);
      return;
    }
    // The mark follows the text, the pair placed by the column's alignment.
    const int textWidth = QFontMetrics(font).boundingRect(textArea, fit.flags, fit.text).width();
    const int pairWidth = std::min(area.width(), textWidth + 2 + trade_list::kSortMarkWidth);
    // QRect::right() is left + width - 1, hence the + 1. With an area from 4 to 103 and a pair 60
    // px wide, the pair starts at 103 - 60 + 1 = 44 and ends on 103.
    const int left = column.alignment & Qt::AlignRight ? area.right() - pairWidth + 1 : area.left();
    const QRect textRect(left, area.top(), pairWidth - 2 - trade_list::kSortMarkWidth, area.height());
    // Only the wrapping is kept from the fitted flags: the pair's position already accounts for
    // the alignment, and inside its own rectangle the text starts at the left.
    const int wraps = fit.flags & Qt::TextWordWrap;
    painter->drawText(textRect, int(Qt::AlignLeft | Qt::AlignVCenter) | wraps, fit.text);
    // Adding 3 to the last text pixel leaves two empty pixels before the mark, whose right edge
    // then falls on the pair's last pixel.
    const QRect markRect(textRect.right() + 3, area.center().y() - trade_list::kSortMarkWidth / 2,
                         trade_list::kSortMarkWidth, trade_list::kSortMarkWidth);
    painter->drawPixmap(markRect, imageAt(trade_list::sortMarkImage(model.source().sortMark(section))));
  }

 private:
  const TdColorConfig colors_;
};

}  // namespace

// ---- model ----------------------------------------------------------------------

TradeListModel::TradeListModel(const TradeListSource& source, QList<TradeListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), source_(source), columns_(std::move(columns)) {}

// A valid parent has no children, as the table is flat. The count comes straight from the source,
// so it can change before the view has been told.
int TradeListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : source_.rowCount(); }

int TradeListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant TradeListModel::data(const QModelIndex& index, int role) const {
  // The row is checked against the source's present count, because an index made earlier may point
  // past the end of a list that has since become shorter.
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= source_.rowCount()) return {};
  return source_.cell(index.row(), index.column()).text;
}

QVariant TradeListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
  return columns_[section].titleKey.isEmpty() ? QString() : translate(columns_[section].titleKey);
}

// The reset makes the view and its header take up the new columns. Widths are not handled here;
// TradeListView::setColumns() spreads them once this returns.
void TradeListModel::setColumns(QList<TradeListColumn> columns) {
  beginResetModel();
  columns_ = std::move(columns);
  endResetModel();
}

// There is no stored copy to refresh: the empty reset only makes the view ask for the row count
// and cells again.
void TradeListModel::reload() {
  beginResetModel();
  endResetModel();
}

// ---- view -----------------------------------------------------------------------

TradeListView::TradeListView(const TradeListSource& source, QList<TradeListColumn> columns, QWidget* parent)
    : QTableView(parent), model_(new TradeListModel(source, std::move(columns), this)) {
  setHorizontalHeader(new TitleRow(this));
  setModel(model_);
  delegate_ = new CellDelegate(*model_, this);
  setItemDelegate(delegate_);
  // Qt's own selection is off; a row stands out only when the source reports it as highlighted,
  // which CellDelegate paints.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setWordWrap(false);
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Without a minimum of 0 the style could hold the rows taller than kRowHeight.
  verticalHeader()->setMinimumSectionSize(0);
  verticalHeader()->setDefaultSectionSize(trade_list::kRowHeight);
  const TdColorConfig colors;
  // Colours the empty area, the header's ground and the scroll bars. Cells and titles get their
  // colours from CellDelegate and TitleRow.
  setStyleSheet(
      QStringLiteral("QTableView { background: %1; border: none; }"
                     "QHeaderView { background: %3; border: none; }"
                     "QScrollBar { background: %1; height: 8px; width: 8px; }"
                     "QScrollBar::handle { background: %2; border-radius: 4px; min-width: 24px; min-height: 24px; }"
                     "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                     "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
          .arg(colors.COLOR_1E1F22_FFFFFF.name(), colors.HASH_COLOR_4F535A_B9B9B9.name(),
               colors.COLOR_111111_EEF1F3.name()));
  scroll_ = new QPropertyAnimation(verticalScrollBar(), "value", this);
  scroll_->setDuration(200);
  scroll_->setEasingCurve(QEasingCurve::InOutQuad);
  connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) { emit rowClicked(index.row()); });
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TradeListView::titleClicked);
  // Comes last because widths can be set only once the model has given the header its sections.
  spreadWidths();
}

void TradeListView::reload() { model_->reload(); }

// Enough when only contents or highlights changed, since the delegate reads the source again on
// painting; it leaves the row count the view knows as it was.
void TradeListView::repaintRows() { viewport()->update(); }

void TradeListView::repaintTitles() { horizontalHeader()->viewport()->update(); }

void TradeListView::setTitleHeight(int height) { horizontalHeader()->setFixedHeight(height); }

void TradeListView::setColumns(QList<TradeListColumn> columns) {
  model_->setColumns(std::move(columns));
  spreadWidths();
}

// Stops a running animation and starts from the bar's present value, so a call in mid-scroll
// carries on from where the list is. The target is held to the bar's maximum: asking for 500 where
// the maximum is 300 scrolls to 300.
void TradeListView::scrollToOffset(int y) {
  scroll_->stop();
  scroll_->setStartValue(verticalScrollBar()->value());
  scroll_->setEndValue(std::min(y, verticalScrollBar()->maximum()));
  scroll_->start();
}

QRect TradeListView::cellRect(int row, int column) const { return visualRect(model_->index(row, column)); }

// Gives 0 for a cell outside the table. The cast relies on delegate_ being the CellDelegate set in
// the constructor.
int TradeListView::shownPixelSize(int row, int column) const {
  const QModelIndex index = model_->index(row, column);
  if (!index.isValid()) return 0;
  return static_cast<const CellDelegate*>(delegate_)->shownPixelSize(font(), index, visualRect(index));
}

QString TradeListView::shownText(int row, int column) const {
  const QModelIndex index = model_->index(row, column);
  if (!index.isValid()) return {};
  return static_cast<const CellDelegate*>(delegate_)->shownText(font(), index, visualRect(index));
}

// In the header viewport's coordinates, so the left edge moves as the list is scrolled sideways.
QRect TradeListView::titleRect(int column) const {
  const QHeaderView* titles = horizontalHeader();
  return QRect(titles->sectionViewportPosition(column), 0, titles->sectionSize(column), titles->height());
}

// Up and Down are reported as -1 and 1 and kept from QTableView, which would otherwise move its
// current cell; other keys keep their usual effect.
void TradeListView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
    emit arrowPressed(event->key() == Qt::Key_Down ? 1 : -1);
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

// Also runs when a vertical scroll bar appearing or going changes the viewport's width, which
// keeps the weighted columns filling it.
void TradeListView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  spreadWidths();
}

void TradeListView::changeEvent(QEvent* event) {
  // Titles are translated while being painted, so a repaint is all a language change needs.
  if (event->type() == QEvent::LanguageChange) repaintTitles();
  QTableView::changeEvent(event);
}

// Gives columns with a width exactly that and divides what remains by weight. When the fixed
// widths alone exceed the viewport, the rest is 0, the weighted columns get no width and the table
// scrolls sideways.
void TradeListView::spreadWidths() {
  const QList<TradeListColumn>& columns = model_->columns();
  int fixed = 0, weights = 0;
  for (const TradeListColumn& column : columns) {
    fixed += column.width;
    // The weight of a column with a fixed width is ignored here, just as the loop below skips it;
    // counting it would leave part of the rest unused.
    weights += column.width > 0 ? 0 : column.weight;
  }
  const int rest = std::max(0, viewport()->width() - fixed);
  int given = 0, weightSoFar = 0;
  for (int i = 0; i < columns.size(); ++i) {
    const TradeListColumn& column = columns[i];
    if (column.width > 0) {
      setColumnWidth(i, column.width);
      continue;
    }
    // Cumulative rounding, so the shares add up to exactly the rest.
    weightSoFar += column.weight;
    // With a rest of 100 and three weights of 1, upTo runs 33, 66, 100 and the widths come out as
    // 33, 33 and 34, where rounding each share by itself would lose a pixel. The test avoids
    // dividing by zero when no column has a weight.
    const int upTo = weights > 0 ? rest * weightSoFar / weights : 0;
    setColumnWidth(i, upTo - given);
    given = upTo;
  }
}
