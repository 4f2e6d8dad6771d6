/*
 * Runs the shell's state: loads fill it, bus events and pushed quotes change it, and named update
 * calls tell the views which part to redraw. A pushed quote goes to the index, option and position
 * handlers, each of which looks for its own entries by code. Position changes lead on to the HKD
 * assets, which are recomputed after asset replies, position replies, price moves and rate changes
 * alike, so those may come in any order. Page changes asked for over the bus end in switchTap.
 * What onInit registers with the key handler, the socket manager and the bus is undone in onClose.
 */
#include "pages/main/main_logic.h"

#include <QDebug>
#include <QKeyEvent>
#include <cmath>
#include <string_view>
#include <utility>

#include "common/tool/app_tool.h"
#include "pages/main/main_connectivity.h"
#include "pages/main/market_sessions.h"
#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/screen_info.h"
#include "platform/translations.h"
#include "platform/window_frame.h"
#include "services/api/login_api.h"
#include "services/api/market_api.h"
#include "services/api/message_api.h"
#include "services/api/trade_info_api.h"
#include "services/api/trade_option_api.h"
#include "services/bean/option_requests.h"
#include "services/protobuf/HqMsg.pb.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/session/session.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/td_dialog_layer.h"

namespace {

using TdDialogLayer::toast;

bool isStockLogin() { return DBManager::getInstance().isStockLogin(); }

// A held code against a quote's code, compared where each lies (UTF-16 and
// the wire's UTF-8) rather than converted.
bool isCode(const QString& held, std::string_view quoted) {
  return QAnyStringView::equal(held, QUtf8StringView(quoted.data(), qsizetype(quoted.size())));
}

// The view points into the quote's own string, so it is valid only while the quote lives and stays
// unchanged. The handlers compare it during the call and don't keep it.
std::string_view codeOf(const HqMsg::YsHqInfo& quote) { return quote.contractno1(); }

constexpr double kFallbackWidth = 1366;
constexpr double kFallbackHeight = 800;

}  // namespace

MainLogic::MainLogic() : MainLogic(platform::Get::find<SplashLogic>().state()) {}

MainLogic::MainLogic(SplashState& splashState)
    : splashState_(splashState),
      state_(std::make_unique<MainState>()),
      connectivity_(std::make_unique<MainConnectivity>(*state_, &isStockLogin)),
      marketSessions_(std::make_unique<MarketSessions>(splashState)) {
  // The connectivity object writes the button into the shared state itself; all that is left to do
  // here is the rebuild.
  connect(connectivity_.get(), &MainConnectivity::networkChanged, this, [this] { update({main_update::kNetwork}); });
  // The HKD record is valued at the rate table for as long as the shell
  // holds it, whatever loads it started.
  streamRates_ = eventbus().on<EventRateTableChanged>(this, [this](const EventRateTableChanged&) { ratesChanged(); });
}

MainLogic::~MainLogic() {
  // A controller removed without onClose (tests) still leaves no handler.
  if (keyHandler_ != 0 && state_->hardwareKeyboard) state_->hardwareKeyboard->removeHandler(keyHandler_);
}

// ---- Life cycle --------------------------------------------------------------

