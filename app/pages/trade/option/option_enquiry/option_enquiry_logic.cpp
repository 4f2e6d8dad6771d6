/*
 * Runs the enquiry form: it takes a stock, collects the ticked choices, checks and sends the
 * request, and can refill the form from an earlier enquiry. The form's values live in state_, and
 * most handlers change them and then call update(). Every stock pick ends in configureStock(),
 * whether it comes from the search or from the trade screen through clickStock(). A successful
 * send clears the form and then fires an event on the bus.
 */
#include "pages/trade/option/option_enquiry/option_enquiry_logic.h"

#include <QKeyEvent>
#include <QTimer>

#include "common/tool/app_tool.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/option/option_order/option_figures.h"
#include "pages/trade/option/option_order/option_pick_list.h"
#include "pages/trade/trade_screen_pick.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "services/api/trade_option_api.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/session/session.h"
#include "widgets/td_dialog_layer.h"

namespace {
constexpr int kUnfocusDelayMs = 10;
// The stock type quoted in CNY; configureStock() gives every other type HKD.
constexpr int kAShare = 3;
constexpr int kDateListWidth = 155;
constexpr int kDateListLeft = 66;

// Null both when there is no SplashLogic and when its map lacks the code, so callers have to test
// the result.
std::shared_ptr<StockInfo> stockOf(const QString& innerCode) {
  auto* splash = platform::Get::tryFind<SplashLogic>();
  const auto* found = splash ? splash->state().stockListMaps.find(innerCode) : nullptr;
  return found ? *found : nullptr;
}
}  // namespace

void OptionEnquiryLogic::onInit() {
  state_.principalUnit = QStringLiteral("万 CNY");
  hotKeySubscription_ = eventbus().on<EventKeyBoard>(this, [this](const EventKeyBoard& key) {
    // The event pointer is tested before its type is read. Keys count only while the form has the
    // focus.
    if (!state_.formFocusNode.hasFocus() || !key.event || key.event->type() != QEvent::KeyPress) return;
    // Only the main Return key passes: Qt reports the keypad's as Key_Enter, and the modifier test
    // turns away a Return flagged as keypad.
    if (key.event->key() == Qt::Key_Return && !(key.event->modifiers() & Qt::KeypadModifier)) enterKeyBoard();
  });
}

// The handler captures `this`, so it must not stay subscribed once the form is closed.
void OptionEnquiryLogic::onClose() { hotKeySubscription_.cancel(); }

// An unknown code leaves the form untouched. Nothing is reported to the trade screen from here,
// which keeps a pick handed back by it from going round in a circle.
void OptionEnquiryLogic::clickStock(const QString& innerCode) {
  if (std::shared_ptr<StockInfo> stock = stockOf(innerCode)) configureStock(stock);
}

void OptionEnquiryLogic::getStockData(const std::shared_ptr<StockInfo>& stock) {
  if (!stock) return;
  // Filled in directly first, because clickStock() does nothing for a stock that the shared list
  // lacks.
  configureStock(stock);
  // The trade screen makes it its current stock and, in options mode, hands
  // it back through clickStock().
  TradeScreenPick::pick(stock->innerCode);
}

void OptionEnquiryLogic::configureStock(const std::shared_ptr<StockInfo>& stock) {
  // The shared list's own object is preferred; the one passed in serves only when the list has no
  // such code.
  state_.stockInfo = stockOf(stock->innerCode);
  if (!state_.stockInfo) state_.stockInfo = stock;
  state_.stockController.setText(stock->name);
  state_.principalUnit = stock->type == kAShare ? QStringLiteral("万 CNY") : QStringLiteral("万 HKD");
  // Every pick puts the principal back to 100, so a caller with its own amount has to set it
  // afterwards.
  state_.principalController.setText(QStringLiteral("100"));
  state_.showCode = true;
  state_.stockCode = stock->code;
  update();
  unfocusStockLater();
}

void OptionEnquiryLogic::codeAndNameChange() {
  state_.showCode = false;
  // Edited text no longer names the picked stock, so the pick is dropped with it.
  state_.stockInfo.reset();
  update();
}

void OptionEnquiryLogic::principalChange(const QString& text) {
  // Puts the separators into the field itself; send() takes the text through
  // OptionFigures::plain() for the request.
  state_.principalController.setText(AppTool::formatMoney(text));
}

void OptionEnquiryLogic::reloadSelectStatus(OptionEnquiryState::Kind kind, int index, bool isCustom) {
  state_.toggle(kind, index, isCustom);
  update();
}

