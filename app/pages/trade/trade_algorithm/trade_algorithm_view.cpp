/*
 * Shows the algorithmic orders in a table under a bar of filter tiles and a refresh button.
 * Presses on the tiles, the button, the rows and the underlined actions go to the shared
 * controller, and its updates come back through rebuild(), which rereads the model and lays the
 * columns again. Painting and hit-testing both take the actions' places from actionRects(), so
 * what is drawn and what can be pressed agree. Column widths depend on the viewport and on the
 * translated action texts, so layColumns() also runs on resize, on show and on a language change.
 */
#include "pages/trade/trade_algorithm/trade_algorithm_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "common/color/td_color_config.h"
#include "pages/trade/trade_algorithm/trade_algorithm_logic.h"
#include "widgets/trade_list_view.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/td_fonts.h"
#include "widgets/td_icon_button.h"

namespace {

using Action = TradeAlgorithmModel::Action;

constexpr int kSide = 5;
constexpr int kBottom = 10;
constexpr int kBarHeight = 46;
constexpr int kAllWidth = 95;
constexpr int kKindWidth = 110;
constexpr int kCellPadding = 5;
constexpr int kActionGap = 12;
// The least room between two actions spread over their cell, and between an
// action and the cell's sides: a press meant for one never meets the next.
constexpr int kMinActionGap = 8;
// The status text shrinks to this pixel size at the least; if it is still too wide, it is elided.
constexpr int kSmallestStatus = 11;
constexpr int kTextSize = 14;
constexpr int kScrollMs = 200;

QFont actionFont() {
  QFont font = TdFonts::font(kTextSize);
  font.setUnderline(true);
  return font;
}

// The width the actions' cell needs for an order that offers all four,
// set kMinActionGap apart, padding included.
int actionsWidth() {
  const QFontMetrics metrics(actionFont());
  int total = 0;
  for (Action action : {Action::Details, Action::Orders, Action::Stop, Action::StopAndCancel})
    total += metrics.horizontalAdvance(translate(TradeAlgorithmModel::actionKey(action)));
  // Four actions have five gaps: three between them and one at each side. With texts of 200 px in
  // all the result is 200 + 5 * 8 + 2 * 5 = 250 px; actionRects() then gets a padded cell of 240
  // px, finds 40 px free and sets gaps of exactly 8 px.
  return total + 5 * kMinActionGap + 2 * kCellPadding;
}

// Where each action of a row sits in its cell: centred 12 px apart, or, for
// an order that offers all four, spread evenly over the cell.
QList<QRect> actionRects(const QRect& cell, const QList<Action>& actions) {
  const QFontMetrics metrics(actionFont());
  QList<int> widths;
  int total = 0;
  for (Action action : actions) {
    widths.append(metrics.horizontalAdvance(translate(TradeAlgorithmModel::actionKey(action))));
    total += widths.last();
  }
  const bool spread = actions.size() == 4;
  const int free = cell.width() - total;
  // In a cell narrower than its texts the free room is negative; the gap then stops at 0, so the
  // actions touch but do not overlap.
  const int gap = spread ? std::max(0, free / int(actions.size() + 1)) : kActionGap;
  // Two actions of 30 px in a cell 200 px wide start (200 - 60 - 12) / 2 = 64 px from its left
  // side, and the second starts at 64 + 30 + 12 = 106 px. An empty list passes through here too
  // and gives no rectangles.
  int x = spread ? cell.left() + gap : cell.left() + (cell.width() - total - kActionGap * int(actions.size() - 1)) / 2;
  QList<QRect> rects;
  for (int width : widths) {
    rects.append(QRect(x, cell.top(), width, cell.height()));
    x += width + gap;
  }
  return rects;
}

// Draws the row's cells with their padding and border, and the actions of
// the last column, which it also hits.
class AlgorithmRowDelegate : public QStyledItemDelegate {
 public:
  AlgorithmRowDelegate(TradeAlgorithmLogic& logic, TradeAlgorithmModel& model, QObject* parent)
      : QStyledItemDelegate(parent), logic_(logic), model_(model) {}

