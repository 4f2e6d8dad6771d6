// Each user's watchlist (in memory for the run) and its handlers.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>

#include "accounts.h"
#include "api_types.h"
#include "market.h"

namespace sandbox {

class Watchlists {
 public:
  explicit Watchlists(const Market& market);

  // Back to the seeded watchlists.
  void reset();

  ApiReply list(const ApiRequest& request, Session& session) const;
  ApiReply contains(const ApiRequest& request, Session& session) const;
  ApiReply add(const ApiRequest& request, Session& session);
  ApiReply remove(const ApiRequest& request, Session& session);

 private:
  // The instrument named by {types: 3, id: "<decimal id>"}, or nothing.
  const Instrument* instrumentOf(const ApiRequest& request) const;

  const Market& market_;
  QHash<qint64, QList<qint64>> lists_;  // user id -> instrument ids, oldest first
};

}  // namespace sandbox
