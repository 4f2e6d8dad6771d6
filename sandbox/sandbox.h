// The simulated house: market, users, watchlists, the services
// configuration and the test controls, behind one dispatch of requests.
#pragma once

#include <functional>

#include "account_api.h"
#include "account_centre.h"
#include "accounts.h"
#include "bank_cards.h"
#include "config_service.h"
#include "controls.h"
#include "funds_api.h"
#include "inner_transfers.h"
#include "market.h"
#include "market_api.h"
#include "notices.h"
#include "option_desk.h"
#include "routes.h"
#include "statements.h"
#include "trade_book.h"
#include "trade_exports.h"
#include "trading_api.h"
#include "uploads.h"
#include "watchlists.h"

namespace sandbox {

struct Dispatched {
  ApiReply reply;
  int delayMs = 0;  // write the reply this much later
};

class Sandbox {
 public:
  Sandbox(QByteArray aesKey, QByteArray aesIv, quint64 seed, int stockCount);

  // Ports named by the services configuration.
  void setEndpoints(const Endpoints& endpoints) { config_.setEndpoints(endpoints); }
  // Where mailed codes go (the console).
  void setMailer(std::function<void(const QString& email, const QString& code)> mailer);

  // Answers one request: loopback check, test controls, injected faults,
  // session check, then the path's handler.
  Dispatched dispatch(const ApiRequest& request);

  const Market& market() const { return market_; }
  // Where domains register their resets and extra controls.
  Controls& controls() { return controls_; }
  // Shared with the socket services: the sessions their logins check, the
  // order book their orders go to, the prices their quotes come from.
  Accounts& accounts() { return accounts_; }
  TradeBook& tradeBook() { return tradeBook_; }

 private:
  // The one table of every path and its handler.
  void buildRoutes();
  // Resets and test controls of the account centre, bank cards and transfers.
  void addAccountCentreControls();
  ApiReply answer(const Route& route, const ApiRequest& request);
  ApiReply faultReply(const ApiRequest& request, const Fault& fault) const;
  // Resets and test controls of the messages, statements, uploads and
  // option desk.
  void addMessageAndOptionControls();

  Market market_;
  MarketApi marketApi_;
  Accounts accounts_;
  AccountApi accountApi_;
  Watchlists watchlists_;
  TradeBook tradeBook_;
  AccountCentre accountCentre_;
  BankCards bankCards_;
  InnerTransfers innerTransfers_;
  // Messages, statements, uploads and the option desk.
  Notices notices_;
  Statements statements_;
  Uploads uploads_;
  OptionDesk optionDesk_;
  FundsApi funds_;
  TradingApi trading_;
  ConfigService config_;
  Faults faults_;
  RecentRequests requests_;
  Controls controls_;
  Routes routes_;
};

}  // namespace sandbox