void MainLogic::onInit() {
  MainState& s = *state_;
  s.hardwareKeyboard = &platform::HardwareKeyboard::instance();
  keyHandler_ = s.hardwareKeyboard->addHandler([this](const QKeyEvent& event) { return handleKey(event); });
  SharedPrefs::set(QStringLiteral("isRunning"), true);
  // Counts the sockets as open before connectivity starts. A first report of "online" then leaves
  // them alone, and a first report of "offline" closes them; with false it would be the other way
  // round.
  s.reconnect = true;

  connectivity_->start();
  marketSessions_->watch(MQSocketManager::getInstance());
  initAccountStateValue();
  initUserInfo();
  getStockMarketIndex();
  // Assets and positions load independently. Each reply recomputes the HKD record from whatever is
  // there, so the later one completes the figures.
  getUserTradeInfoList(false);
  getPositionList();
  getMessageList();
  queryMarketSub();

  EventBus& bus = eventbus();
  streamMarket_ = bus.on<EventMarket>(this, [this](const EventMarket& event) {
    event.forEachQuote([this](const HqMsg::YsHqInfo& quote) {
      // The code is taken from the quote once and shared by the three handlers, since one event
      // can carry many quotes.
      const std::string_view code = codeOf(quote);
      updateIndex(code, quote);
      updateOptions(code, quote);
      updatePositions(code, quote);
    });
  });
  streamJumpPageView_ = bus.on<EventJumpPageView>(this, [this](const EventJumpPageView& e) { switchTap(e.index); });
  streamAsset_ = bus.on<EventAssetRefresh>(this, [this](const EventAssetRefresh&) { getUserTradeInfoList(false); });
  streamMessage_ = bus.on<EventMessageRefresh>(this, [this](const EventMessageRefresh&) {
    // The push itself is proof of an unread message, so the dot is set without asking the server.
    state_->hasUnreadMessage = true;
    update({main_update::kMessageBtn});
  });
  // The flag is false for a real page change. switchTap fires the same event with true when the
  // wanted page is already on show.
  connect(&s.pageController, &platform::PageController::pageChanged, this,
          [](int page) { eventbus().fire(EventPageViewChange{double(page), false}); });
  // subscribePosition adds no keys while the line is down, so positions loaded before the
  // connection are subscribed here, as are those of a reconnection.
  streamMQConnect_ = bus.on<EventMQConnected>(this, [this](const EventMQConnected&) { subscribePosition(); });
  connect(&s.searchFocusNode, &platform::FocusNode::focusChanged, this,
          [this](bool focused) { state_->searchHasFocus = focused; });
  connect(s.searchController.get(), &platform::TextController::textChanged, this,
          [this](const QString& text) { state_->searchHasText = !text.isEmpty(); });
  streamLanguage_ = bus.on<EventLanguage>(this, [this](const EventLanguage&) { changeLanguage(); });
}

void MainLogic::onReady() {
  platform::WindowFrame::instance().onReady(&MainLogic::applyWindowSize);
  showExpiryReminder();
  checkAnnualState();
}

void MainLogic::onClose() {
  streamMarket_.cancel();
  streamMessage_.cancel();
  streamJumpPageView_.cancel();
  streamAsset_.cancel();
  connectivity_->stop();
  marketSessions_->unwatch(MQSocketManager::getInstance());
  streamMQConnect_.cancel();
  streamLanguage_.cancel();
  if (state_->hardwareKeyboard && keyHandler_ != 0) state_->hardwareKeyboard->removeHandler(keyHandler_);
  // Zero means no handler, which keeps the destructor from removing it a second time.
  keyHandler_ = 0;
  // Ends the pageChanged connection made in onInit, so later page moves no longer reach the bus
  // from here.
  state_->pageController.disconnect(this);
}

// ---- Shell loads -------------------------------------------------------------

void MainLogic::initAccountStateValue() {
  // The login is asked for only when the stock account is enabled; a disabled account counts as no
  // account whatever the login says.
  DBManager& db = DBManager::getInstance();
  if (db.isStockEnable()) {
    state_->loginType = db.isStockLogin() ? MainState::kStockAccountLoggedIn : MainState::kStockAccountOpened;
  } else {
    state_->loginType = MainState::kNoStockAccount;
  }
  update({main_update::kUserAccount, main_update::kUnitAsset});
}

void MainLogic::initUserInfo() {
  DBManager& db = DBManager::getInstance();
  state_->dbUser = db.getUser();
  state_->stockTradeAccount = db.getTradeAccount(3);
  // An empty record stands in for a missing account, so readers find one after this call in either
  // case.
  if (!state_->stockTradeAccount) state_->stockTradeAccount = DBUserTradeAccount{};
  // The type is 0 both without a user and for a user whose type is unset.
  state_->organUserType = state_->dbUser ? int(state_->dbUser->organUserType.value_or(0)) : 0;
  update({main_update::kUserAccount});
}

