// The main shell's state: what the main window shows around its pages, and
// the process-wide caches most screens read while the main window is open
// (the stock account's login type, the user's rows, the unit assets, the
// positions, the OTC options and the index tickers).
//
// Created with the main shell controller when "/main" opens. It holds no
// page: the main window builds the six pages (MainPage) before it registers
// the controller.
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "pages/main/position_book.h"
#include "platform/focus_node.h"
#include "platform/hardware_keyboard.h"
#include "platform/page_controller.h"
#include "platform/rx.h"
#include "platform/text_controller.h"
#include "services/bean/btn_info.h"
#include "services/bean/stock_info.h"
#include "services/bean/trade_option_model.h"
#include "utils/database/db_user.h"
#include "utils/database/db_user_trade_account.h"

// Update identifiers of the main shell: a view registered under one rebuilds
// only when the controller names it; the index tickers listen to general
// updates (no identifier).
namespace main_update {
inline const QString kUserAccount = QStringLiteral("UserAccount");
inline const QString kUnitAsset = QStringLiteral("UnitAsset");
inline const QString kPositionList = QStringLiteral("trade_position_list");
inline const QString kOptionList = QStringLiteral("OptionList");
inline const QString kMessageBtn = QStringLiteral("message_btn");
inline const QString kNetwork = QStringLiteral("network");
}  // namespace main_update

struct MainState {
  // Indexes of the main pages.
  static constexpr int kMarketPage = 0;
  static constexpr int kOptionalPage = 1;
  static constexpr int kStockPage = 2;
  static constexpr int kTradePage = 3;
  static constexpr int kMinePage = 4;
  static constexpr int kMessagePage = 5;
  static constexpr int kPageCount = 6;

  // Login types of the stock trading account.
  static constexpr int kNoStockAccount = 0;
  static constexpr int kStockAccountOpened = 1;
  static constexpr int kStockAccountLoggedIn = 2;

  MainState();
  ~MainState();
  MainState(const MainState&) = delete;
  MainState& operator=(const MainState&) = delete;

  // The highlighted side-navigation item (0..4).
  platform::Rx<int> selectedIndex{0};
  // The five side-navigation items.
  QList<BtnInfo> itemList;
  // The page shown by the main window's page host.
  platform::PageController pageController{0};

  BtnInfo orderBtn;
  // Both sockets are meant to be up; makes each connectivity transition
  // close or reopen them once.
  bool reconnect = false;
  BtnInfo networkStatusBtn;
  BtnInfo networkConnectedBtn;
  BtnInfo networkErrorBtn;

  // The status bar's tickers: the very records of the splash index map.
  QList<std::shared_ptr<StockInfo>> indexInfos;
  // The positions by inner code, with their figures in HKD.
  PositionBook positionList;
  QList<std::shared_ptr<TradeOptionModel>> optionList;
  std::shared_ptr<UnitAssetInfo> hkdUnitAsset;
  std::shared_ptr<UnitAssetInfo> cnhUnitAsset;

  int loginType = kNoStockAccount;
  int organUserType = 0;
  std::optional<DBUser> dbUser;
  std::optional<DBUserTradeAccount> stockTradeAccount;

  // The title bar's message button; selected while page 5 is shown through it.
  BtnInfo messageBtn;
  bool hasUnreadMessage = false;

  // The title bar's stock search: its text (a hidden line edit that the
  // visible field mirrors) and its focus.
  std::unique_ptr<platform::TextController> searchController;
  platform::FocusNode searchFocusNode;
  platform::Rx<bool> searchHasText{false};
  platform::Rx<bool> searchHasFocus{false};

  // Where the key handler is installed, from onInit to onClose.
  platform::HardwareKeyboard* hardwareKeyboard = nullptr;

  // Descriptors as built at construction, in the current language.
  static QList<BtnInfo> buildItemList();
  static BtnInfo buildOrderBtn();
  static BtnInfo buildNetworkConnectedBtn();
  static BtnInfo buildNetworkErrorBtn();
  static BtnInfo buildMessageBtn();
};
