// Test controls under "__sandbox/", answered only to loopback peers:
// faults injected into a path, the test mailbox, and a reset.
#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "api_types.h"

namespace sandbox {

class Accounts;
class Watchlists;

// What a path answers instead of (or before) its normal reply.
struct Fault {
  std::optional<Json> code;  // answer {code, msg, data} with this code, keeping its JSON type
  QString msg;
  Json data = nullptr;
  int delayMs = 0;           // answer this much later
  bool malformed = false;    // answer a body that is not valid JSON (or not Base64 on the configuration path)
  int httpStatus = 0;        // answer this HTTP status instead of 200
  bool sticky = false;       // keep answering so until cleared; otherwise once
};

class Faults {
 public:
  void set(const QString& path, const Fault& fault) { faults_.insert(path, fault); }
  // The fault of the path; a one-shot fault is used up.
  std::optional<Fault> take(const QString& path);
  void clear(const QString& path) { faults_.remove(path); }
  void clearAll() { faults_.clear(); }

 private:
  QHash<QString, Fault> faults_;
};

// The last request each path received, as the client sent it, and how many
// it received, so tests can check what went over the wire.
class RecentRequests {
 public:
  void record(const ApiRequest& request);
  std::optional<Json> last(const QString& path) const;
  void clear() { requests_.clear(); }

 private:
  QHash<QString, Json> requests_;
};

class Controls {
 public:
  static constexpr const char* kPrefix = "__sandbox/";

  Controls(Faults& faults, RecentRequests& requests, Accounts& accounts, Watchlists& watchlists)
      : faults_(faults), requests_(requests), accounts_(accounts), watchlists_(watchlists) {}

  static bool isControlPath(const QString& path) { return path.startsWith(QLatin1String(kPrefix)); }
  ApiReply handle(const ApiRequest& request);
  // More state that "reset" brings back to its seeded form (each domain
  // registers its own, so the controls need not know them all).
  void onReset(std::function<void()> resetter) { resetters_.push_back(std::move(resetter)); }
  // More controls: `name` is the part after the prefix, e.g. "socket/drop".
  void addControl(const QString& name, std::function<ApiReply(const ApiRequest&)> handler) {
    extra_.insert(name, std::move(handler));
  }

 private:
  ApiReply setFault(const ApiRequest& request);
  ApiReply clearFault(const ApiRequest& request);
  ApiReply mailbox(const ApiRequest& request);
  ApiReply expireCodes(const ApiRequest& request);
  ApiReply reset(const ApiRequest& request);
  ApiReply lastRequest(const ApiRequest& request);

  Faults& faults_;
  RecentRequests& requests_;
  Accounts& accounts_;
  Watchlists& watchlists_;
  std::vector<std::function<void()>> resetters_;
  QHash<QString, std::function<ApiReply(const ApiRequest&)>> extra_;
};

// Paths compare without leading slashes.
QString normalizedPath(const QString& path);

}  // namespace sandbox