void MainLogic::getUserInfo() {
  LoginApi::getUserInfo(
      this,
      [this](const RespEmailLogin& reply) {
        // Kept as a continued session, so the session stays current.
        Session::current().continued(reply);
        initUserInfo();
      },
      false);
}

void MainLogic::getMessageList() {
  if (!isStockLogin()) return;
  ReqMessage request;
  request.start = 0;
  // One unread message is enough to decide the dot, so no more are asked for.
  request.size = 1;
  request.state = ReqMessage::kUnread;
  MessageApi::getMessageList(
      this, request,
      [this](const RespMessage& reply) {
        state_->hasUnreadMessage = !reply.data.isEmpty();
        update({main_update::kMessageBtn});
      },
      [](const BaseResponse& reply) { toast(reply.msg); });
}

// Settles the quote-delay setting and then binds the routing keys. All three outcomes (logged out,
// reply, failure) write the setting first and end in subscribe, so a failed query still leaves the
// shell with quotes, marked as delayed.
void MainLogic::queryMarketSub() {
  const QString key = QStringLiteral("is_delay_market");
  if (!isStockLogin()) {
    SharedPrefs::set(key, true);
    subscribe();
    return;
  }
  MarketApi::queryMarketSub(
      this,
      [this, key](const RespSubStockMarket& reply) {
        const int open = reply.data.open;
        // Only 2 and 3 switch the delay off: open = 2 stores false, open = 1 stores true.
        SharedPrefs::set(key, !(open == 2 || open == 3));
        subscribe();
      },
      [this, key](const BaseResponse&) {
        SharedPrefs::set(key, true);
        subscribe();
      });
}

void MainLogic::subscribe() { MQSocketManager::getInstance().bindAllRoutingKeys(); }

void MainLogic::getStockMarketIndex() {
  MarketApi::getStockMarketIndex(this, [this](const RespStockMarketIndex& reply) {
    // The list is refilled in the order of the reply. An index the splash cache doesn't hold is
    // left out.
    state_->indexInfos.clear();
    for (const IndexInfo& info : reply.data.indexInfos) {
      const std::shared_ptr<StockInfo>* found = splashState_.stockIndexListMaps.find(info.code);
      if (!found || !*found) continue;
      // The entries are shared with the splash cache rather than copied, so prices written here,
      // and later by updateIndex, show there as well.
      StockInfo& index = **found;
      index.lastPrice = info.lastPrice;
      index.riseNum = info.changeValue;
      index.risePercent = info.changeRate;
      state_->indexInfos.append(*found);
    }
    update();
  });
}

void MainLogic::updateStockMarketIndex(const HqMsg::YsHqInfo& quote) { updateIndex(codeOf(quote), quote); }

void MainLogic::updateIndex(std::string_view code, const HqMsg::YsHqInfo& quote) {
  // Read through const: a non-const begin() of a list would detach it, an
  // empty one each time.
  for (const std::shared_ptr<StockInfo>& index : std::as_const(state_->indexInfos)) {
    // A quote that repeats the last price is skipped and costs no rebuild; the change figures are
    // taken over together with a new price.
    if (!isCode(index->innerCode, code) || index->lastPrice.toDouble() == quote.qlastprice()) continue;
    index->lastPrice = quote.qlastprice();
    index->risePercent = quote.qchangerate();
    index->riseNum = quote.qchangevalue();
    update();
  }
}

void MainLogic::changeLanguage() {
  MainState& s = *state_;
  s.itemList = MainState::buildItemList();
  s.orderBtn = MainState::buildOrderBtn();
  s.networkConnectedBtn = MainState::buildNetworkConnectedBtn();
  s.networkErrorBtn = MainState::buildNetworkErrorBtn();
  s.networkStatusBtn = s.networkConnectedBtn;
  redrawDescriptors();
}

