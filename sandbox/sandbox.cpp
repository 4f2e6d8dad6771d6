/*
 * Joins the sandbox's domains into one object and answers requests through a single entry point.
 * The constructor links the domains, registers the test controls with their reset callbacks, and
 * fills the route table; from then on dispatch does the work. A request passes the peer check,
 * then goes either to the controls or to a route, where it is recorded, may meet an injected
 * fault, and otherwise reaches its handler, with a session if the route asks for one. The handlers
 * and callbacks refer to members of this object, so they are only valid as long as it lives at the
 * same place.
 */
#include "sandbox.h"

namespace sandbox {

namespace {

// The refusal sent when no handler answers: the HTTP status is repeated as text in the body, so a
// 404 carries "code":"404" and a null "data".
ApiReply plainError(int status, const QString& msg) {
  Json body = Json::object();
  body["code"] = std::to_string(status);
  body["msg"] = utf8(msg);
  body["data"] = nullptr;
  return ApiReply::json(body, status);
}

using SessionHandler = std::function<ApiReply(const ApiRequest&, Session&)>;

// A frozen account (user state 2) moves no money: its withdrawals, exchanges,
// deposit notices, internal transfers and bank-card changes are refused
// before anything else is looked at, as its settings changes are.
SessionHandler unlessFrozen(Accounts& accounts, SessionHandler handler) {
  // The state is read on each call, not when the route is registered, so freezing or unfreezing a
  // user takes effect with the next request. Accounts is held by reference and has to outlive the
  // handler; the wrapped handler is moved in and owned.
  return [&accounts, handler = std::move(handler)](const ApiRequest& q, Session& s) {
    // A session whose user is not found is not refused here; the request goes on to the wrapped
    // handler, which has to deal with it.
    if (const User* user = accounts.user(s.userId); user && user->state == kFrozenUserState)
      return businessError(kCodeFailed, q.say("账户已冻结，不能操作此功能", "The account is frozen"));
    return handler(q, s);
  };
}

}  // namespace

// C++ initialises members in the order the class declares them, whatever the order written here. A
// member whose constructor uses another one therefore has to be declared after it.
Sandbox::Sandbox(QByteArray aesKey, QByteArray aesIv, quint64 seed, int stockCount)
    : market_(seed, stockCount),
      marketApi_(market_),
      accountApi_(accounts_),
      watchlists_(market_),
      tradeBook_(market_),
      accountCentre_(accounts_, market_),
      bankCards_(accounts_),
      innerTransfers_(accounts_, accountCentre_),
      statements_(accounts_),
      optionDesk_(market_, uploads_),
      funds_(accounts_, tradeBook_, uploads_, bankCards_, innerTransfers_, accountCentre_),
      trading_(market_, accounts_, tradeBook_, funds_, uploads_),
      config_(std::move(aesKey), std::move(aesIv)),
      controls_(faults_, requests_, accounts_, watchlists_) {
  // A transfer between institution accounts costs the penalty a withdrawal
  // would, deducted from the amount the same way.
  optionDesk_.setAvailablePrincipal(
      [this](qint64 userId, const QString& currency) { return trading_.availablePrincipal(userId, currency); });
  // funds_ is constructed with innerTransfers_, so innerTransfers_ cannot get funds_ in its own
  // constructor; this callback closes the loop once both exist. It asks funds_ at the time of the
  // transfer, so a financing level changed by a control counts at once.
  innerTransfers_.setPenalty([this](qint64 userId, Cents amount) { return funds_.penaltyOn(userId, amount); });
  // The book comes back before the domains that re-seed from it.
  controls_.onReset([this] { tradeBook_.reset(); });
  // These two share one callback so that their order is fixed: funds_ is reset before trading_,
  // which was constructed with it. A new domain that keeps state needs its reset added to one of
  // these callbacks, or its data outlives a reset.
  controls_.onReset([this] {
    funds_.reset();
    trading_.reset();
  });
  // The trading controls only forward the request, and trading_ reads the fields. A field of the
  // wrong JSON kind may throw out of them, which dispatch turns into a 400.
  controls_.addControl(QStringLiteral("trading/place"), [this](const ApiRequest& q) { return trading_.placeControl(q); });
  controls_.addControl(QStringLiteral("trading/match"), [this](const ApiRequest& q) { return trading_.matchControl(q); });
  controls_.addControl(QStringLiteral("trading/neighbour"),
                       [this](const ApiRequest& q) { return trading_.neighbourControl(q); });
  // The handlers run only from dispatch, so registering them before the remaining controls makes
  // no difference; control paths and routes are kept in separate tables.
  buildRoutes();
  addAccountCentreControls();
  addMessageAndOptionControls();
  // Start-up reminders: what the login replies report of the annual review
  // and the financing expiry (the seeded users report neither; reset clears
  // them with the users).
  controls_.addControl(QStringLiteral("account/reminders"),
                       [this](const ApiRequest& q) { return accountApi_.remindersControl(q); });
  // The user's state, organisation type, algorithmic-trading, authorisation
  // and gender fields.
  controls_.addControl(QStringLiteral("account/user"), [this](const ApiRequest& q) { return accountApi_.userControl(q); });
  // POST {"entries"}: how many addresses the resend minutes and the sign-in
  // failures keep at most, so a test can fill them with a few requests; a
  // reset brings the default back.
  controls_.addControl(QStringLiteral("account/address-table"), [this](const ApiRequest& q) {
    // A missing value and anything below 1 get the same 400, and the capacity stays as it was.
    const auto entries = q.integer("entries");
    if (!entries || *entries < 1) return ApiReply::json(Json{{"ok", false}, {"error", "entries is a whole number >= 1"}}, 400);
    accounts_.setAddressTableCapacity(qsizetype(*entries));
    return ApiReply::json(Json{{"ok", true}});
  });
  // POST {"userId"?, "level"}: the user's financing level; 0 means no
  // contract runs, so withdrawals and transfers cost no penalty interest.
  controls_.addControl(QStringLiteral("funds/financing"), [this](const ApiRequest& q) {
    // Zero is a valid level, so the test is for below zero, and a missing level is refused instead
    // of being read as 0, which would silently end the financing.
    const auto level = q.integer("level");
    if (!level || *level < 0) return ApiReply::json(Json{{"ok", false}, {"error", "level is a whole number >= 0"}}, 400);
    // Without a userId the change applies to the demo user.
    funds_.setFinancingLevel(q.integer("userId").value_or(kDemoUserId), int(*level));
    return ApiReply::json(Json{{"ok", true}});
  });
  // POST {"userId"?}: the house credits the user's deposit notices that are
  // still being credited (status 2 becomes 1).
  controls_.addControl(QStringLiteral("funds/credit"), [this](const ApiRequest& q) {
    return ApiReply::json(Json{{"ok", true}, {"credited", funds_.creditDeposits(q.integer("userId").value_or(kDemoUserId))}});
  });
}

// Registers the controls of financing contracts, bank cards and internal transfers, together with
// the reset of those three domains. The constructor calls it once; a second call would add the
// reset callback again.
void Sandbox::addAccountCentreControls() {
  controls_.onReset([this] {
    accountCentre_.reset();
    bankCards_.reset();
    innerTransfers_.reset();
  });
  // POST {"userId"?}: the house reviews the pending financing applications,
  // ratio changes and terminations (of one user, or of all).
  controls_.addControl(QStringLiteral("financing/review"), [this](const ApiRequest& q) {
    // A missing userId is not replaced by the demo user here: the request is passed on whole,
    // since leaving it out stands for all users.
    return accountCentre_.reviewControl(q);
  });
  // POST {"id", "status"}: the contract moves to that status (any of the
  // status codes), as the house would move it.
  controls_.addControl(QStringLiteral("financing/status"), [this](const ApiRequest& q) {
    return accountCentre_.statusControl(q);
  });
  // GET ?userId=N: the contract, card and institution-account ids of a user,
  // seeded as on the user's first request, to try them as someone else.
  controls_.addControl(QStringLiteral("accountcentre/owned"), [this](const ApiRequest& q) {
    // Unlike the funds controls, this one has no default user. Its use is to name someone other
    // than the caller, so a forgotten userId gets a 400 and not the demo user's ids.
    const auto userId = q.integer("userId");
    if (!userId) return ApiReply::json(Json{{"ok", false}, {"error", "userId is missing"}}, 400);
    return ApiReply::json(Json{{"ok", true},
                               {"contracts", accountCentre_.ownedIds(*userId)},
                               {"cards", bankCards_.ownedIds(*userId)},
                               {"organAccounts", innerTransfers_.ownedIds(*userId)}});
  });
}

// Registers the controls of messages, the version offer, statements, options and uploads, with
// their resets. Most of them act on the user that userOf picks; the version offer and the upload
// lookup take no user from it.
void Sandbox::addMessageAndOptionControls() {
  controls_.onReset([this] {
    notices_.reset();
    statements_.reset();
    uploads_.reset();
    optionDesk_.reset();
  });
  // The lambdas below copy this helper. It is a local variable, so capturing it by reference would
  // leave them with a dangling reference once this function returns.
  const auto userOf = [](const ApiRequest& q) { return q.integer("userId").value_or(kDemoUserId); };
  controls_.addControl(QStringLiteral("messages/owned"), [this, userOf](const ApiRequest& q) {
    Json body = Json::object();
    body["ok"] = true;
    // Set to an array before the loop, so that a user without messages gets [] and not a missing
    // field.
    body["ids"] = Json::array();
    for (qint64 id : notices_.idsOf(userOf(q))) body["ids"].push_back(id);
    return ApiReply::json(body);
  });
  // POST {userId?, title, html, read?, count?}: `count` (default 1) new
  // messages at the top of the user's inbox, the last one topmost; their ids.
  controls_.addControl(QStringLiteral("messages/add"), [this, userOf](const ApiRequest& q) {
    const qint64 count = q.integer("count").value_or(1);
    // Checked before the first message is added, so a refused count, such as 0 or 1001, leaves the
    // inbox untouched.
    if (count < 1 || count > 1000) return ApiReply::json(Json{{"ok", false}, {"error", "count is 1 to 1000"}}, 400);
    Json body = Json::object();
    body["ok"] = true;
    body["ids"] = Json::array();
    // The messages are identical apart from their ids, which are listed in the order of creation:
    // with a count of 3, the third id belongs to the topmost message. Only a "read" of exactly 1
    // adds them as read; a missing value or any other number adds them unread.
    for (qint64 i = 0; i < count; ++i)
      body["ids"].push_back(notices_.add(userOf(q), q.text("title"), q.text("html"), q.integer("read").value_or(0) == 1));
    return ApiReply::json(body);
  });
  // POST {versionNo?, versionName?, forceUpdate?, url?}: the build the version
  // query offers from now on.
  controls_.onReset([this] { accountApi_.resetVersionOffer(); });
  controls_.addControl(QStringLiteral("version/offer"),
                       [this](const ApiRequest& q) { return accountApi_.versionControl(q); });
  // Reports what statements_ has noted as mailed to the user, so a test can check the effect of
  // the sendBill route without a mailbox.
  controls_.addControl(QStringLiteral("statements/mailed"), [this, userOf](const ApiRequest& q) {
    Json body = Json::object();
    body["ok"] = true;
    body["mailed"] = statements_.mailedTo(userOf(q));
    return ApiReply::json(body);
  });
  controls_.addControl(QStringLiteral("options/owned"),
                       [this, userOf](const ApiRequest& q) { return ApiReply::json(optionDesk_.owned(userOf(q))); });
  controls_.addControl(QStringLiteral("options/quote"),
                       [this, userOf](const ApiRequest& q) { return ApiReply::json(optionDesk_.quoteNow(userOf(q))); });
  controls_.addControl(QStringLiteral("options/advance"),
                       [this, userOf](const ApiRequest& q) { return ApiReply::json(optionDesk_.advance(userOf(q))); });
  controls_.addControl(QStringLiteral("options/fill"), [this, userOf](const ApiRequest& q) {
    // A missing id is passed on as 0 and not refused here, so the reply to it is whatever fill
    // makes of that id.
    return ApiReply::json(optionDesk_.fill(userOf(q), q.integer("id").value_or(0)));
  });
  controls_.addControl(QStringLiteral("uploads"), [this](const ApiRequest& q) {
    const Uploads::Stored* stored = uploads_.find(q.text("objectId"));
    Json body = Json::object();
    // Filled in before the early return, so that an unknown objectId gets {"ok": false} with
    // status 404 and the stored fields are read only when there is an object.
    body["ok"] = stored != nullptr;
    if (!stored) return ApiReply::json(body, 404);
    body["userId"] = stored->userId;
    body["fileName"] = utf8(stored->fileName);
    // The file may hold any bytes, while a JSON string has to be valid UTF-8, so the content
    // travels as Base64: the three bytes "abc" become "YWJj".
    body["base64"] = stored->data.toBase64().toStdString();
    return ApiReply::json(body);
  });
}

// Passes the mailer on to accounts_, which uses it from then on; calling this again hands over a
// new one. It is separate from the constructor, so the sandbox can be built before a mailer
// exists.
void Sandbox::setMailer(std::function<void(const QString&, const QString&)> mailer) {
  accounts_.setMailer(std::move(mailer));
}

// Fills the table that dispatch searches. The choice between open and withSession decides whether
// a handler can run without a signed-in user, and unlessFrozen adds the check of the account's
// state on top. A path added here is compared as a whole string, so it is written without a
// leading slash and matches only in exactly this form.
void Sandbox::buildRoutes() {
  using enum ServerRole;
  constexpr HttpMethod kGet = HttpMethod::Get;
  constexpr HttpMethod kPost = HttpMethod::Post;
  // These names are references to members, so the handlers that capture them with [&] stay bound
  // to the members after this function returns. An ordinary local variable captured in the same
  // way would dangle.
  auto& r = routes_;
  auto& account = accountApi_;
  auto& quotes = marketApi_;
  auto& watch = watchlists_;
  using Req = const ApiRequest&;

  // Services configuration.
  r.open(Configuration, kGet, "svrapi/server/f1TkI0k=/2", [this](Req) { return config_.reply(); });

  // Sign-in, settings and version.
  r.open(Business, kPost, "FinanceAppAPI/user/sendMessage", [&](Req q) { return account.sendCode(q); });
  // Signing in, asking for a code and resetting a password are open routes, because the caller has
  // no session yet or can no longer get one.
  r.open(Business, kPost, "FinanceAppAPI/user/userLogin", [&](Req q) { return account.emailLogin(q); });
  r.open(Business, kPost, "FinanceAppAPI/users/resetLoginPasswd", [&](Req q) { return account.resetLoginPassword(q); });
  r.open(Business, kPost, "FinanceAppAPI/users/resetTradePasswd", [&](Req q) { return account.resetTradePassword(q); });
  r.open(Business, kPost, "FinanceAppAPI/version/queryAppVersion", [&](Req q) { return account.appVersion(q); });
  // These two logins build on an existing session: without a valid one the caller gets the
  // session-invalid reply and the handler does not run.
  r.withSession(Business, kPost, "FinanceAppAPI/user/loginByTradeAccount",
                [&](Req q, Session& s) { return account.tradeAccountLogin(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/user/grantLoginAccount",
                [&](Req q, Session& s) { return account.authorisedLogin(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/user/queryLoginTradeAccount",
                [&](Req q, Session& s) { return account.userInfo(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/users/modifyMail", [&](Req q, Session& s) { return account.modifyEmail(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/users/modifyMobile",
                [&](Req q, Session& s) { return account.modifyMobile(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/users/modifyPwd",
                [&](Req q, Session& s) { return account.modifyLoginPassword(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/users/modifyPwdByAccount",
                [&](Req q, Session& s) { return account.modifyTradePassword(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/user/setGrantLogin", [&](Req q, Session& s) { return account.grantLogin(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/user/cancelGrantLogin",
                [&](Req q, Session& s) { return account.revokeLogin(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/user/openAlgorithmState",
                [&](Req q, Session& s) { return account.algorithmSwitch(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/user/closeUser", [&](Req q, Session& s) { return account.closeUser(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/user/loginOut", [&](Req q, Session& s) { return account.logout(q, s); });

  // Stock list, markets, rates, trading periods, subscription level, watchlist.
  r.open(Business, kPost, "FinanceAppAPI/stock/index", [&](Req q) { return quotes.stockList(q); });
  r.open(Business, kPost, "FinanceAppAPI/trade/queryMarkets", [&](Req q) { return quotes.markets(q); });
  r.open(Business, kPost, "FinanceAppAPI/trade/queryRate", [&](Req q) { return quotes.rates(q); });
  r.open(Business, kPost, "FinanceAppAPI/trade/queryCommodityOpenTime", [&](Req q) { return quotes.tradeTime(q); });
  // From here on the answers depend on the user, so a session is required, while the lists above
  // are the same for everyone and stay open.
  r.withSession(Business, kPost, "FinanceAppAPI/user/queryUserSub", [&](Req q, Session& s) { return account.subscription(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/trade/queryUserOptionalCommodity",
                [&](Req q, Session& s) { return watch.list(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/trade/queryHaveAddOptionalCommodity",
                [&](Req q, Session& s) { return watch.contains(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/trade/addOptionalCommodity", [&](Req q, Session& s) { return watch.add(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/trade/deleteOptionalCommodity",
                [&](Req q, Session& s) { return watch.remove(q, s); });

  // Account centre: capital flow, financing contracts, annual review, bank cards, internal transfers.
  {
    auto& centre = accountCentre_;
    auto& cards = bankCards_;
    auto& inner = innerTransfers_;
    // Registers a member function of the account centre as a POST route with a session. It works
    // only for handlers with exactly this signature. The inner lambda copies the member pointer,
    // because the parameter is gone when own returns, whereas centre refers to a member and may be
    // captured by reference.
    const auto own = [&](const char* path, ApiReply (AccountCentre::*handler)(const ApiRequest&, Session&)) {
      r.withSession(Business, kPost, path, [&centre, handler](Req q, Session& s) { return (centre.*handler)(q, s); });
    };
    own("FinanceAppAPI/charge/queryUserCashFlow", &AccountCentre::cashFlow);
    own("FinanceAppAPI/trade/queryTradeSxf", &AccountCentre::tradeFees);
    own("FinanceAppAPI/trade/queryTradeYk", &AccountCentre::tradeProfitLoss);
    own("FinanceAppAPI/charge/queryUserTransfer", &AccountCentre::transfers);
    own("FinanceAppAPI/charge/queryCashFlowEquity", &AccountCentre::equityFlow);
    own("FinanceAppAPI/userApplyRecord/recordPullList", &AccountCentre::configuration);
    own("FinanceAppAPI/userApplyRecord/queryRecord", &AccountCentre::records);
    own("FinanceAppAPI/userApplyRecord/saveRecord", &AccountCentre::apply);
    own("FinanceAppAPI/userApplyRecord/changeContractRate", &AccountCentre::changeRate);
    own("FinanceAppAPI/userApplyRecord/renewalLevelRecord", &AccountCentre::renewal);
    own("FinanceAppAPI/userApplyRecord/levelRecordNotRemind", &AccountCentre::noRemind);
    own("FinanceAppAPI/userApplyRecord/queryLastTradeDate", &AccountCentre::lastTradeDate);
    own("FinanceAppAPI/userApplyRecord/queryStopLevelDetail", &AccountCentre::stopDetail);
    own("FinanceAppAPI/userApplyRecord/stopLevelRecord", &AccountCentre::stop);
    own("FinanceAppAPI/userApplyRecord/signLevelRecordDetail", &AccountCentre::letter);
    own("FinanceAppAPI/userApplyRecord/confirmSignLevelRecord", &AccountCentre::sign);
    own("FinanceAppAPI/userApplyRecord/queryHisSignRecord", &AccountCentre::signedLetter);
    own("Customer/user/oneClickUpdate", &AccountCentre::oneClickUpdate);
    // Listing cards, listing areas and sending a code change no card, so they stay open to a
    // frozen account; the three routes after them change cards and are wrapped in unlessFrozen.
    r.withSession(Business, kPost, "FinanceAppAPI/user/queryUsersBank", [&cards](Req q, Session& s) { return cards.list(q, s); });
    r.withSession(Business, kPost, "Customer/user/queryAreaList", [&cards](Req q, Session& s) { return cards.areas(q, s); });
    r.withSession(Business, kPost, "FinanceAppAPI/util/sendEmailOrMsg", [&cards](Req q, Session& s) { return cards.sendCode(q, s); });
    r.withSession(Business, kPost, "FinanceAppAPI/user/saveUserBank",
                  unlessFrozen(accounts_, [&cards](Req q, Session& s) { return cards.savePersonal(q, s); }));
    r.withSession(Business, kPost, "FinanceAppAPI/user/saveOrganBank",
                  unlessFrozen(accounts_, [&cards](Req q, Session& s) { return cards.saveInstitutional(q, s); }));
    r.withSession(Business, kPost, "FinanceAppAPI/user/unbundUserBank",
                  unlessFrozen(accounts_, [&cards](Req q, Session& s) { return cards.remove(q, s); }));
    r.withSession(Business, kPost, "FinanceAppAPI/organ/queryOrganList", [&inner](Req q, Session& s) { return inner.list(q, s); });
    // The transfer is wrapped because it moves money, while the list of accounts above it only
    // reads and is not.
    r.withSession(Business, kPost, "FinanceAppAPI/organ/innerTransefer",
                  unlessFrozen(accounts_, [&inner](Req q, Session& s) { return inner.transfer(q, s); }));
  }

  // Messages, statements, uploads and over-the-counter options.
  auto& notices = notices_;
  auto& statements = statements_;
  auto& desk = optionDesk_;
  r.withSession(Business, kPost, "FinanceAppAPI/sysnotice/query", [&](Req q, Session& s) { return notices.query(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/sysnotice/update", [&](Req q, Session& s) { return notices.update(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/trade/querysettlement",
                [&](Req q, Session& s) { return statements.list(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/trade/sendBill", [&](Req q, Session& s) { return statements.sendBill(q, s); });
  // Stores a file under an object id that later requests can name. optionDesk_ and funds_ were
  // given the same uploads_, so a file sent here is within reach of both.
  r.withSession(Business, kPost, "FinanceAppAPI/upload/uploadFile",
                [this](Req q, Session& s) { return uploads_.upload(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/trade/getUsersOption", [&](Req q, Session& s) { return desk.positions(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/trade/getEndUsersOption",
                [&](Req q, Session& s) { return desk.endedPositions(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/trade/getUsersOptionInfo",
                [&](Req q, Session& s) { return desk.positionDetail(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/option/addOptionFile", [&](Req q, Session& s) { return desk.attachFiles(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/option/optionQueryPrice", [&](Req q, Session& s) { return desk.enquire(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/option/optionQueryQueryPrice",
                [&](Req q, Session& s) { return desk.enquiries(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/option/optionQueryQueryPriceItem",
                [&](Req q, Session& s) { return desk.enquiryQuotes(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/option/queryPiceImport",
                [&](Req q, Session& s) { return desk.importEnquiries(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/option/optionCreateOrder",
                [&](Req q, Session& s) { return desk.createOrder(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/option/optionUpdateOrder",
                [&](Req q, Session& s) { return desk.modifyOrder(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/option/optionRevokeOrder",
                [&](Req q, Session& s) { return desk.revokeOrder(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/option/optionQueryOrder", [&](Req q, Session& s) { return desk.orders(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/option/optionQueryOrderInfo",
                [&](Req q, Session& s) { return desk.orderDetail(q, s); });

  // Trade information, order entry and funds: answered from the order book.
  {
    auto& trade = trading_;
    auto& funds = funds_;
    r.withSession(Business, kPost, "FinanceAppAPI/cash/queryUnitAssetsList", [&](Req q, Session& s) { return trade.unitAssets(q, s); });
    r.withSession(Business, kPost, "FinanceAppAPI/stock/queryStockHolding", [&](Req q, Session& s) { return trade.positions(q, s); });
    r.withSession(Business, kPost, "FinanceAppAPI/stock/queryStockOrder", [&](Req q, Session& s) { return trade.orders(q, s); });
    r.withSession(Business, kPost, "FinanceAppAPI/stock/queryStockDeal", [&](Req q, Session& s) { return trade.deals(q, s); });
    r.withSession(Business, kPost, "FinanceAppAPI/trade/getTradeTotal", [&](Req q, Session& s) { return trade.tradeTotals(q, s); });
    r.withSession(Business, kPost, "FinanceAppAPI/trade/queryRqList", [&](Req q, Session& s) { return trade.lendingPool(q, s); });
    r.withSession(Business, kPost, "FinanceAppAPI/trade/queryMinChange", [&](Req q, Session& s) { return trade.tradingRules(q, s); });
    // The exports are the only session routes answered to GET. The enum value, not the path,
    // decides what is exported: exportQueryTradeHolding delivers the deals.
    r.withSession(Business, kGet, "FinanceAppAPI/trade/exportQueryTradeHolding",
                  [&](Req q, Session& s) { return exportTradeRecords(trade, q, s, TradeExport::Deals); });
    r.withSession(Business, kGet, "FinanceAppAPI/trade/exportCengjiao",
                  [&](Req q, Session& s) { return exportTradeRecords(trade, q, s, TradeExport::Summary); });
    r.withSession(Business, kGet, "FinanceAppAPI/trade/exportWeiTuo",
                  [&](Req q, Session& s) { return exportTradeRecords(trade, q, s, TradeExport::Orders); });
    r.withSession(Business, kPost, "FinanceAppAPI/algo/algoQuery", [&](Req q, Session& s) { return trade.algoOrders(q, s); });
    r.withSession(Business, kPost, "FinanceAppAPI/algo/algoStop", [&](Req q, Session& s) { return trade.algoStop(q, s); });
    r.withSession(Business, kPost, "FinanceAppAPI/algo/algoTrade", [&](Req q, Session& s) { return trade.algoTrade(q, s); });
    r.withSession(Business, kPost, "FinanceAppAPI/user/queryAlgorithmConfig", [&](Req q, Session& s) { return trade.algoConfig(q, s); });
    // Looking up pending deposits or the interest a withdrawal would cost moves nothing, so a
    // frozen account may still do it; the withdrawal, exchange and deposit notice below are
    // wrapped.
    r.withSession(Business, kPost, "FinanceAppAPI/charge/queryExchangeCharge", [&](Req q, Session& s) { return funds.pendingDeposits(q, s); });
    r.withSession(Business, kPost, "FinanceAppAPI/charge/queryWithdrawalInterest",
                  [&](Req q, Session& s) { return funds.withdrawalInterest(q, s); });
    r.withSession(Business, kPost, "FinanceAppAPI/charge/withdrawal",
                  unlessFrozen(accounts_, [&](Req q, Session& s) { return funds.withdraw(q, s); }));
    r.withSession(Business, kPost, "FinanceAppAPI/charge/exchangeCurrency",
                  unlessFrozen(accounts_, [&](Req q, Session& s) { return funds.exchange(q, s); }));
    r.withSession(Business, kPost, "FinanceAppAPI/charge/xianxia",
                  unlessFrozen(accounts_, [&](Req q, Session& s) { return funds.depositNotice(q, s); }));
  }

  // Account-opening option lists.
  r.open(Business, kGet, "Customer/openaccount/v1/loadSelectList", [&](Req q) { return quotes.accountOpeningLists(q); });

  // Market data.
  r.open(MarketData, kGet, "HqQueryApi/GetTick", [&](Req q) { return quotes.ticks(q); });
  r.open(MarketData, kGet, "HqQueryApi/GetCurrentKline", [&](Req q) { return quotes.klines(q); });
  r.open(MarketData, kGet, "HqQueryApi/GetCurrentFenShi", [&](Req q) { return quotes.intraday(q); });
  r.open(MarketData, kGet, "HqQueryApi/GetMainIndexMsg", [&](Req q) { return quotes.mainIndexes(q); });
}

// Answers one request and returns the reply with a delay in milliseconds. The checks run from the
// general to the particular: peer, control path, route and role, method. A request that fails one
// of them gets its refusal with no delay and uses up no fault.
Dispatched Sandbox::dispatch(const ApiRequest& request) {
  // The servers listen on loopback only; this also guards against a peer
  // that reaches a loopback socket from another address.
  if (!request.peer.isLoopback()) return {plainError(403, QStringLiteral("loopback peers only")), 0};
  // Controls are handled ahead of the routes, so they are neither recorded here nor hit by an
  // injected fault; a test can still reach them while faults are set. The server role plays no
  // part in this branch.
  if (Controls::isControlPath(request.path)) {
    try {
      return {controls_.handle(request), 0};
    } catch (const nlohmann::json::exception&) {
      return {plainError(400, QStringLiteral("a field of the control has the wrong kind")), 0};
    }
  }

  // A path that exists on another server gets the same 404 as an unknown one. The method is
  // compared only afterwards, so a 405 tells the caller that the path itself is right.
  const Route* route = routes_.find(request.path);
  if (!route || route->role != request.role)
    return {plainError(404, QStringLiteral("no such path: %1").arg(request.path)), 0};
  if (route->method != request.method) return {plainError(405, QStringLiteral("method not allowed")), 0};

  // Recorded before the fault is looked up, so a request that is answered with a fault still
  // appears in the record.
  requests_.record(request);
  // A fault with a code, a malformed body or an HTTP status replaces the answer, and the handler
  // does not run, so nothing changes in the domains. A fault with only a delay keeps the real
  // answer: with delayMs 500 the handler runs at once and its reply is returned together with 500.
  const std::optional<Fault> fault = faults_.take(request.path);
  const int delay = fault ? fault->delayMs : 0;
  if (fault && (fault->code || fault->malformed || fault->httpStatus)) return {faultReply(request, *fault), delay};
  return {answer(*route, request), delay};
}

// Runs the route's handler, after finding the session if the route needs one. The two kinds are
// told apart by which function is set, so a route with neither would fail when called.
ApiReply Sandbox::answer(const Route& route, const ApiRequest& request) {
  try {
    if (route.open) return route.open(request);
    // Looked up inside the try block, so a field of the wrong kind met while authenticating gets
    // the same reply as one met in the handler. Changes a handler made before such an exception
    // are not undone.
    Session* session = accountApi_.authenticate(request);
    if (!session) return AccountApi::sessionInvalid(request);
    return route.withSession(request, *session);
  } catch (const nlohmann::json::exception&) {
    // A field of an unexpected JSON kind.
    return businessError(kCodeFailed, request.say("参数错误", "Invalid request"));
  }
}

// Builds the reply of an injected fault. A malformed body wins over a code, and a code over a bare
// status. Without an HTTP status the reply goes out as 200, so a fault with only a code looks like
// an ordinary business refusal.
ApiReply Sandbox::faultReply(const ApiRequest& request, const Fault& fault) const {
  const int status = fault.httpStatus ? fault.httpStatus : 200;
  const bool configuration = request.role == ServerRole::Configuration;
  if (fault.malformed) {
    // Each broken body fits what the client of that server decodes first: "%" is not in the Base64
    // alphabet, and the JSON below stops inside an open array, so its "code":"0" is not enough to
    // make it parse.
    if (configuration) return ApiReply::raw("%%not-base64%%", "text/plain;charset=UTF-8", status);
    return ApiReply::raw(R"({"code":"0","msg":"cut short","data":{"list":[)", "application/json;charset=UTF-8", status);
  }
  if (fault.code) {
    // The configuration service has its own reply format, so config_ builds the body and only the
    // HTTP status is set here.
    if (configuration) {
      ApiReply reply = config_.replyWithCode(*fault.code, fault.msg);
      reply.status = status;
      return reply;
    }
    Json body = Json::object();
    body["code"] = *fault.code;
    body["msg"] = utf8(fault.msg);
    body["data"] = fault.data;
    return ApiReply::json(body, status);
  }
  // Reached only with an HTTP status set, since dispatch calls this function for one of the three
  // kinds and the other two have returned. A status of 503 gives a body with "code":"503".
  return plainError(status, QStringLiteral("injected HTTP status"));
}

}  // namespace sandbox
