/*
 * Builds the widgets of an order form once and from then on only fills, shows and hides them.
 * Input runs one way: each control calls the logic, the logic changes its state and reports it,
 * and refresh() copies the state into the widgets without writing back. Text and focus are shared
 * more closely, since the fields and focus links work on the state's own controllers and nodes,
 * which is how the logic's key handling moves the focus here. Which rows exist is settled in
 * build() by the kind of form, so refresh() has to branch in the same way. The rows' gaps are
 * recomputed on each refresh because the rows shown depend on the order kind.
 */
#include "pages/trade/trade_new/order_form_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/tool/app_tool.h"
#include "common/tool/field_money_format.h"
#include "common/tool/filtering_text_input_formatter.h"
#include "common/tool/text_input_formatting.h"
#include "pages/trade/algo/tool/algo_tool.h"
#include "pages/trade/algo/view/select_pop.h"
#include "pages/trade/order_trade/common/anchored_pop.h"
#include "pages/trade/order_trade/common/focus_link.h"
#include "pages/trade/order_trade/common/order_row.h"
#include "pages/trade/order_trade/common/trade_add_button_widget.h"
#include "pages/trade/order_trade/trade_deal/widget/trade_warn_widget.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "pages/trade/trade_new/order_form_logic.h"
#include "pages/trade/trade_new/view/order_drop_row.h"
#include "pages/trade/trade_new/view/trade_num_select.h"
#include "pages/trade/trade_new/view/trade_search_code.h"
#include "pages/trade/trade_new/view/trade_share.h"
#include "pages/trade/trade_new/view/trade_time.h"
#include "platform/plain_text.h"
#include "platform/time_picker.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"
#include "widgets/you_button_page.h"

namespace {

constexpr int kTextSize = 14;
// A figure that needs a rate the house did not give.
const QString kUnknown = QStringLiteral("--");
constexpr int kDropWidth = 200;
constexpr int kConditionWidth = 100;
constexpr int kTriggerWidth = 90;
constexpr int kPriceWidth = 160;
constexpr int kSubmitWidth = 160;
constexpr int kSubmitHeight = 26;
constexpr int kAccountWidth = 200;
// Row gaps picked in refresh(): the more rows a form shows, the smaller the gap. The quick form's
// value also serves as the full form's top margin and as the space around the submit button.
constexpr int kGapAlgorithmic = 10;
constexpr int kGapWithBanner = 20;
constexpr int kGapPlain = 24;
constexpr int kGapQuick = 14;
// Where the form is given less than its full height (a short window), the
// gaps between its rows give way, down to this.
constexpr int kMinGap = 4;
// The pick lists open this far right of and below their control's corner.
const QPoint kPickOffset(100, 26);

// The text is escaped because the labels read HTML: a "<" or "&" in a translation would otherwise
// be taken as markup. Both values go in with one arg() call, so a "%1" within the text is not
// replaced.
QString span(const QString& text, const QColor& color) {
  return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(color.name(), text.toHtmlEscaped());
}

// A gap of `height` that gives way, down to nothing, where the form is short.
QSpacerItem* gap(int height) { return new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Preferred); }

// A text line under the fields. Rich text lets one label hold a caption and a figure in different
// colours, and the left margin is the one the width check in refresh() takes off.
QLabel* line(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(TdFonts::font(kTextSize));
  label->setTextFormat(Qt::RichText);
  label->setContentsMargins(OrderRow::kLeading, 0, 0, 0);
  return label;
}

}  // namespace

// The order matters: refresh() uses the widgets without checks, so build() comes before the watch
// that calls it. The last call fills in the texts, which build() mostly leaves empty.
OrderFormPage::OrderFormPage(OrderFormLogic& logic, QWidget* parent)
    : QWidget(parent), logic_(logic), alive_(&logic) {
  setObjectName(logic.isBuy() ? QStringLiteral("orderFormBuy") : QStringLiteral("orderFormSell"));
  setFocusPolicy(Qt::ClickFocus);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, TradeColorTool().bgColor());
  setPalette(palette);
  // Together with the click focus policy, a click on an empty part of the form gives this node the
  // focus, so that formHasFocus() holds and the keys work.
  FocusLink::link(this, &logic.state().rootFocusNode);
  build();
  logic.watch(this, {}, [this] { refresh(); });
  refresh();
}

