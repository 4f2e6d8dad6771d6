// The account centre of each user, in memory for the run: the capital flow
// (a seeded history plus what the run adds) and the financing contracts
// (configuration, application, ratio change, expiry way, early termination
// with its letter), and the annual review's one-click update.
//
// State is per user and made on the user's first request; every contract id
// in a request is looked up among the signed-in user's own.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "accounts.h"
#include "api_types.h"
#include "market.h"

namespace sandbox {

// The groups of the capital-flow queries.
enum class FlowGroup {
  CashFlow,      // "charge/queryUserCashFlow", by `type`
  Fee,           // "trade/queryTradeSxf"
  ProfitLoss,    // "trade/queryTradeYk"
  Transfer,      // "charge/queryUserTransfer", by `type` (none: fund transfers)
  Equity,        // "charge/queryCashFlowEquity"
};

// Type codes of the capital-flow entries.
namespace FlowType {
inline constexpr int kDeposit = 3;
inline constexpr int kWithdrawal = 4;
inline constexpr int kInterest = 9;
inline constexpr int kOptionIncome = 25;
inline constexpr int kOptionPremium = 26;
inline constexpr int kInternalTransfer = 27;
inline constexpr int kExchange = 28;
// Types the client never asks for by number.
inline constexpr int kFundTransfer = 10;
inline constexpr int kFee = 11;
inline constexpr int kProfitLoss = 12;
inline constexpr int kDividend = 13;
}  // namespace FlowType

// A capital-flow entry's status code, which the client colours by (its
// wording comes in the caller's language).
inline constexpr int kFlowWaiting = 0;    // registered, under review, processing
inline constexpr int kFlowDone = 1;
inline constexpr int kFlowCrediting = 2;  // a deposit being credited
inline constexpr int kFlowFailed = 3;     // failed or rejected

// One capital-flow entry: the JSON the queries list (keys as the client
// reads them) and what the queries filter by.
struct FlowEntry {
  FlowGroup group = FlowGroup::CashFlow;
  int type = 0;
  QDateTime at;
  // The status and type wording in both languages; the reply takes the
  // caller's.
  QString statusZh, statusEn, typeZh, typeEn;
  int status = kFlowDone;
  // The other keys of the entry.
  Json json = Json::object();
  // What the domain that made the entry knows it by (a notice number), so it
  // can settle the entry later; never listed.
  QString ref;

  // An entry of `type` in `group` at `at`, worded in both languages.
  static FlowEntry make(FlowGroup group, int type, const QDateTime& at, const char* typeZh, const char* typeEn,
                        const char* statusZh, const char* statusEn, int status, Json json = Json::object());
};

struct FinanceContract {
  qint64 id = 0;
  QString accountNo;
  QString rateId;        // ID of the ratio entry
  QString monthId;       // ID of the period entry
  QString pendingRateId; // a ratio change under review
  QString statusVal;     // applyCheck, applyFail, effect, changeCheck, stopCheck, stopSign, stop, expire
  QDateTime appliedAt;
  QDate effectiveFrom;
  QDate expiresOn;
  QDate stopCheckDate;
  QDateTime stopSubmittedAt;
  double creditCash = 0;  // HKD lent
  double realCash = 0;    // HKD of the client's own
  int renewalType = 1;    // 1 renew, 2 end at expiry, 3 fixed
  bool remind = true;
  // The early-termination letter, once figures are fixed: current money,
  // penalty interest, total to draw, and the day it ends.
  double letterCurrent = 0;
  double letterPenalty = 0;
  QDate stopDate;
  int defaultDraw = 0;  // 1 withdraw after termination, 2 not; 0 unsigned
};

class AccountCentre {
 public:
  AccountCentre(Accounts& accounts, const Market& market);

  // Everything made so far is dropped; users get their seeded state again on
  // their next request.
  void reset();

  // Adds an entry to a user's capital flow (other domains' cash movements).
  void addFlow(qint64 userId, FlowEntry entry);
  // The entry of `type` made with `ref` is settled: it takes the status and
  // the keys of `settled` (a check date, an amount received). False when the
  // user has no such entry.
  bool settleFlow(qint64 userId, int type, const QString& ref, const QString& statusZh, const QString& statusEn,
                  int status, const Json& settled);

  // The longest span of a capital-flow query, in whole days from its first
  // to its last date.
  static constexpr int kFlowSpanDays = 30;

  // Capital flow.
  ApiReply cashFlow(const ApiRequest& request, Session& session);
  ApiReply tradeFees(const ApiRequest& request, Session& session);
  ApiReply tradeProfitLoss(const ApiRequest& request, Session& session);
  ApiReply transfers(const ApiRequest& request, Session& session);
  ApiReply equityFlow(const ApiRequest& request, Session& session);

  // Financing contracts.
  ApiReply configuration(const ApiRequest& request, Session& session);
  ApiReply records(const ApiRequest& request, Session& session);
  ApiReply apply(const ApiRequest& request, Session& session);
  ApiReply changeRate(const ApiRequest& request, Session& session);
  ApiReply renewal(const ApiRequest& request, Session& session);
  ApiReply noRemind(const ApiRequest& request, Session& session);
  ApiReply lastTradeDate(const ApiRequest& request, Session& session);
  ApiReply stopDetail(const ApiRequest& request, Session& session);
  ApiReply stop(const ApiRequest& request, Session& session);
  ApiReply letter(const ApiRequest& request, Session& session);
  ApiReply sign(const ApiRequest& request, Session& session);
  ApiReply signedLetter(const ApiRequest& request, Session& session);

  // Annual review.
  ApiReply oneClickUpdate(const ApiRequest& request, Session& session);

  // Test controls: the house reviews every pending application, ratio change
  // and termination of `userId` (all users when absent); and the ids a user
  // owns (seeding them when needed), to try them as someone else.
  ApiReply reviewControl(const ApiRequest& request);
  // Test control: puts the contract {id} of {userId} in {status} (one of the
  // status codes), with the dates and letter figures that status carries.
  ApiReply statusControl(const ApiRequest& request);
  Json ownedIds(qint64 userId);

 private:
  struct UserState {
    QList<FlowEntry> flow;
    QList<FinanceContract> contracts;  // oldest first
  };

  UserState& stateOf(qint64 userId);
  void seed(qint64 userId, UserState& state);
  FinanceContract* contract(UserState& state, qint64 id);
  FinanceContract* contractIn(UserState& state, std::initializer_list<const char*> statuses);

  ApiReply flowReply(const ApiRequest& request, Session& session, FlowGroup group, std::optional<int> type,
                     const char* startKey, const char* endKey);
  Json contractJson(const FinanceContract& contract, const ApiRequest& request) const;
  Json letterJson(const FinanceContract& contract, qint64 userId) const;
  void review(FinanceContract& contract);

  Accounts& accounts_;
  const Market& market_;
  QHash<qint64, UserState> users_;
  qint64 nextContractId_ = 7001;
};

}  // namespace sandbox
