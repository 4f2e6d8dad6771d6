// The main shell's controller: created by the main window, found by every
// screen through Get::find<MainLogic>().
//
// onInit installs the one key handler, marks the run as running, starts the
// shell's loads side by side (connectivity, account state, user rows, index
// tickers, assets, positions, unread dot, quote-delay level) and subscribes
// to the buses; onReady (after the main window's first frame) sizes the
// window and shows the two start-up reminders; onClose cancels everything
// onInit started, so a logout and a new login leave one handler and one set
// of subscriptions.
//
// Positions and assets: the arithmetic is the PositionBook's (every position
// valued in HKD from its price and the start-up rates, the HKD unit assets
// recomputed from the positions); the controller loads them, feeds it the
// pushed prices and asks for the rebuilds. A pushed quote recomputes only the
// position whose price (to 3 decimals) it moves. The HKD assets, a sum over
// every position, follow once the quotes the bus delivers together are all
// in, before the loop goes on: one recomputation and one "UnitAsset" and
// "trade_position_list" rebuild for however many positions moved (the views
// repaint once per frame anyway).
// Connectivity and the sockets are MainConnectivity's. While the shell is
// open the market-data socket asks its MarketSessions whether a subscribed
// market is trading, to tell a dead line from a quiet market.
//
// The quick-order and settings dialogs are built by other parts of the
// terminal and found by name ("quickOrder", "setting") in the DialogFactories
// of the locator; nothing opens while none is registered.
#pragma once

#include <QObject>
#include <QSizeF>
#include <functional>
#include <memory>
#include <string_view>

#include "pages/main/main_state.h"
#include "platform/controller.h"
#include "platform/hardware_keyboard.h"
#include "utils/eventbus/event_bus.h"

struct SplashState;
class StockInfo;
namespace HqMsg {
class YsHqInfo;
}
struct RepTradeOption;
class QKeyEvent;
class MainConnectivity;
class MarketSessions;

class MainLogic : public platform::Controller {
  Q_OBJECT
 public:
  // Names of the dialogs the shell opens, in platform::DialogFactories.
  static inline const QString kQuickOrderDialog = QStringLiteral("quickOrder");
  static inline const QString kSettingDialog = QStringLiteral("setting");

  // Takes the caches of the registered splash controller.
  MainLogic();
  explicit MainLogic(SplashState& splashState);
  ~MainLogic() override;

  MainState& state() { return *state_; }
  const MainState& state() const { return *state_; }
  SplashState& splashState() { return splashState_; }
  MainConnectivity& connectivity() { return *connectivity_; }
  MarketSessions& marketSessions() { return *marketSessions_; }

  void onInit() override;
  // After the main window's first frame: window size, expiry reminder,
  // annual review.
  void onReady();
  void onClose() override;

  // ---- Shell loads -------------------------------------------------------
  void initAccountStateValue();
  void initUserInfo();
  void getUserInfo();
  void getMessageList();
  void queryMarketSub();
  void subscribe();
  void getStockMarketIndex();
  void updateStockMarketIndex(const HqMsg::YsHqInfo& quote);
  void changeLanguage();
  void changeTheme();

  // ---- Positions, assets, options ----------------------------------------
  void getPositionList(int ispush = 0, bool withLoading = false);
  void getUserTradeInfoList(bool showLoading);
  void unitAssetRefresh();
  void getOptionList(const RepTradeOption& request);
  void subscribePosition();
  void onPositionClick(const std::shared_ptr<StockPositionInfo>& position);
  void calculationStockInitYK();
  // The rate table was filled or replaced: the positions are valued at its
  // rates and the HKD record built on them (`fycash` included) follows, so
  // every figure that waited for a missing rate comes back without a reload,
  // and one whose rate went becomes unknown.
  void ratesChanged();
  void calculationStockRealTimeYK(const HqMsg::YsHqInfo& quote);
  void updateOptionPrice(const HqMsg::YsHqInfo& quote);
  // The HKD unit assets recomputed from the positions (when there are any).
  void dynamicCalculationAssets();

  // ---- Reminders -----------------------------------------------------------
  void showExpiryReminder();
  void checkAnnualState();

  // ---- Navigation, keys, connectivity, window ------------------------------
  void switchTap(int index);
  void messageBtnClick();
  void order();
  void setting();
  void onStockDoubleClick(const std::shared_ptr<StockInfo>& stock);

  // The main window's size for the primary display: the fallback 1366 x 800
  // when the display cannot be asked or reports no scale factor.
  static QSizeF mainWindowSize();
  // Sets the window's minimum size and size to mainWindowSize(), moves it
  // only as far as it takes to keep it on its screen, and shows it.
  static void applyWindowSize();

  // The annual-review web page opened from the review dialogs, and opening
  // it in the system browser (nothing when none is configured).
  static QString annualReviewUrl();
  static void openAnnualReviewPage();

 private:
  bool handleKey(const QKeyEvent& event);
  // The quote handlers, with the quote's inner code as the wire gave it
  // (UTF-8).
  void updateIndex(std::string_view code, const HqMsg::YsHqInfo& quote);
  void updateOptions(std::string_view code, const HqMsg::YsHqInfo& quote);
  void updatePositions(std::string_view code, const HqMsg::YsHqInfo& quote);
  void redrawDescriptors();

  SplashState& splashState_;
  std::unique_ptr<MainState> state_;
  // After the state it works on, so it goes first.
  std::unique_ptr<MainConnectivity> connectivity_;
  std::unique_ptr<MarketSessions> marketSessions_;

  Subscription streamMarket_;
  Subscription streamMessage_;
  Subscription streamJumpPageView_;
  Subscription streamAsset_;
  Subscription streamMQConnect_;
  Subscription streamLanguage_;
  Subscription streamRates_;
  platform::HardwareKeyboard::HandlerId keyHandler_ = 0;
  // A quote of the delivery in progress moved a position: the HKD assets
  // and their rebuilds are due at its end.
  bool positionsMoved_ = false;
};
