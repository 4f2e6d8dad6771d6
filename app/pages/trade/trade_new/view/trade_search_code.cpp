/*
 * Turns typing into a stock search with a card of hits, and a pick into a call to the form. An
 * edit runs edited(): the form hears of the change, search() finds the hits, the form gets them,
 * then the card does; a chosen row comes back through choose(). Focus events caught by eventFilter
 * reopen the card on its last hits or close it. The card is a window without a parent, so this
 * view has to close it when hidden and delete it at the end.
 */
#include "pages/trade/trade_new/view/trade_search_code.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "common/color/fixed_colors.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/order_trade/common/focus_link.h"
#include "pages/trade/order_trade/common/order_row.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "platform/get.h"
#include "platform/plain_text.h"
#include "platform/text_controller.h"
#include "platform/translations.h"
#include "widgets/stock_suggestion_model.h"
#include "widgets/stock_suggestion_popup.h"
#include "widgets/suggestion_anchor.h"
#include "widgets/td_fonts.h"

namespace {

constexpr int kTextSize = 14;

// The arg() calls depend on their order, as each fills the lowest markers still left: the first
// call takes %1 and %2, the padding %3, the last call %4 and %5.
QString fieldSheet(int rightPadding) {
  const TradeColorTool colors;
  return QStringLiteral(
             "QLineEdit { background: transparent; border: 1px solid %1; border-radius: 0; color: %2;"
             " padding: 0 %3px 0 10px; selection-background-color: %4; }"
             "QLineEdit:focus { border-color: %5; }")
      .arg(TdFixedColors::css(colors.borderColor()), TdFixedColors::css(colors.fieldColor()))
      .arg(rightPadding)
      .arg(TdFixedColors::css(TdFixedColors::kFocusedBorder), TdFixedColors::css(TdFixedColors::kFocusedBorder));
}

}  // namespace

SearchCodePopView::SearchCodePopView(platform::TextController* controller, platform::FocusNode* focusNode,
                                     Actions actions, QWidget* parent)
    : SearchCodePopView(controller, focusNode, std::move(actions), Options{}, parent) {}

SearchCodePopView::SearchCodePopView(platform::TextController* controller, platform::FocusNode* focusNode,
                                     Actions actions, Options options, QWidget* parent)
    : QWidget(parent),
      actions_(std::move(actions)),
      options_(std::move(options)),
      label_(OrderRow::label(TradeColorTool().leftTextColor(), this, options_.leftWidth)),
      edit_(new QLineEdit(this)),
      code_(new platform::PlainLabel(edit_)),
      popup_(new StockSuggestionPopup),
      anchor_(new SuggestionAnchor(popup_, edit_, kPopupGap)) {
  setObjectName(QStringLiteral("searchCodePopView"));
  setFixedHeight(kHeight);
  const TradeColorTool colors;

  label_->setObjectName(QStringLiteral("searchCodeLabel"));

  edit_->setObjectName(QStringLiteral("searchCodeEdit"));
  edit_->setFixedSize(kFieldWidth, kHeight);
  edit_->setFont(TdFonts::font(kTextSize));
  edit_->setContextMenuPolicy(Qt::NoContextMenu);
  QPalette editPalette = edit_->palette();
  editPalette.setColor(QPalette::Text, colors.fieldColor());
  editPalette.setColor(QPalette::PlaceholderText, colors.hitStringColor());
  edit_->setPalette(editPalette);
  edit_->setStyleSheet(fieldSheet(kCodeInset));
  // The field's focus changes reach this view only through the filter.
  edit_->installEventFilter(this);

  code_->setObjectName(QStringLiteral("searchCodeText"));
  code_->setFont(TdFonts::font(kTextSize));
  code_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // With the field 200 wide, the code starts at 200 - 5 - 70 = 125 and ends at 195, 5 px short of
  // the right edge.
  code_->setGeometry(kFieldWidth - kCodeInset - kCodeWidth, 0, kCodeWidth, kHeight);
  // The code lies over the field; clicks on it must pass through to place the cursor there.
  code_->setAttribute(Qt::WA_TransparentForMouseEvents);
  code_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(TdFixedColors::css(colors.fieldColor())));
  code_->hide();

  OrderRow::lay(this, {label_, edit_}, options_.leftMargin);

  if (controller) controller->bind(edit_);
  FocusLink::link(edit_, focusNode);
  // textEdited fires for the user's typing but not for setText, so a form that writes the picked
  // stock's name into the field starts no new search.
  connect(edit_, &QLineEdit::textEdited, this, &SearchCodePopView::edited);
  connect(popup_, &StockSuggestionPopup::chosen, this, &SearchCodePopView::choose);
  retranslate();
}

