// Each user's bank cards and institutional bank accounts, in memory for the
// run, with the region lists of the card form. Every change (add, edit,
// remove) needs the code mailed to the signed-in user's own address; a card
// id is looked up among the signed-in user's cards only.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "accounts.h"
#include "api_types.h"

namespace sandbox {

struct BankCard {
  qint64 id = 0;
  bool institutional = false;
  // Personal cards.
  QString cardNo;      // the full number
  QString bankCode;    // a listed bank's code, or "QTYH"
  QString country;     // decimal ids; empty for an unlisted bank
  QString province;
  QString city;
  QString branchName;  // or the typed bank details of an unlisted bank
  // Institutional accounts.
  QString bankUser;
  QString bankAccount;
  QString bankName;
  QString swiftCode;
  QString pathCode;
  QString bankAddress;
};

class BankCards {
 public:
  explicit BankCards(Accounts& accounts);

  // Drops every card; users get their seeded card again on their next request.
  void reset();

  ApiReply list(const ApiRequest& request, Session& session);
  ApiReply areas(const ApiRequest& request, Session& session) const;
  ApiReply sendCode(const ApiRequest& request, Session& session);
  ApiReply savePersonal(const ApiRequest& request, Session& session);
  ApiReply saveInstitutional(const ApiRequest& request, Session& session);
  ApiReply remove(const ApiRequest& request, Session& session);

  // The card ids a user owns (seeding them when needed), for tests.
  Json ownedIds(qint64 userId);
  // Whether card `id` is one of the user's own (money is only paid to them).
  bool owns(qint64 userId, qint64 id);

 private:
  QList<BankCard>& cardsOf(qint64 userId);
  BankCard* card(qint64 userId, const QString& decimalId);
  // The refusal of a bad mailed code, or nothing when the code is good (and
  // now used up).
  std::optional<ApiReply> checkCode(const ApiRequest& request, const Session& session);
  // Once the mailed code checks: `next` in place of `existing`, or as a new
  // card of the signed-in user when there is none; the saved card's reply.
  ApiReply store(const ApiRequest& request, Session& session, BankCard* existing, BankCard next);
  Json cardJson(const BankCard& card, const ApiRequest& request) const;

  Accounts& accounts_;
  QHash<qint64, QList<BankCard>> cards_;
  qint64 nextId_ = 5001;
};

}  // namespace sandbox