void MainLogic::changeTheme() {
  MainState& s = *state_;
  s.itemList = MainState::buildItemList();
  s.networkConnectedBtn = MainState::buildNetworkConnectedBtn();
  s.networkErrorBtn = MainState::buildNetworkErrorBtn();
  s.networkStatusBtn = s.networkConnectedBtn;
  redrawDescriptors();
}

void MainLogic::redrawDescriptors() {
  // The views were redrawn by the locale switch before this event came: they
  // show the new descriptors only when asked again.
  state_->selectedIndex.refresh();
  update({main_update::kNetwork});
  update();
}

// ---- Positions, assets, options ------------------------------------------------

void MainLogic::getPositionList(int ispush, bool withLoading) {
  if (!isStockLogin()) return;
  // The reply may hold thousands of positions: their book is made on the
  // reply worker, the UI thread only swaps it in.
  TradeInfoApi::getTradePositionList(
      this,
      api::shapedOffThread<RespStockPositionList>(
          [](RespStockPositionList&& reply) { return PositionBook::of(std::move(reply.data)); },
          std::function<void(PositionBook&)>([this, withLoading](PositionBook& book) {
            // The new book goes in before the event and the subscription, because listeners and
            // subscribePosition read the positions from the state.
            state_->positionList.replaceWith(std::move(book));
            eventbus().fire(EventPositionRefreshOver{});
            subscribePosition();
            calculationStockInitYK();
            // An empty result is announced only for a load the user could see; background
            // refreshes stay silent.
            if (state_->positionList.isEmpty() && withLoading) toast(translate(QStringLiteral("暂无数据")));
            // calculationStockInitYK returns early on an empty book, so this rebuild is the one
            // that shows the assets after the last position has gone.
            update({main_update::kUnitAsset});
          }),
          [](const BaseResponse& reply) { toast(reply.msg); }),
      ispush, withLoading);
}

void MainLogic::getUserTradeInfoList(bool showLoading) {
  if (!isStockLogin()) return;
  TradeInfoApi::getTradeInfo(
      this,
      [this](const RespUnitAsset& reply) {
        // Cleared first, so that a reply without a CNH record leaves none behind from an earlier
        // one.
        state_->cnhUnitAsset.reset();
        for (const UnitAssetInfo& asset : reply.data) {
          if (asset.currency == QLatin1String("HKD")) {
            state_->hkdUnitAsset = std::make_shared<UnitAssetInfo>(asset);
          } else if (asset.currency == QLatin1String("CNH")) {
            state_->cnhUnitAsset = std::make_shared<UnitAssetInfo>(asset);
          }
        }
        // The fresh HKD record holds the server's figures; they are brought in line with the
        // positions and their current prices before the views see them.
        dynamicCalculationAssets();
        update({main_update::kUnitAsset});
      },
      showLoading);
}

void MainLogic::unitAssetRefresh() {
  // Goes by the login type in the state, as set by initAccountStateValue, not by a new look at the
  // database.
  if (state_->loginType != MainState::kStockAccountLoggedIn) return;
  getUserTradeInfoList(true);
  getUserInfo();
}

void MainLogic::getOptionList(const RepTradeOption& request) {
  if (!isStockLogin()) return;
  TradeOptionApi::getOptionList(
      this, request,
      [this](const QList<TradeOptionModel>& options) {
        state_->optionList.clear();
        state_->optionList.reserve(options.size());
        for (const TradeOptionModel& option : options) {
          // Each option gets its own shared copy, which updateOptions can then change in place
          // when a price is pushed.
          state_->optionList.append(std::make_shared<TradeOptionModel>(option));
        }
        if (options.isEmpty()) toast(translate(QStringLiteral("暂无数据")));
        update({main_update::kOptionList});
      },
      [](const BaseResponse& reply) { toast(reply.msg); });
}