  // Paints the whole cell without calling the base class, so the style adds no selection or focus
  // marks. Ground, font, colour and alignment come from the model's roles; the actions column
  // alone is drawn from the row itself.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const TdColorConfig colors;
    painter->save();
    painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
    painter->setPen(QPen(colors.COLOR_292D32_EEF1F3, 0.4));
    // The border is inset by half its 0.4 px pen, which keeps the stroke inside the cell instead
    // of spilling onto its neighbours.
    painter->drawRect(QRectF(option.rect).adjusted(0.2, 0.2, -0.2, -0.2));
    const QRect cell = option.rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
    if (index.column() == TradeAlgorithmModel::Actions) {
      const std::shared_ptr<TradeAlgorithmDetail> row = model_.rowAt(index.row());
      // A row that the model no longer has gives no actions, so only the ground and border are
      // drawn.
      const QList<Action> actions = row ? TradeAlgorithmModel::actionsOf(*row) : QList<Action>();
      const QList<QRect> rects = actionRects(cell, actions);
      painter->setFont(actionFont());
      for (int i = 0; i < actions.size(); ++i) {
        painter->setPen(TradeAlgorithmModel::actionColor(actions[i]));
        painter->drawText(rects[i], Qt::AlignCenter, translate(TradeAlgorithmModel::actionKey(actions[i])));
      }
    } else {
      QFont font = index.data(Qt::FontRole).value<QFont>();
      const QString text = index.data(Qt::DisplayRole).toString();
      // The house's state texts ("Working") are drawn smaller rather than
      // cut where the actions leave their column narrow.
      if (index.column() == TradeAlgorithmModel::Status) {
        // Takes off one pixel at a time until the text fits: a 14 px font goes through at most
        // three steps, to 11 px. The font is a local copy, so other cells keep their size.
        while (font.pixelSize() > kSmallestStatus && QFontMetrics(font).horizontalAdvance(text) > cell.width())
          font.setPixelSize(font.pixelSize() - 1);
      }
      painter->setFont(font);
      painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
      const auto alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
      painter->drawText(cell, int(alignment), painter->fontMetrics().elidedText(text, Qt::ElideRight, cell.width()));
    }
    painter->restore();
  }

  // Acts on the release of the left button over an action and reports it as handled; other events,
  // other columns and the room between actions return false.
  bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    if (event->type() != QEvent::MouseButtonRelease || index.column() != TradeAlgorithmModel::Actions) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const std::shared_ptr<TradeAlgorithmDetail> row = model_.rowAt(index.row());
    if (!row) return false;
    const QList<Action> actions = TradeAlgorithmModel::actionsOf(*row);
    // The padding must be the same as in paint() and actionRect(), or the places pressed would
    // drift from the texts drawn. Each rectangle has the cell's full height, so a press above or
    // below the text still counts.
    const QList<QRect> rects =
        actionRects(option.rect.adjusted(kCellPadding, 0, -kCellPadding, 0), actions);
    for (int i = 0; i < actions.size(); ++i) {
      if (!rects[i].contains(mouse->position().toPoint())) continue;
      run(actions[i], row);
      return true;
    }
    return false;
  }

 private:
  void run(Action action, const std::shared_ptr<TradeAlgorithmDetail>& row) {
    switch (action) {
      case Action::Details: logic_.orderDetailDialog(row); break;
      // An order without a uid is passed on as 0.
      case Action::Orders: TradeAlgorithmLogic::orderSkipAction(int(row->uid.value_or(0))); break;
      case Action::Stop: logic_.orderTerminateDialog(row); break;
      case Action::StopAndCancel: logic_.terminateAndRevocationDialog(row); break;
    }
  }

  TradeAlgorithmLogic& logic_;
  TradeAlgorithmModel& model_;
};

// The title row: each title on the row's ground inside its border, made
// smaller or wrapped to fit its column as the other trade lists' titles.
class AlgorithmTitleRow : public QHeaderView {
 public:
  explicit AlgorithmTitleRow(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionResizeMode(QHeaderView::Fixed);
    setHighlightSections(false);
    // Lets a column become as narrow as layColumns() computes, where the header's default minimum
    // would come from the style.
    setMinimumSectionSize(0);
  }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    const TdColorConfig colors;
    painter->save();
    painter->fillRect(rect, colors.COLOR_1E1F22_FFFFFF);
    painter->setPen(QPen(colors.COLOR_292D32_EEF1F3, 0.4));
    painter->drawRect(QRectF(rect).adjusted(0.2, 0.2, -0.2, -0.2));
    const QString title = model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    const auto alignment = TradeAlgorithmModel::alignmentOf(section);
    const QRect area = rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
    const trade_list::TitleFit fit = trade_list::fitTitle(TdFonts::font(kTextSize), title, area, alignment);
    QFont font = TdFonts::font(kTextSize);
    // Size, flags and text are taken together from the same fit; drawing the bare title with
    // another size or other flags could overflow the column.
    font.setPixelSize(fit.pixelSize);
    painter->setFont(font);
    painter->setPen(model()->headerData(section, Qt::Horizontal, Qt::ForegroundRole).value<QColor>());
    painter->drawText(area, fit.flags, fit.text);
    painter->restore();
  }
};

}  // namespace

