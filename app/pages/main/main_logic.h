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
// Positions and assets: every position is valued in HKD from its price and
// the start-up rates; the HKD unit assets are recomputed from the positions.
// A pushed quote recomputes only the positions whose price (to 3 decimals)
// it moves, and only then the assets and the two rebuilds.
#pragma once

#include <QObject>
#include <QSizeF>
#include <functional>
#include <memory>

#include "common/tool/rate_util.h"
#include "pages/main/main_state.h"
#include "platform/controller.h"
#include "platform/network_monitor.h"
#include "utils/eventbus/event_bus.h"

struct SplashState;
class StockInfo;
namespace HqMsg {
class YsHqInfo;
}
struct RepTradeOption;
class QKeyEvent;

class MainLogic : public platform::Controller {
  Q_OBJECT
 public:
  // What the shell does to the two sockets on connectivity changes; the real
  // socket managers unless a test gives others.
  struct SocketActions {
    std::function<void()> reconnectTrade;
    std::function<void()> closeTrade;
    std::function<void()> reconnectMarket;
    std::function<void()> disconnectMarket;
  };
  // Screens that other parts of the terminal provide: each makes the
  // widget of a dialog (nothing opens while none is given).
  using DialogFactory = std::function<QWidget*()>;

  // Takes the caches of the registered splash controller.
  MainLogic();
  explicit MainLogic(SplashState& splashState);
  ~MainLogic() override;

  MainState& state() { return *state_; }
  const MainState& state() const { return *state_; }
  SplashState& splashState() { return splashState_; }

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
  void calculationStockRealTimeYK(const HqMsg::YsHqInfo& quote);
  void updateOptionPrice(const HqMsg::YsHqInfo& quote);
  void dynamicCalculationAssets();
  double calculationTotalStockYK() const;
  double calculationTotalStockMarketValue();
  double calculationTotalWCCash() const;

  // The figures of one position at price `price`, with `rates` for HKD.
  static void calculatePositionFigures(StockPositionInfo& position, double price, const RateMap& rates);
  // The HKD unit assets recomputed from `positions`.
  static void recomputeHkdAsset(UnitAssetInfo& asset, const PositionMap& positions);

  // ---- Reminders -----------------------------------------------------------
  void showExpiryReminder();
  void checkAnnualState();

  // ---- Navigation, keys, connectivity, window ------------------------------
  void switchTap(int index);
  void messageBtnClick();
  void order();
  void setting();
  void onStockDoubleClick(const std::shared_ptr<StockInfo>& stock);
  void initNetwork();
  void updateNetwork(const platform::ConnectivityKinds& kinds);
  void reConnect();
  void disConnect();

  // The main window's size for the primary display: the fallback 1366 x 800
  // when the display cannot be asked or reports no scale factor.
  static QSizeF mainWindowSize();
  // Sets the window's minimum size and size to mainWindowSize() and shows it.
  static void applyWindowSize();

  // Tests and the screens of later parts. Actions without reconnectTrade
  // restore the real socket managers.
  static void setSocketActions(SocketActions actions);
  static void setQuickOrderDialog(DialogFactory factory);
  static void setSettingDialog(DialogFactory factory);
  // The annual-review web page opened from the review dialogs, and opening
  // it in the system browser (nothing when none is configured).
  static QString annualReviewUrl();
  static void openAnnualReviewPage();

 private:
  bool handleKey(const QKeyEvent& event);
  // The quote handlers with the quote's inner code already converted.
  void updateIndex(const QString& code, const HqMsg::YsHqInfo& quote);
  void updateOptions(const QString& code, const HqMsg::YsHqInfo& quote);
  void updatePositions(const QString& code, const HqMsg::YsHqInfo& quote);
  void redrawDescriptors();

  SplashState& splashState_;
  std::unique_ptr<MainState> state_;

  Subscription streamMarket_;
  Subscription streamMessage_;
  Subscription streamJumpPageView_;
  Subscription streamAsset_;
  QMetaObject::Connection streamNetwork_;
  Subscription streamMQConnect_;
  Subscription streamLanguage_;
  platform::HardwareKeyboard::HandlerId keyHandler_ = 0;
};
