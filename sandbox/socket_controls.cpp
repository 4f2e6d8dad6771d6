/*
 * Turns test requests into actions on the live socket connections. Handlers that change something
 * accept POST alone and check their arguments before acting; status accepts GET. Dropping,
 * corrupting and stalling go through the shared connection table, the rest through the trade or
 * market service. The handlers hold references, so the table and both services must outlive their
 * use by the controls.
 */
#include "socket_controls.h"

#include <algorithm>

#include "controls.h"
#include "market_socket_server.h"
#include "socket_connections.h"
#include "socket_frames.h"
#include "trade_socket_server.h"

namespace sandbox {

namespace {

ApiReply ok(Json body = Json::object()) {
  body["ok"] = true;
  return ApiReply::json(body);
}

ApiReply refused(const QString& error, int status = 400) {
  Json body = Json::object();
  body["ok"] = false;
  body["error"] = utf8(error);
  return ApiReply::json(body, status);
}

ApiReply postOnly() { return refused(QStringLiteral("use POST"), 405); }

// "trade", "market" or "all" (the default).
struct Sides {
  bool trade = true;
  bool market = true;
  // False marks an unknown word, so that a typing error is refused instead of quietly reaching
  // nobody.
  bool valid = true;
};

// An empty choice takes the caller's fallback, which differs between controls.
Sides sidesOf(const ApiRequest& request, const char* fallback) {
  QString which = request.text("which");
  if (which.isEmpty()) which = QString::fromLatin1(fallback);
  if (which == QLatin1String("trade")) return {true, false, true};
  if (which == QLatin1String("market")) return {false, true, true};
  if (which == QLatin1String("all")) return {true, true, true};
  return {false, false, false};
}

}  // namespace

void registerSocketControls(Controls& controls, SocketConnections& connections, TradeSocketServer& trade,
                            MarketSocketServer& market) {
  using Side = SocketConnections::Side;
  // Captured by copy below, since this local is gone once registration returns while the handlers
  // live on.
  auto post = [](const ApiRequest& request) { return request.method == HttpMethod::Post; };

  controls.addControl(QStringLiteral("socket/drop"), [&, post](const ApiRequest& request) {
    if (!post(request)) return postOnly();
    const Sides sides = sidesOf(request, "all");
    if (!sides.valid) return refused(QStringLiteral("which must be trade, market or all"));
    Json body = Json::object();
    // The sum of both sides: two trade and one market connection give 3, or 1 when just the market
    // side is chosen.
    body["dropped"] = (sides.trade ? connections.dropAll(Side::Trade) : 0) +
                      (sides.market ? connections.dropAll(Side::Market) : 0);
    return ok(body);
  });
  controls.addControl(QStringLiteral("socket/expire"), [&, post](const ApiRequest& request) {
    if (!post(request)) return postOnly();
    Json body = Json::object();
    body["sent"] = trade.sendExpired(request.integer("userId").value_or(0));
    return ok(body);
  });
  controls.addControl(QStringLiteral("socket/corrupt"), [&, post](const ApiRequest& request) {
    if (!post(request)) return postOnly();
    // Falls back to the trade side alone, so market clients are left untouched unless asked for.
    const Sides sides = sidesOf(request, "trade");
    if (!sides.valid) return refused(QStringLiteral("which must be trade, market or all"));
    Json body = Json::object();
    // The count covers the chosen connections, including stalled ones, to which nothing is
    // written.
    body["sent"] = (sides.trade ? connections.writeAll(Side::Trade, TradeSocketServer::corruptFrame()) : 0) +
                   (sides.market ? connections.writeAll(Side::Market, MarketSocketServer::corruptFrame()) : 0);
    return ok(body);
  });
  // The server hangs without closing: with `partial` it first writes the
  // start of a frame and never its end.
  controls.addControl(QStringLiteral("socket/stall"), [&, post](const ApiRequest& request) {
    if (!post(request)) return postOnly();
    const Sides sides = sidesOf(request, "all");
    if (!sides.valid) return refused(QStringLiteral("which must be trade, market or all"));
    const auto flag = request.params.find("partial");
    // Just a JSON true counts; the text "true" or the number 1 leaves it off. The type is tested
    // first because get<bool>() throws on other types.
    const bool partial = flag != request.params.end() && flag->is_boolean() && flag->get<bool>();
    // The filler is longer than the cut, 32 bytes against 20 here and 64 against 12 below, so a
    // frame that carries its body whole is broken off before its end.
    const QByteArray tradeStart = partial ? tradeFrame(255, 0, QByteArray(32, 'x')).first(20) : QByteArray();
    const QByteArray marketStart = partial ? marketFrame(QByteArray(64, 'x')).first(12) : QByteArray();
    Json body = Json::object();
    body["stalled"] = (sides.trade ? connections.stallAll(Side::Trade, tradeStart) : 0) +
                      (sides.market ? connections.stallAll(Side::Market, marketStart) : 0);
    return ok(body);
  });
  controls.addControl(QStringLiteral("socket/notice"), [&, post](const ApiRequest& request) {
    if (!post(request)) return postOnly();
    Json body = Json::object();
    body["sent"] = trade.sendNotice(request.integer("userId").value_or(0));
    return ok(body);
  });
  controls.addControl(QStringLiteral("socket/quote-rate"), [&, post](const ApiRequest& request) {
    if (!post(request)) return postOnly();
    const std::optional<qint64> ms = request.integer("ms");
    // Clamped while still 64 bits wide: 4294967396 narrowed straight to a 32-bit int would usually
    // become 100 and could pass as a valid rate, whereas clamped it stays at 1073741824.
    if (!ms || !market.setRateMs(int(std::clamp<qint64>(*ms, -1, 1 << 30))))
      return refused(QStringLiteral("ms must lie in %1..%2").arg(MarketSocketServer::kMinRateMs).arg(MarketSocketServer::kMaxRateMs));
    Json body = Json::object();
    // Read back from the service, so the reply shows the rate in force.
    body["rateMs"] = market.rateMs();
    return ok(body);
  });
  controls.addControl(QStringLiteral("socket/status"), [&](const ApiRequest& request) {
    if (request.method != HttpMethod::Get) return refused(QStringLiteral("use GET"), 405);
    Json body = Json::object();
    body["trade"] = trade.status();
    body["market"] = market.status();
    return ok(body);
  });
  // Ties both socket services to the sandbox's common reset.
  controls.onReset([&] {
    trade.reset();
    market.reset();
  });
}

}  // namespace sandbox
