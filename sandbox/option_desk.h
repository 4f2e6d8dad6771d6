// The over-the-counter option desk: each user's option positions (in force
// and ended), price enquiries with the desk's quotes, option orders and the
// documents attached to positions, in memory for the run.
//
// Every id a request names is looked up in the signed-in user's book only;
// another user's id is answered as unknown.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include "accounts.h"
#include <functional>
#include <optional>

#include "api_types.h"
#include "market.h"
#include "uploads.h"

namespace sandbox {

class OptionDesk {
 public:
  OptionDesk(const Market& market, const Uploads& uploads);

  void reset();

  // Where the client's available principal in a currency comes from: an
  // order row answers it as `principalEn`, the sum its premium is held to.
  void setAvailablePrincipal(std::function<std::optional<double>(qint64 userId, const QString& currency)> source);

  // Positions: in force, ended, one's detail, documents attached.
  ApiReply positions(const ApiRequest& request, Session& session);
  ApiReply endedPositions(const ApiRequest& request, Session& session);
  ApiReply positionDetail(const ApiRequest& request, Session& session);
  ApiReply attachFiles(const ApiRequest& request, Session& session);

  // Enquiries: ask for a price (quoted kQuoteDelaySecs later, or at once by
  // quoteNow()), the list, a row's quotes.
  ApiReply enquire(const ApiRequest& request, Session& session);
  ApiReply enquiries(const ApiRequest& request, Session& session);
  ApiReply enquiryQuotes(const ApiRequest& request, Session& session);
  // The Excel enquiry template import.
  ApiReply importEnquiries(const ApiRequest& request, Session& session);

  // Orders: create (opening or exercise), modify, revoke, list, detail.
  ApiReply createOrder(const ApiRequest& request, Session& session);
  ApiReply modifyOrder(const ApiRequest& request, Session& session);
  ApiReply revokeOrder(const ApiRequest& request, Session& session);
  ApiReply orders(const ApiRequest& request, Session& session);
  ApiReply orderDetail(const ApiRequest& request, Session& session);

  // A user's ids: {positions, ended, orders, enquiries: [{id, uids}]} (test
  // control; seeds the user when needed).
  Json owned(qint64 userId);
  // Test controls: quote every enquiry of the user still waiting for its
  // quotes ({ok, quoted}); trade an order that the desk still holds, so an
  // open order becomes a position in force and an exercise takes its
  // notional off its position ({ok, positionId} or {ok: false, msg}).
  Json quoteNow(qint64 userId);
  Json fill(qint64 userId, qint64 orderId);
  // Test control: every order of the user still on its way to trading, or
  // changing, moves on to trading at once ({ok, advanced}).
  Json advance(qint64 userId);

  static constexpr int kQuoteDelaySecs = 2;
  // A new order waits this long in risk check and again in confirmation
  // before it trades; a change as long before the order trades again.
  static constexpr int kOrderStepSecs = 2;

 private:
  struct Book {
    QList<Json> positions;  // TradeOptionModel-shaped, newest first
    QList<Json> enquiries;  // EnquiryList-shaped, newest first
    QList<Json> quotes;     // the desk's quotes: enquiry rows whose inquiryUid is their enquiry's uids
    QList<Json> orders;     // UnderlyingListItem-shaped, newest first
    QHash<qint64, QDateTime> quoteDue;  // enquiries waiting for quotes, by uids
    QHash<qint64, QDateTime> orderDue;  // orders on their way to trading: their next step, by id
  };

  Book& book(qint64 userId);
  void seed(Book& book, qint64 userId);
  // A user id the request names must be the signed-in one.
  static bool foreignUser(const ApiRequest& request, const Session& session);

  Json newPosition(const Instrument& stock, int status, const QString& principal, int daysAgo, const QString& term);
  Json newEnquiry(const Instrument& stock, qint64 userId, const QString& principal, const QString& structs,
                  const QString& terms, const QString& exerciseDate, const QString& remark, const QDateTime& at);
  // Answers `enquiry` with its quotes, replied at `repliedAt`.
  void quoteEnquiry(Book& book, Json& enquiry, const QDateTime& repliedAt);
  // Quotes the waiting enquiries whose time has come (all with `all`).
  void quoteDue(Book& book, bool all = false);
  Json newOrder(qint64 userId, int orderType, const QString& principal, int priceType, const QString& orderPrice,
                const QString& orderTime, const QDateTime& at);
  static void setOrderState(Json& order, int state);
  // Whether the desk still holds the order (not traded, done or closed).
  static bool held(const Json& order);
  // Moves the orders on whose next step has come (all of them with `all`).
  void moveOrders(Book& book, bool all = false);

  static Json* byId(QList<Json>& rows, const char* key, qint64 id);
  const Instrument* stockOf(qint64 id) const;
  QList<const Instrument*> underlyings(qint64 userId) const;

  const Market& market_;
  const Uploads& uploads_;
  QHash<qint64, Book> books_;
  qint64 nextPositionId_ = 3001;
  qint64 nextEnquiryId_ = 9001;
  qint64 nextUid_ = 60001;
  qint64 nextOrderId_ = 7001;
  std::function<std::optional<double>(qint64, const QString&)> availablePrincipal_;
  // An order row as the client is shown it.
  Json orderRow(qint64 userId, const Json& order) const;
};

}  // namespace sandbox