// Rows appear in the order they are added, and rows that only some order kinds need are built as
// well, to be hidden by refresh().
void OrderFormPage::build() {
  OrderFormState& s = logic_.state();
  const TradeColorTool colors;

  auto* form = new QWidget;
  form->setObjectName(QStringLiteral("orderFormColumn"));
  column_ = new QVBoxLayout(form);
  column_->setContentsMargins(0, logic_.isQuick() ? 0 : kGapQuick, 0, 0);

  column_->setSpacing(kMinGap);
  warn_ = new TradeWarnPage(form);
  addRow(warn_);

  // The members made in one branch do not exist in the other: the account widgets belong to the
  // quick forms, the kind, window, condition and rival price rows to the full ones. Only
  // priceTypeRow_ is made in both.
  if (logic_.isQuick()) {
    // A read-only field: the label, then the account in a box with the
    // disabled border.
    auto* accountRow = new QWidget(form);
    accountLabel_ = OrderRow::label(colors.leftTextColor(), accountRow);
    account_ = new platform::PlainLabel(accountRow);
    account_->setObjectName(QStringLiteral("orderAccount"));
    account_->setFixedSize(kAccountWidth, OrderDropBox::kHeight);
    account_->setFont(TdFonts::font(kTextSize));
    account_->setStyleSheet(QStringLiteral("QLabel { color: %1; border: 1px solid %2; padding-left: 8px; }")
                                .arg(TdFixedColors::css(colors.fieldColor()), TdFixedColors::css(colors.disableBorderColor())));
    OrderRow::lay(accountRow, {accountLabel_, account_});
    addRow(accountRow);
  } else {
    // The callback reads typeRow_ when the box is clicked, not when it is made, so it may name the
    // member this very statement is still setting.
    typeRow_ = new OrderDropRow(kDropWidth, [this] {
      openPick(typeRow_, logic_.state().typeList, {200, 120}, &OrderFormLogic::selectTradeType);
    }, form);
    typeRow_->setObjectName(QStringLiteral("orderTypeRow"));
    // The box takes the focus on a click, and its node is the one handleKey() returns to in a full
    // form after Enter and after the last shortcut.
    typeRow_->box()->setFocusPolicy(Qt::ClickFocus);
    FocusLink::link(typeRow_->box(), &s.typeFocusNode);
    addRow(typeRow_);
  }

  // The three callbacks cover a search from start to end: an edit hides the code, the hits are
  // kept for Enter, and a pick loads the stock.
  search_ = new SearchCodePopView(
      &s.stockCodeVC, &s.codeFocusNode,
      {.onSelected = [this](const std::shared_ptr<StockInfo>& stock) { logic_.getStockData(stock); },
       .onSearched = [this](const SearchCodePopView::Stocks& hits) { logic_.setSearchList(hits); },
       .onChanged = [this] { logic_.codeAndNameChange(); }},
      form);
  addRow(search_);

  if (!logic_.isQuick()) {
    // The number names the end that was clicked: 0 for the start, otherwise the end, as
    // openTimePicker() and setWindowTime() read it.
    window_ = new TradeTimeSelect([this](int which) { openTimePicker(which); }, form);
    addRow(window_);

    conditionRow_ = new OrderDropRow(kConditionWidth, [this] {
      openPick(conditionRow_, logic_.state().conditionList, {100, 120}, &OrderFormLogic::selectConditionType);
    }, form);
    conditionRow_->setObjectName(QStringLiteral("orderConditionRow"));
    trigger_ = new QLineEdit(conditionRow_);
    trigger_->setObjectName(QStringLiteral("orderTriggerPrice"));
    trigger_->setFixedSize(kTriggerWidth, OrderDropBox::kHeight);
    trigger_->setFont(TdFonts::font(kTextSize));
    trigger_->setAlignment(Qt::AlignCenter);
    trigger_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: 1px solid %1; color: %2; }"
                                           "QLineEdit:focus { border-color: %3; }")
                                .arg(TdFixedColors::css(colors.borderColor()), TdFixedColors::css(colors.fieldColor()),
                                     TdFixedColors::css(TdFixedColors::kFocusedBorder)));
    // The text is held in the state, where configureStockInfo() writes the last price and ticket()
    // reads it; this field is bound to it and keeps no value of its own.
    s.triggerPriceVC.bind(trigger_);
    FocusLink::link(trigger_, &s.triggerFocusNode);
    connect(&s.triggerPriceVC, &platform::TextController::edited, this, [this] { logic_.triggerPriceChanged(); });
    // Part of the condition row, so the trigger price is shown and hidden with it.
    conditionRow_->addTrailing(trigger_, 10);
    addRow(conditionRow_);

    priceTypeRow_ = new OrderDropRow(kDropWidth, [this] {
      openPick(priceTypeRow_, logic_.state().priceList, {200, 60}, &OrderFormLogic::selectPriceType);
    }, form);
    priceTypeRow_->setObjectName(QStringLiteral("orderPriceTypeRow"));
    addRow(priceTypeRow_);

    marketRow_ = new OrderDropRow(kDropWidth, [this] {
      openPick(marketRow_, logic_.state().marketList, {200, 60}, &OrderFormLogic::selectMarketType);
    }, form);
    marketRow_->setObjectName(QStringLiteral("orderMarketRow"));
    addRow(marketRow_);
  } else {
    // The quick forms take a limit price only.
    priceTypeRow_ = new OrderDropRow(kDropWidth, {}, form);
    priceTypeRow_->setObjectName(QStringLiteral("orderPriceTypeRow"));
    // With one price type there is nothing to pick, so the box gets neither a callback nor a
    // click.
    priceTypeRow_->box()->setClickable(false);
    addRow(priceTypeRow_);
  }

  // Field and currency share a row widget, so that one setVisible() hides both when the order
  // takes a rival price.
  priceRow_ = new QWidget(form);
  auto* priceLine = new QHBoxLayout(priceRow_);
  priceLine->setContentsMargins(0, 0, 0, 0);
  priceLine->setSpacing(6);
  // The digits given here are those before a stock is known; refresh() passes on the stock's own
  // through setDigits().
  price_ = new AddSubButtonPage(&s.tradePriceVC, &s.priceFocusNode,
                                {.labelColor = colors.leftTextColor(),
                                 .textColor = colors.fieldColor(),
                                 .hintColor = colors.hitStringColor(),
                                 .borderColor = colors.borderColor(),
                                 .digits = s.digitInt,
                                 .fieldWidth = kPriceWidth,
                                 .onChanged = [this](const QString&) { logic_.priceChanged(); },
                                 .onStep = [this](bool up) { logic_.pricePlusOrReduce(up); }},
                                priceRow_);
  price_->setObjectName(QStringLiteral("orderPrice"));
  currency_ = new platform::PlainLabel(priceRow_);
  currency_->setFont(TdFonts::font(kTextSize));
  currency_->setStyleSheet(QStringLiteral("color: %1;").arg(TdFixedColors::css(colors.fieldColor())));
  priceLine->addWidget(price_);
  priceLine->addWidget(currency_);
  priceLine->addStretch(1);
  addRow(priceRow_);

  // No digits after the point: quantities are whole numbers. The new text is handed to the logic,
  // which writes it back formatted, whereas the price field only reports that it changed.
  num_ = new AddSubButtonPage(&s.tradeNumVC, &s.numFocusNode,
                              {.labelColor = colors.leftTextColor(),
                               .textColor = colors.fieldColor(),
                               .hintColor = colors.hitStringColor(),
                               .borderColor = colors.borderColor(),
                               .digits = 0,
                               .onChanged = [this](const QString& text) { logic_.numberChange(text); },
                               .onStep = [this](bool up) { logic_.numberPlusOrReduce(up); }},
                              form);
  num_->setObjectName(QStringLiteral("orderNum"));
  addRow(num_);

  maximum_ = line("orderMaximum", form);
  addRow(maximum_);

  std::array<platform::FocusNode*, TradeQuickNumPage::kChoices> parts{};
  // The shortcuts are given the state's own nodes, by address, so switchPartIndex() can focus a
  // button without knowing the widgets.
  for (int i = 0; i < TradeQuickNumPage::kChoices; ++i) parts[i] = &s.partFocusNodes[i];
  shortcuts_ = new TradeQuickNumPage(parts, [this](int index) { logic_.switchPartIndex(index); }, form);
  addRow(shortcuts_);

  // One line, or two where the margin and its ratio do not fit one (in
  // English): broken by the form rather than wrapped, so that the form's
  // least height is known before its width.
  amount_ = line("orderAmount", form);
  addRow(amount_);
  // Takes the height left over, which keeps the rows together at the top of a tall form.
  column_->addStretch(1);

  submit_ = new YouButtonPage({.onPressed = [this] { logic_.submit(); },
                               .background = logic_.sideColor(),
                               .width = kSubmitWidth,
                               .height = kSubmitHeight,
                               .radius = 3,
                               .fontSize = kTextSize,
                               .textColor = TdFixedColors::textOnDark()});
  submit_->setObjectName(QStringLiteral("orderSubmit"));
  // A click on the button must not take the focus: the form would otherwise lose it, and with it
  // the Tab and Enter handling that depends on formHasFocus().
  submit_->setFocusPolicy(Qt::NoFocus);

  auto* left = new QWidget(this);
  // The width is fixed, and refresh() counts on it when it decides whether the amount line fits on
  // one line.
  left->setFixedWidth(kFormWidth);
  auto* leftColumn = new QVBoxLayout(left);
  // The button keeps kMinGap from the rows and the bottom at least.
  leftColumn->setContentsMargins(0, 0, 0, kMinGap);
  leftColumn->setSpacing(kMinGap);
  leftColumn->addWidget(form, 1);
  leftColumn->addSpacerItem(gap(kGapQuick - kMinGap));
  leftColumn->addWidget(submit_, 0, Qt::AlignHCenter);
  // Under the button 10 of spacer and 4 of margin make 14; in a short window the spacer shrinks
  // and the margin stays.
  leftColumn->addSpacerItem(gap(kGapQuick - kMinGap));

  auto* separator = new QWidget(this);
  separator->setFixedWidth(1);
  separator->setAutoFillBackground(true);
  QPalette separatorPalette = separator->palette();
  separatorPalette.setColor(QPalette::Window, colors.topBgColor());
  separator->setPalette(separatorPalette);

  // A tap on a level of the book hands its price text to the logic, which puts it in the price
  // field as it stands.
  book_ = new TradeSharesView([this](const QString& price) { logic_.priceTapped(price); }, this);
  book_->setFixedWidth(logic_.isQuick() ? kQuickBookWidth : kBookWidth);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(left);
  row->addWidget(separator);
  row->addWidget(book_, 0, Qt::AlignTop);
}

