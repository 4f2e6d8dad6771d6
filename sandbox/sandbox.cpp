#include "sandbox.h"

namespace sandbox {

namespace {

ApiReply plainError(int status, const QString& msg) {
  Json body = Json::object();
  body["code"] = std::to_string(status);
  body["msg"] = utf8(msg);
  body["data"] = nullptr;
  return ApiReply::json(body, status);
}

}  // namespace

Sandbox::Sandbox(QByteArray aesKey, QByteArray aesIv, quint64 seed, int stockCount)
    : market_(seed, stockCount),
      marketApi_(market_),
      accountApi_(accounts_),
      watchlists_(market_),
      tradeBook_(market_),
      config_(std::move(aesKey), std::move(aesIv)),
      controls_(faults_, requests_, accounts_, watchlists_) {
  controls_.onReset([this] { tradeBook_.reset(); });
  buildRoutes();
}

void Sandbox::setMailer(std::function<void(const QString&, const QString&)> mailer) {
  accounts_.setMailer(std::move(mailer));
}

void Sandbox::buildRoutes() {
  using enum ServerRole;
  constexpr HttpMethod kGet = HttpMethod::Get;
  constexpr HttpMethod kPost = HttpMethod::Post;
  auto& r = routes_;
  auto& account = accountApi_;
  auto& quotes = marketApi_;
  auto& watch = watchlists_;
  using Req = const ApiRequest&;

  // Services configuration.
  r.open(Configuration, kGet, "svrapi/server/f1TkI0k=/2", [this](Req) { return config_.reply(); });

  // Sign-in, settings and version.
  r.open(Business, kPost, "FinanceAppAPI/user/sendMessage", [&](Req q) { return account.sendCode(q); });
  r.open(Business, kPost, "FinanceAppAPI/user/userLogin", [&](Req q) { return account.emailLogin(q); });
  r.open(Business, kPost, "FinanceAppAPI/users/resetLoginPasswd", [&](Req q) { return account.resetLoginPassword(q); });
  r.open(Business, kPost, "FinanceAppAPI/users/resetTradePasswd", [&](Req q) { return account.resetTradePassword(q); });
  r.open(Business, kPost, "FinanceAppAPI/version/queryAppVersion", [&](Req q) { return account.appVersion(q); });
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
  r.withSession(Business, kPost, "FinanceAppAPI/user/queryUserSub", [&](Req q, Session& s) { return account.subscription(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/trade/queryUserOptionalCommodity",
                [&](Req q, Session& s) { return watch.list(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/trade/queryHaveAddOptionalCommodity",
                [&](Req q, Session& s) { return watch.contains(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/trade/addOptionalCommodity", [&](Req q, Session& s) { return watch.add(q, s); });
  r.withSession(Business, kPost, "FinanceAppAPI/trade/deleteOptionalCommodity",
                [&](Req q, Session& s) { return watch.remove(q, s); });

  // Account-opening option lists.
  r.open(Business, kGet, "Customer/openaccount/v1/loadSelectList", [&](Req q) { return quotes.accountOpeningLists(q); });

  // Market data.
  r.open(MarketData, kGet, "HqQueryApi/GetTick", [&](Req q) { return quotes.ticks(q); });
  r.open(MarketData, kGet, "HqQueryApi/GetCurrentKline", [&](Req q) { return quotes.klines(q); });
  r.open(MarketData, kGet, "HqQueryApi/GetCurrentFenShi", [&](Req q) { return quotes.intraday(q); });
  r.open(MarketData, kGet, "HqQueryApi/GetMainIndexMsg", [&](Req q) { return quotes.mainIndexes(q); });
}

Dispatched Sandbox::dispatch(const ApiRequest& request) {
  // The servers listen on loopback only; this also guards against a peer
  // that reaches a loopback socket from another address.
  if (!request.peer.isLoopback()) return {plainError(403, QStringLiteral("loopback peers only")), 0};
  if (Controls::isControlPath(request.path)) {
    try {
      return {controls_.handle(request), 0};
    } catch (const nlohmann::json::exception&) {
      return {plainError(400, QStringLiteral("a field of the control has the wrong kind")), 0};
    }
  }

  const Route* route = routes_.find(request.path);
  if (!route || route->role != request.role)
    return {plainError(404, QStringLiteral("no such path: %1").arg(request.path)), 0};
  if (route->method != request.method) return {plainError(405, QStringLiteral("method not allowed")), 0};

  requests_.record(request);
  const std::optional<Fault> fault = faults_.take(request.path);
  const int delay = fault ? fault->delayMs : 0;
  if (fault && (fault->code || fault->malformed || fault->httpStatus)) return {faultReply(request, *fault), delay};
  return {answer(*route, request), delay};
}

ApiReply Sandbox::answer(const Route& route, const ApiRequest& request) {
  try {
    if (route.open) return route.open(request);
    Session* session = accountApi_.authenticate(request);
    if (!session) return AccountApi::sessionInvalid(request);
    return route.withSession(request, *session);
  } catch (const nlohmann::json::exception&) {
    // A field of an unexpected JSON kind.
    return businessError(kCodeFailed, request.say("参数错误", "Invalid request"));
  }
}

ApiReply Sandbox::faultReply(const ApiRequest& request, const Fault& fault) const {
  const int status = fault.httpStatus ? fault.httpStatus : 200;
  const bool configuration = request.role == ServerRole::Configuration;
  if (fault.malformed) {
    if (configuration) return ApiReply::raw("%%not-base64%%", "text/plain;charset=UTF-8", status);
    return ApiReply::raw(R"({"code":"0","msg":"cut short","data":{"list":[)", "application/json;charset=UTF-8", status);
  }
  if (fault.code) {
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
  return plainError(status, QStringLiteral("injected HTTP status"));
}

}  // namespace sandbox