// No parent deletes the card. If it is already gone, the QPointer yields null and the delete does
// nothing.
SearchCodePopView::~SearchCodePopView() { delete popup_.data(); }

StockSuggestionPopup* SearchCodePopView::popup() const { return popup_.data(); }

// An empty code stays hidden even when `showCode` is true. A code wider than 70 px is cut with an
// ellipsis, and the tooltip carries it in full.
void SearchCodePopView::setCode(const QString& codeText, bool showCode) {
  const bool shown = showCode && !codeText.isEmpty();
  code_->setText(code_->fontMetrics().elidedText(codeText, Qt::ElideRight, kCodeWidth));
  code_->setToolTip(platform::plainToolTip(codeText));
  code_->setVisible(shown);
  // The typed text stops where the code begins.
  edit_->setStyleSheet(fieldSheet(shown ? kCodeInset + kCodeWidth : kCodeInset));
}

SearchCodePopView::Stocks SearchCodePopView::search(const QString& text) {
  if (text.isEmpty()) return {};
  SplashLogic* splash = platform::Get::tryFind<SplashLogic>();
  // Without a registered splash controller there is no stock list, so the search finds nothing.
  if (!splash) return {};
  // Up to date as the splash filed the list; whatever entered the map
  // another way is laid out here, once.
  SplashState& state = splash->state();
  state.stockSearchIndex.cover(state.stockListMaps);
  return state.stockSearchIndex.suggestions(text).toList();
}

void SearchCodePopView::edited(const QString& text) {
  // Comes before the search and also for an emptied field, so the form hears of the edit before it
  // gets any hits.
  if (actions_.onChanged) actions_.onChanged();
  if (!popup_) return;
  if (text.isEmpty()) {
    // The form keeps the hits of its last search.
    popup_->setStocks(StockMatches());
    popup_->close();
    return;
  }
  const Stocks hits = search(text);
  if (actions_.onSearched) actions_.onSearched(hits);
  popup_->setStocks(hits);
  // The card gets its new hits either way, but opens only while the field has the focus.
  if (edit_->hasFocus()) openPopup();
}

void SearchCodePopView::choose(const std::shared_ptr<StockInfo>& stock) {
  // The card closes before the form hears of the pick, so whatever the form does next happens with
  // the list out of the way.
  if (popup_) popup_->close();
  if (stock && actions_.onSelected) actions_.onSelected(stock);
}

void SearchCodePopView::openPopup() {
  if (!popup_ || edit_->text().isEmpty()) return;
  anchor_->place();
  // Called for its effect alone: a press from before this opening must not count in the focus-out
  // check, or it would keep the card open.
  popup_->takePressMark();
  popup_->open();
}

namespace {

// The field gets the focus back when the list's own window closes on a pick
// (the dialog's window is activated again): that must not open the list
// again over the chosen stock, and eat the next Tab closing it. Any other
// way into the field (a click, Tab, the keyboard chain) opens it.
bool enteredByUser(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

// Only watches: the event goes on to the base class, so the field still handles its own focus
// changes.
bool SearchCodePopView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_) {
    // Coming back to a field with text and rows left in the card shows those rows without a new
    // search.
    if (event->type() == QEvent::FocusIn && enteredByUser(static_cast<QFocusEvent*>(event)->reason()) &&
        !edit_->text().isEmpty() && popup_ && popup_->model()->rowCount() > 0) {
      openPopup();
    } else if (event->type() == QEvent::FocusOut) {
      // A click on the card takes the focus before the card hears the press:
      // decide once the press has been delivered.
      QTimer::singleShot(0, this, [this] {
        // By the time this runs the field may have the focus again or the card may be closed or
        // gone, so all three are checked anew. The timer is tied to this view and does not fire
        // once it is destroyed.
        if (!popup_ || edit_->hasFocus() || !popup_->isOpen()) return;
        // A press on the card leaves a mark and keeps it open, so that the click can still choose
        // a row; without one the focus went elsewhere and the card closes.
        if (!popup_->takePressMark()) popup_->close();
      });
    }
  }
  return QWidget::eventFilter(watched, event);
}

void SearchCodePopView::hideEvent(QHideEvent* event) {
  // Hiding this view does not hide a separate window, so the card would be left on screen alone.
  if (popup_) popup_->close();
  QWidget::hideEvent(event);
}

void SearchCodePopView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

// Also called at the end of the constructor, which sets neither text itself.
void SearchCodePopView::retranslate() {
  label_->setText(translate(options_.leftKey.isEmpty() ? QStringLiteral("名称/代码") : options_.leftKey));
  edit_->setPlaceholderText(translate(QStringLiteral("代码/名称/名称首字母")));
}