// Runs after every update(), pushed quotes included, so it sets everything from the state without
// asking what changed. Texts are translated here and not in build(), which is why a language
// change needs no more than another call.
void OrderFormPage::refresh() {
  const OrderFormState& s = logic_.state();
  const TradeColorTool colors;
  const bool buy = logic_.isBuy();
  const bool algorithmic = s.isAlgorithmic();
  const StockInfo* stock = s.stockInfo.get();

  if (logic_.isQuick()) {
    accountLabel_->setText(translate(QStringLiteral("交易账号")));
    account_->setText(translate(QStringLiteral("证券")) + QLatin1Char(' ') + s.accountNo);
    priceTypeRow_->setTexts(translate(QStringLiteral("价格类型")), translate(QStringLiteral("限价")));
  } else {
    typeRow_->setTexts(translate(QStringLiteral("委托类别")), translate(s.typeList.value(s.typeIndex)));
    // Without algorithmic trading the kind cannot be changed; algorithmSwitch() has already put it
    // back to the first entry.
    typeRow_->box()->setClickable(s.algorithmOn);
    window_->setVisible(algorithmic);
    window_->setTexts(translate(QStringLiteral("起止时间")), AlgoTool::formatTime(s.startTime),
                      AlgoTool::formatTime(s.endTime));
    // Entry 3 of the kinds is the trigger order, the one kind that needs a condition and a trigger
    // price.
    conditionRow_->setVisible(s.typeIndex == 3);
    conditionRow_->setTexts(translate(QStringLiteral("触发条件")), translate(s.conditionList.value(s.conditionIndex)));
    trigger_->setPlaceholderText(translate(QStringLiteral("触发价")));
    priceTypeRow_->setVisible(algorithmic);
    priceTypeRow_->setTexts(translate(QStringLiteral("价格类型")), translate(s.priceList.value(s.priceIndex)));
    // A trigger order keeps the limit price.
    priceTypeRow_->box()->setClickable(s.typeIndex != 3);
    // The same test as in the Tab chain, which skips the price field when its row is hidden here.
    // The two have to be changed together.
    const bool rival = algorithmic && s.priceIndex == 1;
    marketRow_->setVisible(rival);
    marketRow_->setTexts(translate(QStringLiteral("交易价格")), translate(s.marketList.value(s.marketIndex)));
    priceRow_->setVisible(!rival);
  }
  warn_->setWarn(s.isWarn);
  // Comes after the banner and the rows are shown or hidden, since spaceRows() looks at which rows
  // are hidden. The order kind outranks the banner: an algorithmic order with a warning gets 10,
  // not 20.
  spaceRows(logic_.isQuick() ? kGapQuick : algorithmic ? kGapAlgorithmic : s.isWarn ? kGapWithBanner : kGapPlain);
  // Without a stock the code is empty; showCode alone does not decide what is seen.
  search_->setCode(stock ? stock->code : QString(), s.showCode);
  price_->setTexts(translate(QStringLiteral("交易价格")), translate(buy ? QStringLiteral("买入价") : QStringLiteral("卖出价")));
  price_->setDigits(s.digitInt);
  currency_->setText(s.currency);
  num_->setTexts(translate(QStringLiteral("交易数量")), translate(buy ? QStringLiteral("买入量") : QStringLiteral("卖出量")));

  const QColor accent = TdFixedColors::accent();
  const QColor gold = TdFixedColors::of(TdFixedColors::kPriceGold);
  if (buy) {
    // An unknown maximum shows as "--" and is not the same as 0, which says that nothing can be
    // bought.
    maximum_->setText(span(translate(QStringLiteral("可买股数")), colors.leftTextColor()) +
                      span(s.canBuyCount ? AppTool::formatMoney(*s.canBuyCount) : kUnknown, accent));
    const QString margin = translate(QStringLiteral("保证金占用"));
    const QString marginText =
        (s.marginAmount ? AppTool::formatMoney(*s.marginAmount, 2) : kUnknown) + QStringLiteral(" HKD");
    const QString ratio = translate(QStringLiteral("保证金比例"));
    const QString ratioText = logic_.marginRatioText();
    // The width is measured on plain text in the label's own font, as the tags of the rich text
    // would be counted too. Four blanks stand in for the four non-breaking spaces used below.
    const int oneLine = amount_->fontMetrics().horizontalAdvance(margin + marginText + QStringLiteral("    ") + ratio +
                                                                 ratioText);
    // The label's left margin is not available to the text, so it is taken off the form's width.
    const bool fits = oneLine <= kFormWidth - OrderRow::kLeading;
    amount_->setText(span(margin, colors.leftTextColor()) + span(marginText, gold) +
                     (fits ? QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") : QStringLiteral("<br>")) +
                     span(ratio, colors.leftTextColor()) + span(ratioText, gold));
  } else {
    QString sellable = span(AppTool::formatMoney(s.availableCount), accent);
    // The lending part is named only for a user who may sell short (rqstate 1) and only when there
    // is some; the total before it stays the whole sellable quantity.
    const bool lending = s.dbUser && s.dbUser->rqstate.value_or(0) == 1 && s.lendingCount != 0;
    if (lending) {
      sellable += span(QStringLiteral(" (") + translate(QStringLiteral("融券")) + QStringLiteral(": ") +
                           AppTool::formatMoney(s.lendingCount) + QLatin1Char(')'),
                       accent);
    }
    maximum_->setText(span(translate(QStringLiteral("可卖股数")), colors.leftTextColor()) + sellable);
    // The estimate uses the stock's price digits, whereas a buy's margin has two. With no rate it
    // shows "--" before the currency.
    amount_->setText(span(translate(QStringLiteral("预估总金额")), colors.leftTextColor()) +
                     span((s.estimateAmount ? AppTool::formatMoney(*s.estimateAmount, s.digitInt) : kUnknown) +
                              QStringLiteral("  HKD"),
                          gold));
  }
  // A partIndex of -1, set by new rules and by cleanData(), marks no shortcut.
  shortcuts_->setSelectedIndex(s.partIndex);
  submit_->setTitle(translate(buy ? QStringLiteral("买入") : QStringLiteral("卖出")));

  TradeSharesView::Quote quote;
  // With no stock the quote stays default-made, which replaces whatever the book showed before.
  if (stock) {
    quote = {stock->askPrices, stock->askQtys, stock->bidPrices, stock->bidQtys, stock->preClosePrice,
             stock->limitUpPrice, stock->limitDownPrice, true};
  }
  book_->setQuote(std::move(quote), s.digitInt);
}

// Each row gets a spacer of its own, of no height until spaceRows() sets it. Rows have to be added
// through here: one put straight into the column would get no gap and would not count as the last
// row.
void OrderFormPage::addRow(QWidget* row) {
  column_->addWidget(row);
  auto* under = gap(0);
  column_->addSpacerItem(under);
  rows_.append({row, under});
}

void OrderFormPage::spaceRows(int rowGap) {
  // Every row shown keeps kMinGap (the column's spacing) from the next; the
  // rest of its gap gives way first where the form is short. The last row
  // shown has none under it.
  // Each refresh (a pushed quote's too) asks; only a change lays the rows
  // out again.
  QSpacerItem* last = nullptr;
  // Finds the spacer under the last row shown. isHidden() is asked and not isVisible(), because
  // the first refresh runs in the constructor, when the form is not on screen and isVisible()
  // would be false for every row.
  for (const auto& [row, under] : rows_) {
    if (!row->isHidden()) last = under;
  }
  bool changed = false;
  for (const auto& [row, under] : rows_) {
    // The column's own spacing is taken off: for a gap of 24 the spacer gets 20 and the spacing
    // gives the other 4. A hidden row's spacer gets 0, so no empty space is left where it was.
    const int height = row->isHidden() || under == last ? 0 : rowGap - kMinGap;
    if (under->sizeHint().height() == height) continue;
    under->changeSize(0, height, QSizePolicy::Minimum, QSizePolicy::Preferred);
    changed = true;
  }
  // changeSize() alone does not make the layout work out its sizes again, so it has to be told.
  if (changed) column_->invalidate();
}

// Opens a pick list under a row and passes the position picked to `select`. That position becomes
// an index in the state, so `keys` has to be the very list the index is later looked up in.
void OrderFormPage::openPick(OrderDropRow* row, const QStringList& keys, QSize size,
                             void (OrderFormLogic::*select)(int)) {
  auto* list = new AlgoSelectPop(keys, [this, select](int index) {
    // The pop-up holds this very callback: what the pick needs is taken
    // before the pop-up is let go.
    OrderFormLogic& logic = logic_;
    const auto pick = select;
    AnchoredPop::dismiss();
    (logic.*pick)(index);
  });
  AnchoredPop::show(row, list, size, kPickOffset);
}

void OrderFormPage::openTimePicker(int which) {
  const OrderFormState& s = logic_.state();
  // The picker starts at the end of the window being changed, and only the time of day is used;
  // setWindowTime() puts the date back.
  const QTime initial = AlgoTool::parse(which == 0 ? s.startTime : s.endTime).time();
  // The callback holds the logic weakly and does not hold the page: the picker may still be open
  // when the form is gone, and a time picked then is dropped.
  platform::TimePicker::open(initial, TdFixedColors::accent(),
                             [logic = QPointer(&logic_), which](const QTime& time) {
                               if (logic) logic->setWindowTime(which, time);
                             });
}

// Returning true tells Qt that the focus change is dealt with, so its own Tab order does not move
// the focus as well.
bool OrderFormPage::focusNextPrevChild(bool) {
  // Tab belongs to the form's own chain (the controller's key handler).
  return true;
}

void OrderFormPage::changeEvent(QEvent* event) {
  // This event comes from Qt and not from the controller, so it may arrive when the controller no
  // longer exists; refresh() would then read a state that is gone.
  if (event->type() == QEvent::LanguageChange && alive_) refresh();
  QWidget::changeEvent(event);
}