// Replaces the whole set of position keys. The old ones go first, so a position that is no longer
// held stops being subscribed. While the line is down the method ends there, and EventMQConnected
// brings it back to add the keys.
void MainLogic::subscribePosition() {
  MQSocketManager& mq = MQSocketManager::getInstance();
  mq.deleteAllPositionRoutingKeys();
  if (mq.connectStatus() != ConnectStatusEnum::connect) return;
  mq.addPositionRoutingKey(state_->positionList.keys());
}

void MainLogic::onPositionClick(const std::shared_ptr<StockPositionInfo>& position) {
  state_->positionList.select(position);
  update({main_update::kPositionList});
}

void MainLogic::calculationStockInitYK() {
  // Without positions there is nothing to value, and the asset record stays as it was.
  if (state_->positionList.isEmpty()) return;
  state_->positionList.valueAtCurrentPrices(splashState_.rateMaps);
  dynamicCalculationAssets();
  update({main_update::kUnitAsset, main_update::kPositionList});
}

void MainLogic::calculationStockRealTimeYK(const HqMsg::YsHqInfo& quote) { updatePositions(codeOf(quote), quote); }

void MainLogic::updatePositions(std::string_view code, const HqMsg::YsHqInfo& quote) {
  // False means the quote moved no position, which ends the work for most quotes of other stocks
  // at this point.
  if (!state_->positionList.applyPrice(code, quote.qlastprice(), splashState_.rateMaps)) return;
  // Reads the flag and sets it in one step. If three quotes of one delivery each move a position,
  // the first finds false and schedules the work below, the other two find true and return, and
  // the assets are summed once instead of three times.
  if (std::exchange(positionsMoved_, true)) return;  // already due after this delivery
  EventBus::afterDelivery(this, [this] {
    // Cleared before the work, so a position moved from here on schedules a new round.
    positionsMoved_ = false;
    dynamicCalculationAssets();
    // Built once and reused, as this runs after every delivery that moves a position.
    static const QStringList views{main_update::kUnitAsset, main_update::kPositionList};
    update(views);
  });
}

void MainLogic::updateOptionPrice(const HqMsg::YsHqInfo& quote) { updateOptions(codeOf(quote), quote); }

void MainLogic::updateOptions(std::string_view code, const HqMsg::YsHqInfo& quote) {
  // Goes through the whole list without stopping at a match, because several options can share one
  // code.
  for (const std::shared_ptr<TradeOptionModel>& option : std::as_const(state_->optionList)) {
    if (!isCode(option->innerCode, code)) continue;
    option->price = quote.qlastprice();
    update({main_update::kOptionList});
  }
}

void MainLogic::ratesChanged() {
  // Unlike calculationStockInitYK there is no early return for an empty book: the HKD record has
  // to follow the new rates even without positions.
  state_->positionList.valueAtCurrentPrices(splashState_.rateMaps);
  dynamicCalculationAssets();
  update({main_update::kUnitAsset, main_update::kPositionList});
}

void MainLogic::dynamicCalculationAssets() {
  // Before the first asset reply there is no HKD record, and the call does nothing. This is what
  // lets the position and rate handlers call it at any time.
  if (state_->hkdUnitAsset) state_->positionList.recomputeHkdAsset(*state_->hkdUnitAsset);
}

// ---- Navigation, keys, connectivity, window -------------------------------------

void MainLogic::switchTap(int index) {
  MainState& s = *state_;
  // Has to be tested before the jump, which makes index the current page. Choosing the page
  // already on show changes nothing in the controller, so the event is fired here, with true to
  // mark the repeat.
  if (s.pageController.page() == index) eventbus().fire(EventPageViewChange{double(index), true});
  s.selectedIndex = index;
  s.pageController.jumpToPage(index);
  // Leaving by a tab takes the highlight off the message button, which messageBtnClick had set.
  if (s.messageBtn.isSelected) {
    s.messageBtn.isSelected = false;
    update({main_update::kMessageBtn});
  }
}

