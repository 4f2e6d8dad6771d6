#include "pages/main/main_logic.h"

#include "pages/splash/splash_logic.h"
#include "platform/get.h"

MainLogic::MainLogic() : MainLogic(platform::Get::find<SplashLogic>().state()) {}
MainLogic::MainLogic(SplashState& splashState) : splashState_(splashState), state_(std::make_unique<MainState>()) {}
MainLogic::~MainLogic() = default;

void MainLogic::onInit() { }
void MainLogic::onReady() { }
void MainLogic::onClose() { }
void MainLogic::initAccountStateValue() { }
void MainLogic::initUserInfo() { }
void MainLogic::getUserInfo() { }
void MainLogic::getMessageList() { }
void MainLogic::queryMarketSub() { }
void MainLogic::subscribe() { }
void MainLogic::getStockMarketIndex() { }
void MainLogic::updateStockMarketIndex(const HqMsg::YsHqInfo& quote) { }
void MainLogic::changeLanguage() { }
void MainLogic::changeTheme() { }
void MainLogic::getPositionList(int ispush, bool withLoading) { }
void MainLogic::getUserTradeInfoList(bool showLoading) { }
void MainLogic::unitAssetRefresh() { }
void MainLogic::getOptionList(const RepTradeOption& request) { }
void MainLogic::subscribePosition() { }
void MainLogic::onPositionClick(const std::shared_ptr<StockPositionInfo>& position) { }
void MainLogic::calculationStockInitYK() { }
void MainLogic::calculationStockRealTimeYK(const HqMsg::YsHqInfo& quote) { }
void MainLogic::updateOptionPrice(const HqMsg::YsHqInfo& quote) { }
void MainLogic::dynamicCalculationAssets() { }
double MainLogic::calculationTotalStockYK() const { return 0; }
double MainLogic::calculationTotalStockMarketValue() { return 0; }
double MainLogic::calculationTotalWCCash() const { return 0; }
void MainLogic::calculatePositionFigures(StockPositionInfo& position, double price, const RateMap& rates) { }
void MainLogic::recomputeHkdAsset(UnitAssetInfo& asset, const PositionMap& positions) { }
void MainLogic::switchTap(int index) {
  state_->selectedIndex = index;
  state_->pageController.jumpToPage(index);
}
void MainLogic::messageBtnClick() {
  state_->messageBtn.isSelected = true;
  state_->pageController.jumpToPage(MainState::kMessagePage);
  update({main_update::kMessageBtn});
}
void MainLogic::order() { }
void MainLogic::setting() { }
void MainLogic::onStockDoubleClick(const std::shared_ptr<StockInfo>& stock) { }
void MainLogic::initNetwork() { }
void MainLogic::updateNetwork(const platform::ConnectivityKinds& kinds) { }
void MainLogic::reConnect() { }
void MainLogic::disConnect() { }
QSizeF MainLogic::mainWindowSize() { return {}; }
void MainLogic::applyWindowSize() { }
void MainLogic::setSocketActions(SocketActions actions) { }
void MainLogic::setQuickOrderDialog(DialogFactory factory) { }
void MainLogic::setSettingDialog(DialogFactory factory) { }
bool MainLogic::handleKey(const QKeyEvent& event) { return false; }
