#include "pages/stock/widget/stock_detail_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "common/tool/td_utils.h"
#include "pages/stock/stock_chart_feed.h"
#include "pages/stock/widget/stock_quote_style.h"
#include "platform/translations.h"
#include "utils/common/local_clock.h"
#include "widgets/td_fonts.h"
#include "widgets/text_line_cache.h"

namespace {

// The rows, drawn straight from the model: the base view sets up a full
// style option and asks the style and the model's variants for every cell.
// Every newer tick moves the rows shown one place down, so each frame draws
// the same texts as the one before, a row lower: a cache keeps each text
// laid out, and over the table's ground, as a picture once it is drawn
// again. The rows keep the header's 10 px inner space at both ends, and the
// text the item view's own margin inside it.
class TickTable : public QTableView {
 public:
  TickTable(const QFont& font, const QColor& ground, QWidget* parent)
      : QTableView(parent), texts_(font), ground_(ground.rgba()) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    const auto* ticks = qobject_cast<const StockDetailModel*>(model());
    const int rows = ticks ? ticks->rowCount() : 0;
    if (rows == 0) return;
    // The viewport fills its ground itself (its palette's base) beneath.
    const QRegion& region = event->region();
    const QRect bounds = region.boundingRect();
    const int first = std::max(rowAt(bounds.top()), 0);
    int last = rowAt(bounds.bottom());
    if (last < 0) last = rows - 1;
    QPainter painter(viewport());
    painter.setFont(texts_.font());
    for (int row = first; row <= last && ticks->holds(row); ++row) {
      const int y = rowViewportPosition(row), height = rowHeight(row);
      for (int column = 0; column < StockDetailModel::kColumnCount; ++column) {
        const QRect cell(columnViewportPosition(column), y, columnWidth(column), height);
        if (cell.width() <= 0 || !region.intersects(cell)) continue;
        const QString& text = ticks->textOf(row, column);
        if (text.isEmpty()) continue;
        const QRect box = cell.adjusted(kPadding + kTextMargin, 0, -kPadding - kTextMargin, 0);
        texts_.drawOnGround(painter, box, text, StockDetailModel::alignmentOf(column), ticks->colorOf(row, column),
                            {cell, ground_, 0});
      }
    }
  }

 private:
  static constexpr int kPadding = 10;
  static constexpr int kTextMargin = 3;
  TextLineCache texts_;
  QRgb ground_;
};

}  // namespace

StockDetailModel::StockDetailModel(const QList<StockDetailInfo>& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows) {}

void StockDetailModel::reload(double preClose, int decimals) {
  beginResetModel();
  preClose_ = preClose;
  decimals_ = decimals;
  shown_ = static_cast<int>(rows_.size());
  text_ = TdColorConfig().COLOR_EEEEEE_222222;
  texts_.clear();
  texts_.resize(std::size_t(shown_));
  endResetModel();
}

bool StockDetailModel::prepend(int count) {
  const int now = static_cast<int>(rows_.size());
  // The rows shown before that the list still holds, now below the new ones.
  const int kept = now - count;
  if (count < 0 || kept < 0 || kept > shown_) return false;
  if (count == 0) return now == shown_;
  text_ = TdColorConfig().COLOR_EEEEEE_222222;
  // Every row shows another tick than before, the old ones one place
  // further down: the rows the view has read again, and the list's new
  // length as rows added or taken at its end. A view that lays out its
  // rows again only when their number changes (a full list keeps it) then
  // just paints them.
  const int before = shown_;
  texts_.insert(texts_.begin(), std::size_t(count), RowTexts{});
  texts_.resize(std::size_t(now));
  if (now > shown_) {
    beginInsertRows({}, shown_, now - 1);
    shown_ = now;
    endInsertRows();
  } else if (now < shown_) {
    beginRemoveRows({}, now, shown_ - 1);
    shown_ = now;
    endRemoveRows();
  }
  if (const int changed = std::min(before, now); changed > 0)
    emit dataChanged(index(0, 0), index(changed - 1, kColumnCount - 1));
  return true;
}

int StockDetailModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

int StockDetailModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant StockDetailModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !holds(index.row())) return {};
  switch (role) {
    case Qt::DisplayRole: return textOf(index.row(), index.column());
    case Qt::ForegroundRole: return QColor::fromRgba(colorOf(index.row(), index.column()));
    case Qt::TextAlignmentRole: return QVariant::fromValue(alignmentOf(index.column()));
    default: return {};
  }
}

QRgb StockDetailModel::colorOf(int row, int column) const {
  if (column == kPrice) return stock_quote_style::priceColor(rows_[row].lastPrice, preClose_).rgba();
  return text_.rgba();
}