void OptionEnquiryLogic::selectDateType(QWidget* field) {
  OptionPickList::open(field, state_.exerciseDateList, kDateListWidth, [this](int index) { selectDate(index); },
                       QPoint(kDateListLeft, 0));
}

void OptionEnquiryLogic::selectDate(int index) {
  if (index < 0 || index >= state_.exerciseDateList.size()) return;
  state_.exerciseDateIndex = index;
  update();
}

void OptionEnquiryLogic::enterKeyBoard() {
  // Return takes the first search result, and only while the stock field has the focus.
  if (state_.stockFocusNode.hasFocus() && !state_.searchResults.isEmpty()) getStockData(state_.searchResults.first());
}

void OptionEnquiryLogic::reset() {
  state_.reset();
  update();
  unfocusStockLater();
}

void OptionEnquiryLogic::commit() {
  // The answer comes through a callback, so the form is checked as it stands then. A frozen
  // account is told so before any form error.
  AppTool::isAccountFreeze(this, [this](bool frozen) {
    if (frozen) return AppTool::showFreezeTips();
    if (std::optional<QString> error = state_.firstError()) return TdDialogLayer::toast(translate(*error));
    send();
  });
}

// Needs state_.stockInfo to be set, as it is dereferenced without a test; commit() calls this only
// after firstError() has found nothing.
void OptionEnquiryLogic::send() {
  ReqEnquiry request;
  request.userid = Session::credentials().uid();
  request.commodityId = QString::number(state_.stockInfo->id);
  request.principal = OptionFigures::plain(state_.principalController.text());
  request.structs = state_.selectedText(OptionEnquiryState::kStructure);
  request.timeLimit = state_.selectedText(OptionEnquiryState::kPeriod);
  // Index 1 is sent as "1" and any other as "5", which matches the default "T+5" at index 0.
  request.exerciseDate = state_.exerciseDateIndex == 1 ? QStringLiteral("1") : QStringLiteral("5");
  request.remark = state_.remarkController.text();
  TradeOptionApi::optionQuery(
      this, request,
      [this](const api::JsonValue&) {
        TdDialogLayer::toast(translate(QStringLiteral("询价已提交!")));
        reset();
        eventPopBus().fire(EventOptionQuery{});
      },
      [](const QString& message) { TdDialogLayer::toast(message); });
}

void OptionEnquiryLogic::reEnquiry(const EnquiryList& row) {
  // Has to come first: the ticks below are only ever switched on, never off.
  reset();
  state_.stockController.setText(row.stockName);
  state_.stockCode = row.stockCode;
  state_.showCode = true;
  state_.remarkController.setText(row.remark);
  // A listed date that is neither choice leaves the reset's "T+5".
  state_.exerciseDateIndex = std::max<qsizetype>(0, state_.exerciseDateList.indexOf(row.exerciseDate));
  // Ticks the parts found in the list and puts any other into the custom field without its unit.
  // If the list has "1M" but not "5M", "1M/5M" ticks the first and writes 5 as custom. There is
  // one custom field, so the last unlisted part stays.
  const auto tick = [](const QString& text, const QStringList& list, QList<bool>& ticks, bool& customTick,
                       platform::TextController& custom, QChar unit) {
    for (const QString& part : text.split(u'/', Qt::SkipEmptyParts)) {
      const qsizetype at = list.indexOf(part);
      if (at >= 0) {
        ticks[at] = true;
      } else {
        customTick = true;
        custom.setText(QString(part).remove(unit));
      }
    }
  };
  tick(row.structs, state_.structList, state_.structSelected, state_.customStructSelected,
       state_.customStructController, u'%');
  tick(row.timeLimit, state_.periodList, state_.periodSelected, state_.customPeriodSelected,
       state_.customPeriodController, u'M');
  // If the code is unknown here, the name and code set above from the row remain.
  clickStock(row.innerCode);
  TradeScreenPick::pick(row.innerCode);
  // After the stock calls, since configureStock() would overwrite the row's principal with 100.
  state_.principalController.setText(AppTool::formatMoney(row.principal));
  update();
}

void OptionEnquiryLogic::unfocusStockLater() {
  // Runs from the event loop once the current handler has returned. With `this` as context, Qt
  // drops the call if the object is destroyed first.
  QTimer::singleShot(kUnfocusDelayMs, this, [this] { state_.stockFocusNode.unfocus(); });
}
