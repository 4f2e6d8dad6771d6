/*
 * Ties a model, a list view and a delegate into one card. setStocks() refills the model and picks
 * between the list and the empty text, while open() and close() control the card's height and
 * visibility. A click and chooseCurrent() both end in chosen(), which carries a stock taken from
 * the model. setStocks() does not open the card; that takes a separate call to open().
 */
#include "widgets/stock_suggestion_popup.h"

#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "platform/translations.h"
#include "widgets/stock_suggestion_delegate.h"
#include "widgets/stock_suggestion_model.h"
#include "widgets/stock_suggestion_shadow.h"
#include "widgets/td_fonts.h"

StockSuggestionPopup::StockSuggestionPopup(QWidget* parent)
    : QWidget(parent),
      model_(new StockSuggestionModel(this)),
      list_(new QListView(this)),
      empty_(new QLabel(this)),
      opening_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("stockSuggestionPopup"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_StyledBackground, false);
  // An explicit hide keeps the card hidden when its parent is shown; otherwise Qt would show it
  // along with the parent.
  hide();

  setGraphicsEffect(
      new StockSuggestionShadow(TdFixedColors::of(TdFixedColors::kPopupShadow), kShadowBlur, kShadowOffset, kRadius, this));

  list_->setObjectName(QStringLiteral("stockSuggestionList"));
  list_->setModel(model_);
  list_->setItemDelegate(new StockSuggestionDelegate(list_));
  // Every row is 30 px: the view lays out and scrolls a list of any length
  // without asking each row for its size.
  list_->setUniformItemSizes(true);
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->verticalScrollBar()->setSingleStep(StockSuggestionDelegate::kRowHeight);
  list_->setMouseTracking(true);
  list_->viewport()->setAttribute(Qt::WA_Hover);
  // A slim bar that only shows its handle, in the card's own tones.
  list_->setStyleSheet(
      QStringLiteral(
          "QListView { background: transparent; border: none; }"
          "QScrollBar:vertical { background: transparent; width: 6px; margin: 2px 0 2px 0; }"
          "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 24px; }"
          "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
          "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
          .arg(TdFixedColors::css(TdFixedColors::kPopupScrollHandle)));
  list_->viewport()->setAutoFillBackground(false);
  // Mouse events over the rows go to the list's viewport, not to the list itself, so the filter
  // has to sit there.
  list_->viewport()->installEventFilter(this);
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (auto stock = model_->stockAt(index.row())) emit chosen(stock);
  });

  empty_->setObjectName(QStringLiteral("stockSuggestionEmpty"));
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setFont(TdFonts::font(14));
  QPalette palette = empty_->palette();
  palette.setColor(QPalette::WindowText, TdColorConfig().COLOR_67737D_ADB5BE);
  empty_->setPalette(palette);
  empty_->setText(translate(QStringLiteral("未能找到结果")));
  empty_->installEventFilter(this);

  // Both fill the card; the text stays centred in the full 278 px even
  // while the card grows.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(list_);
  column->addWidget(empty_);
  list_->setMinimumHeight(0);
  empty_->setMinimumHeight(0);
  setFixedHeight(kHeight);

  opening_->setDuration(kOpenMs);
  opening_->setEasingCurve(QEasingCurve::OutCubic);
  // The height is fixed at every step of the animation, so a layout around the card cannot stretch
  // or shrink it.
  connect(opening_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { setFixedHeight(value.toInt()); });
  showRowsOrEmpty();
}

void StockSuggestionPopup::setStocks(StockMatches stocks) {
  model_->setStocks(std::move(stocks));
  // The view lays out the shown rows once per list; done before a row
  // becomes current, it has no kept index to look each row up against.
  list_->doItemsLayout();
  // An empty list gets no current row, so currentStock() then returns null and chooseCurrent()
  // emits nothing.
  if (model_->rowCount() > 0) list_->setCurrentIndex(model_->index(0));
  list_->scrollToTop();
  showRowsOrEmpty();
}

void StockSuggestionPopup::showRowsOrEmpty() {
  const bool none = model_->rowCount() == 0;
  empty_->setVisible(none);
  list_->setVisible(!none);
}

void StockSuggestionPopup::open() {
  // Raised before the visibility test, so a card that is already open also comes back above its
  // siblings.
  raise();
  // A card still growing is left to finish; a call on each key typed does not start the animation
  // over.
  if (isVisible()) return;
  opening_->stop();
  // Set before show(), or the card could appear at its full height before the animation's first
  // step.
  setFixedHeight(0);
  show();
  opening_->setStartValue(0);
  opening_->setEndValue(kHeight);
  opening_->start();
}

void StockSuggestionPopup::close() {
  // Stopped first, so no later animation step overwrites the full height set here.
  opening_->stop();
  setFixedHeight(kHeight);
  hide();
}

void StockSuggestionPopup::moveCurrent(int delta) {
  if (model_->rowCount() == 0) return;
  // With no current row the count starts from -1, so a step of 1 lands on row 0.
  const int current = list_->currentIndex().isValid() ? list_->currentIndex().row() : -1;
  // Stepping past the rows shown so far shows the next ones.
  while (current + delta >= model_->rowCount() && model_->canFetchMore(QModelIndex())) model_->fetchMore(QModelIndex());
  // Neither end wraps. With 600 matches, 256 shown and row 255 current, a step of 1 fetches up to
  // 512 rows and lands on 256; from row 599 it stays on 599.
  const int next = qBound(0, current + delta, model_->rowCount() - 1);
  list_->setCurrentIndex(model_->index(next));
  list_->scrollTo(model_->index(next));
}

std::shared_ptr<StockInfo> StockSuggestionPopup::currentStock() const {
  const QModelIndex current = list_->currentIndex();
  return current.isValid() ? model_->stockAt(current.row()) : nullptr;
}

void StockSuggestionPopup::chooseCurrent() {
  if (auto stock = currentStock()) emit chosen(stock);
}

// Reads and clears in one step, so each press is reported once, and several presses between two
// calls count as one.
bool StockSuggestionPopup::takePressMark() { return std::exchange(pressMark_, false); }

bool StockSuggestionPopup::eventFilter(QObject* watched, QEvent* event) {
  // Only notes the press. The event still reaches the list, which needs it to emit clicked().
  if (event->type() == QEvent::MouseButtonPress) pressMark_ = true;
  return QWidget::eventFilter(watched, event);
}

void StockSuggestionPopup::changeEvent(QEvent* event) {
  // The market labels are looked up as the rows are painted.
  if (event->type() == QEvent::LanguageChange) {
    empty_->setText(translate(QStringLiteral("未能找到结果")));
    // A repaint is enough here: the delegate asks the model for each label again, and the rows
    // themselves have not changed.
    list_->viewport()->update();
  }
  QWidget::changeEvent(event);
}

void StockSuggestionPopup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  // Uses the current rect, so the corners stay rounded at every height of the opening animation.
  card.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  painter.fillPath(card, TdColorConfig().COLOR_2A2E34_F7F9FB);
}