// Builds the bar first, then the table, and connects to the controller last, so that rebuild() and
// the filter listener find the widgets they use. The controller comes from the shared registry and
// may already hold rows and a chosen kind.
TradeAlgorithmPage::TradeAlgorithmPage(QWidget* parent)
    : QWidget(parent), logic_(platform::Get::putIfAbsent<TradeAlgorithmLogic>()) {
  setObjectName(QStringLiteral("tradeAlgorithmPage"));
  const TdColorConfig colors;
  TradeAlgorithmState& s = logic_.state();

  auto* bar = new QWidget(this);
  bar->setFixedHeight(kBarHeight);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(0, 0, 10, 0);
  barRow->setSpacing(0);
  const QStringList titles{QStringLiteral("全部"), QStringLiteral("TWAP"), QStringLiteral("VWAP"),
                           QStringLiteral("Trigger")};
  for (int kind = 0; kind < titles.size(); ++kind) {
    // The tile's position is also the value given to the controller, so the order of the titles
    // must match the numbering of algoType: "VWAP", at index 2, selects kind 2. Only the first
    // title is translated, which is why changeEvent() renews that one alone.
    auto* tile = new RadioListTileSuper<int>(
        kind, s.algoType(), [this](int chosen) { logic_.changeOrderListType(chosen); },
        kind == 0 ? translate(titles[kind]) : titles[kind], {.activeColor = TdFixedColors::accent()}, bar);
    tile->setObjectName(QStringLiteral("tradeAlgorithmFilter%1").arg(kind));
    tile->setFixedWidth(kind == 0 ? kAllWidth : kKindWidth);
    tile->setStyleSheet(QStringLiteral("color: %1;").arg(TdFixedColors::css(colors.COLOR_8D9CAC_555555)));
    barRow->addWidget(tile);
    filters_.append(tile);
  }
  barRow->addStretch(1);
  refresh_ = new TdIconButton(s.refreshBtn, [this] { logic_.refreshList(); }, bar);
  refresh_->setObjectName(QStringLiteral("tradeAlgorithmRefresh"));
  barRow->addWidget(refresh_);

  model_ = new TradeAlgorithmModel(logic_, this);
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("tradeAlgorithmTable"));
  table_->setHorizontalHeader(new AlgorithmTitleRow(table_));
  table_->setModel(model_);
  table_->setItemDelegate(new AlgorithmRowDelegate(logic_, *model_, table_));
  table_->setShowGrid(false);
  table_->setFrameShape(QFrame::NoFrame);
  // The view marks no selection itself; the row clicked is handed to the controller, and a cell's
  // ground is whatever the model answers for it.
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll animation depends on this: the bar's value counts pixels here, while scrolling per
  // item would make it count rows.
  table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  table_->setFocusPolicy(Qt::StrongFocus);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  fitTitleRow();
  table_->setStyleSheet(QStringLiteral("QTableView { background: %1; } QHeaderView::section { background: %1; "
                                       "border: 0.4px solid %2; padding: 0 5px; }")
                            .arg(TdFixedColors::css(colors.COLOR_1E1F22_FFFFFF),
                                 TdFixedColors::css(colors.COLOR_292D32_EEF1F3)));
  // The filter sees key presses before the table does, so the arrows can be taken over without
  // subclassing QTableView.
  table_->installEventFilter(this);
  connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
    // The table takes the focus on a click so that the arrow keys can go on from the row clicked.
    table_->setFocus(Qt::MouseFocusReason);
    if (const std::shared_ptr<TradeAlgorithmDetail> row = model_->rowAt(index.row())) logic_.onPositionClick(row);
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kSide, 0, kSide, kBottom);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(table_, 1);

  logic_.watch(this, {}, [this] { rebuild(); });
  s.algoType.listen(this, [this] {
    // Each tile compares its own kind with the group value, so all four are told, whether the kind
    // was changed by a press or by other code.
    for (RadioListTileSuper<int>* tile : filters_) tile->setGroupValue(logic_.state().algoType());
  });
  connect(&logic_, &TradeAlgorithmLogic::scrollToRow, this, [this](int row) {
    QScrollBar* bar = table_->verticalScrollBar();
    auto* animation = new QVariantAnimation(bar);
    animation->setDuration(kScrollMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(bar->value());
    // The rows have one fixed height, so a row's offset is a plain product: row 10 lies at 10 * 32
    // = 320 px. Near the end of the list the target may exceed the bar's maximum; setValue() then
    // stops at that maximum.
    animation->setEndValue(row * kRowHeight);
    connect(animation, &QVariantAnimation::valueChanged, bar, [bar](const QVariant& v) { bar->setValue(v.toInt()); });
    // The animation belongs to the scroll bar and deletes itself once it has run, so neither a
    // finished nor an interrupted one is left for the page to free.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
  });
  // Shows what the controller already holds. The layout has not yet sized the table, so the widths
  // set here are provisional; showEvent() and resizeEvent() set them again.
  rebuild();
}