const QString& StockDetailModel::textOf(int row, int column) const {
  const StockDetailInfo& tick = rows_[row];
  RowTexts& written = texts_[std::size_t(row)];
  const StockDetailInfo& was = written.tick;
  if (was.time != tick.time || was.lastQty != tick.lastQty || was.lastPrice != tick.lastPrice) written = {tick, {}};
  QString& text = written.texts[column];
  if (!text.isNull()) return text;
  switch (column) {
    case kTime: {
      const std::optional<qint64> at = StockChartFeed::quoteTimeOf(tick.time);
      if (!at) {
        text = tick.time;
        break;
      }
      // Written digit by digit: every tick brings a new time.
      const LocalClock::Fields f = LocalClock::fieldsOf(*at);
      text = QString(8, u':');
      QChar* out = text.data();
      for (const int part : {f.hour, f.minute, f.second}) {
        out[0] = QChar(u'0' + part / 10);
        out[1] = QChar(u'0' + part % 10);
        out += 3;
      }
      break;
    }
    case kPrice:
      text = stock_quote_style::price(tick.lastPrice, decimals_);
      break;
    default:
      text = TdUtils::bigNumChangeNoZero(tick.lastQty);
      break;
  }
  // An empty text is written as empty, not as not yet written.
  if (text.isNull()) text = QLatin1String("");
  return text;
}

QVariant StockDetailModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) {
    static const char* const kTitles[] = {"明细", "价位", "现手"};
    return translate(QString::fromUtf8(kTitles[section]));
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignmentOf(section));
  if (role == Qt::ForegroundRole) return TdColorConfig().COLOR_8D9CAC_666666;
  return {};
}

TdStockDetailView::TdStockDetailView(const QList<StockDetailInfo>& rows, QWidget* parent)
    : QWidget(parent),
      model_(new StockDetailModel(rows, this)),
      table_(new TickTable(TdFonts::font(12), TdColorConfig().COLOR_1E1F22_FFFFFF, this)) {
  setFixedWidth(kWidth);
  const TdColorConfig colors;
  table_->setObjectName(QStringLiteral("stockDetailTable"));
  table_->setModel(model_);
  table_->setShowGrid(false);
  table_->setFrameShape(QFrame::NoFrame);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->setFont(TdFonts::font(12));
  // The columns share the whole width; the wheel scrolls the rows.
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  table_->horizontalHeader()->setFixedHeight(kHeaderHeight);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->horizontalHeader()->setHighlightSections(false);
  // The rows' ground is the viewport's own solid fill, not a style sheet's
  // background: the viewport is then opaque, and the rows a frame moves do
  // not have the panel and the page painted beneath them first.
  QPalette palette = table_->palette();
  palette.setColor(QPalette::Base, colors.COLOR_1E1F22_FFFFFF);
  table_->setPalette(palette);
  table_->setStyleSheet(QStringLiteral("QHeaderView::section { background: %1; border: none;"
                                       " border-top: 1px solid %2; border-bottom: 1px solid %2; padding: 0 10px; }")
                            .arg(colors.COLOR_1E1F22_FFFFFF.name(), colors.COLOR_292D32_EEF1F3.name()));

  // Over the rows' area, so the header stays while the list is empty.
  empty_ = new QLabel(table_->viewport());
  empty_->setObjectName(QStringLiteral("stockDetailEmpty"));
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setFont(TdFonts::font(12));
  empty_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.COLOR_8D9CAC_666666.name()));
  (new QVBoxLayout(table_->viewport()))->addWidget(empty_);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(table_);
  reload(0, 2);
}

void TdStockDetailView::reload(double preClose, int decimals) {
  empty_->setText(translate(QStringLiteral("暂无明细记录")));
  model_->reload(preClose, decimals);
  // Laid out now rather than in a later turn of the loop, so that a reload
  // is drawn with the rest of its frame instead of in a repaint of its own.
  table_->doItemsLayout();
  rowsLaidOut_ = model_->rowCount();
  empty_->setVisible(model_->rowCount() == 0);
}

void TdStockDetailView::showPrepended(double preClose, int decimals, int count) {
  if (preClose != model_->preClose() || decimals != model_->decimals() || !model_->prepend(count)) {
    reload(preClose, decimals);
    return;
  }
  if (count == 0 || model_->rowCount() == rowsLaidOut_) return;
  // As reload(): drawn with the rest of its frame.
  table_->doItemsLayout();
  rowsLaidOut_ = model_->rowCount();
  empty_->setVisible(model_->rowCount() == 0);
}

bool TdStockDetailView::showsEmptyText() const { return empty_->isVisibleTo(table_->viewport()); }

void TdStockDetailView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Time, price and quantity share the width 5 : 3 : 5.
  const int w = width();
  table_->setColumnWidth(StockDetailModel::kTime, w * 5 / 13);
  table_->setColumnWidth(StockDetailModel::kPrice, w * 3 / 13);
  table_->setColumnWidth(StockDetailModel::kQuantity, w - w * 5 / 13 - w * 3 / 13);
}