// Jumps on the page controller directly instead of through switchTap, which would take the
// highlight off again. selectedIndex keeps its value, so the last tab is remembered.
void MainLogic::messageBtnClick() {
  state_->messageBtn.isSelected = true;
  state_->pageController.jumpToPage(MainState::kMessagePage);
  update({main_update::kMessageBtn});
}

void MainLogic::order() {
  // The answer arrives in the callback, and the order dialog opens only from there, so a frozen
  // account gets the tips instead.
  AppTool::isAccountFreeze(this, [](bool frozen) {
    if (frozen) {
      AppTool::showFreezeTips();
      return;
    }
    TdDialogLayer::openRegistered(kQuickOrderDialog, false);
  });
}

void MainLogic::setting() {
  TdDialogLayer::openRegistered(kSettingDialog, true);
}

void MainLogic::onStockDoubleClick(const std::shared_ptr<StockInfo>& stock) {
  // The stock is announced before the jump, so the choice is already made when the stock page
  // comes up.
  eventbus().fire(EventChooseStock{stock, false, true});
  eventbus().fire(EventJumpPageView{MainState::kStockPage});
}

bool MainLogic::handleKey(const QKeyEvent& event) {
  // Each key event goes out on the bus, releases and repeats included; the test below narrows only
  // the F6 handling. A held F6 therefore acts once.
  eventbus().fire(EventKeyBoard::copyOf(event));
  if (event.type() != QEvent::KeyPress || event.isAutoRepeat() || event.key() != Qt::Key_F6) return false;
  // An open drop-down or picker goes first, then the dialogs under it.
  PopToastManager::instance().dissmiss();
  if (platform::Overlay* overlay = platform::Overlay::instance()) {
    // At most two: the quick-order dialog over the page, and one it opened.
    if (overlay->dialogCount() > 0) overlay->closeTop();
    // The count is read again because the first close may have taken the last dialog.
    if (overlay->dialogCount() > 0) overlay->closeTop();
  }
  eventbus().fire(EventJumpPageView{MainState::kOptionalPage});
  // F6 also returns false, the same as keys that are not acted on here.
  return false;
}

QSizeF MainLogic::mainWindowSize() {
  QString error;
  const std::optional<platform::DisplayInfo> display = platform::ScreenInfo::primaryDisplay(&error);
  // A display that reports no scale factor is treated like one that can't be read, since both
  // tests below need the factor.
  if (!display || !display->scaleFactor) {
    qWarning().noquote() << "screen:" << (display ? QStringLiteral("no scale factor") : error);
    return {kFallbackWidth, kFallbackHeight};
  }
  const double w = display->width, h = display->height, scale = *display->scaleFactor;
  // Width times scale gives the physical width. The margin of 2 absorbs rounding: at scale 1,
  // widths from 1365 to 1367 count as a 1366 screen and get the fixed size.
  if (std::abs(w * scale - 1366) < 2) return {1366, 720};
  const double widthShare = scale >= 1.5 ? 0.95 : 0.88;
  // A 1920 x 1080 display at scale 1 gives 1689.6 x 1000.08. At 3840 x 2160 and scale 1 the shares
  // come to 3379.2 and 2000.16, so both caps apply and the result is 2880 x 1540.
  return {std::min(w * widthShare, 2880.0), std::min(h * 0.926, 1540.0)};
}

void MainLogic::applyWindowSize() {
  const QSizeF size = mainWindowSize();
  // Rounded once, so the minimum and the actual size are the same whole numbers: 1689.6 becomes
  // 1690 for both. The user can enlarge the window but not make it smaller than this.
  const int width = qRound(size.width()), height = qRound(size.height());
  const platform::WindowFrame& frame = platform::WindowFrame::instance();
  frame.setMinimumSize(width, height);
  frame.setSize(width, height);
  // Comes after the sizing, as the position depends on the final size, and before show, so the
  // window first appears where it will stay.
  frame.keepOnScreen();
  frame.show();
}