void TradeAlgorithmPage::rebuild() {
  model_->reload();
  layColumns();
}

QRect TradeAlgorithmPage::actionRect(int row, TradeAlgorithmModel::Action action) const {
  const QModelIndex index = model_->index(row, TradeAlgorithmModel::Actions);
  const std::shared_ptr<TradeAlgorithmDetail> shown = model_->rowAt(row);
  if (!shown) return {};
  const QList<Action> actions = TradeAlgorithmModel::actionsOf(*shown);
  const qsizetype at = actions.indexOf(action);
  // indexOf() gives -1 for an action the row does not offer, which must not reach the list access
  // below.
  if (at < 0) return {};
  return actionRects(table_->visualRect(index).adjusted(kCellPadding, 0, -kCellPadding, 0), actions)[at];
}

void TradeAlgorithmPage::fitTitleRow() {
  const bool chinese = platform::Translations::instance().localeName() == QStringLiteral("zh_CN");
  table_->horizontalHeader()->setFixedHeight(chinese ? kRowHeight : trade_list::kTallTitleHeight);
}

// Fixed columns take their pixels first and the rest is divided by shares. With a viewport of 1000
// px, 100 px fixed and 30 shares of which the actions hold 5, the actions would get 900 * 5 / 30 =
// 150 px. If they need 250, they keep 250, and the other 25 shares divide 650 px, 26 px each.
void TradeAlgorithmPage::layColumns() {
  int fixedWidth = 0;
  int shares = 0;
  for (int c = 0; c < TradeAlgorithmModel::ColumnCount; ++c) {
    if (TradeAlgorithmModel::fixed(c)) {
      fixedWidth += TradeAlgorithmModel::share(c);
    } else {
      shares += TradeAlgorithmModel::share(c);
    }
  }
  int room = std::max(0, table_->viewport()->width() - fixedWidth);
  // The actions keep the width that sets them apart, in any language; the
  // other columns share what is left.
  const int actions = actionsWidth();
  const bool actionsKept = room * TradeAlgorithmModel::share(TradeAlgorithmModel::Actions) / shares < actions;
  if (actionsKept) {
    room = std::max(0, room - actions);
    // The actions leave both the room and the shares; taking them out of only one would make the
    // other columns too wide or too narrow.
    shares -= TradeAlgorithmModel::share(TradeAlgorithmModel::Actions);
  }
  int used = 0;
  for (int c = 0; c < TradeAlgorithmModel::ColumnCount; ++c) {
    // The division rounds down: 100 px over three equal shares gives 33 px each, and the pixel
    // left over goes to the last column, which is the actions'.
    int width = TradeAlgorithmModel::fixed(c)                             ? TradeAlgorithmModel::share(c)
                : actionsKept && c == TradeAlgorithmModel::Actions ? actions
                                                                   : room * TradeAlgorithmModel::share(c) / shares;
    // The last column takes what the rounding left.
    if (c == TradeAlgorithmModel::ColumnCount - 1) width = table_->viewport()->width() - used;
    table_->setColumnWidth(c, width);
    used += width;
  }
}

// Up and Down are consumed, so the table's own key handling does not also move its current cell or
// scroll; other keys go through to it.
bool TradeAlgorithmPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Down) {
      logic_.keyBoardDown();
      return true;
    }
    if (key == Qt::Key_Up) {
      logic_.keyBoardUp();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TradeAlgorithmPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layColumns();
}

void TradeAlgorithmPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The tab takes the arrow keys as soon as it is shown.
  table_->setFocus(Qt::OtherFocusReason);
  layColumns();
}

void TradeAlgorithmPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    filters_.first()->setTitle(translate(QStringLiteral("全部")));
    fitTitleRow();
    // The reload makes the titles and cells be read again in the new language. The columns follow
    // because the translated action texts, and so the width they need, have changed.
    model_->reload();
    layColumns();
  }
  QWidget::changeEvent(event);
}
