// The shape every API method shares: read the reply as a BaseResponse, hand a
// success to the success callback and anything else to the failure callback.
// A reply that is no envelope at all (not JSON, not an object, no code, a
// message that is not text), and a success whose payload does not read as
// the method's record, fail like a lost connection: code "999999" with a
// sentence in the UI's language in msg; why it did not read goes to the
// console only. A screen never waits for a reply that will not come.
//
//   void MessageApi::query(QObject* ctx, const ReqX& req, std::function<void(const QList<Item>&)> ok,
//                          std::function<void(const BaseResponse&)> fail) {
//     HttpManager::getInstance().post(ctx, "FinanceAppAPI/...", false, req.toJson(),
//                                     api::dataList<Item>(std::move(ok), std::move(fail)));
//   }
#pragma once

#include <QDebug>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/translations.h"
#include "utils/json/json_record.h"
#include "utils/http/base_response.h"
#include "utils/http/http_manager.h"
#include "utils/common/reply_worker.h"

namespace api {

using JsonValue = HttpManager::Json;
using Failure = std::function<void(const BaseResponse&)>;
using MessageFailure = std::function<void(const QString& msg)>;

namespace detail {
inline void warnUnreadable(const char* what, const QString& error) {
  qWarning().noquote() << "reply not read as" << what << ":" << error;
}
}  // namespace detail

// The failure that stands for a reply that does not read; `reason` is for
// the console. Built on the UI thread: the sentence is in the UI's language.
inline BaseResponse unreadableReply(const QString& reason) {
  qWarning().noquote() << "the server's reply could not be read:" << reason;
  return {QStringLiteral("999999"), translate(QStringLiteral("服务器返回的数据无法读取")), nullptr};
}

// Hands the failure of a payload that did not read as `what` to `fail`.
inline void failUnreadable(const Failure& fail, const char* what, const QString& error) {
  detail::warnUnreadable(what, error);
  if (fail) fail(unreadableReply(error));
}

// Why `body` is no envelope; nothing when it is one.
inline std::optional<QString> whyNoEnvelope(const JsonValue& body) {
  if (!body.is_object()) return QStringLiteral("it is not a JSON object");
  if (!body.contains("code")) return QStringLiteral("it has no code");
  Json::Result<BaseResponse> response = envelopeOf(body);
  if (!response) {
    detail::warnUnreadable("BaseResponse", response.error().toString());
    return response.error().toString();
  }
  return std::nullopt;
}

// Hands the envelope to `handle`, or unreadableReply() when the body is none;
// `handle` decides.
inline HttpManager::ReplyHandler envelope(std::function<void(const BaseResponse&, const JsonValue& body)> handle) {
  return [handle = std::move(handle)](const JsonValue& body) {
    if (const std::optional<QString> why = whyNoEnvelope(body)) return handle(unreadableReply(*why), body);
    auto response = BaseResponse::fromJson(body);
    if (!response) {
      detail::warnUnreadable("BaseResponse", response.error().toString());
      return handle(unreadableReply(response.error().toString()), body);
    }
    handle(*response, body);
  };
}

// Success: `data` read as T.
template <class T>
HttpManager::ReplyHandler data(std::function<void(const T&)> ok, Failure fail = {}) {
  return envelope([ok = std::move(ok), fail = std::move(fail)](const BaseResponse& response, const JsonValue&) {
    if (!isBusinessOK(response)) {
      if (fail) fail(response);
      return;
    }
    auto value = Json::read<T>(response.data);
    if (!value) return failUnreadable(fail, typeid(T).name(), value.error().toString());
    if (ok) ok(*value);
  });
}

// Success: `data`, a list, read item by item as T.
template <class T>
HttpManager::ReplyHandler dataList(std::function<void(const QList<T>&)> ok, Failure fail = {}) {
  return envelope([ok = std::move(ok), fail = std::move(fail)](const BaseResponse& response, const JsonValue&) {
    if (!isBusinessOK(response)) {
      if (fail) fail(response);
      return;
    }
    auto value = Json::readList<T>(response.data);
    if (!value) return failUnreadable(fail, typeid(T).name(), value.error().toString());
    if (ok) ok(*value);
  });
}

// Success: the whole reply read as the reply record T.
template <class T>
HttpManager::ReplyHandler whole(std::function<void(const T&)> ok, Failure fail = {}) {
  return envelope([ok = std::move(ok), fail = std::move(fail)](const BaseResponse& response, const JsonValue& body) {
    if (!isBusinessOK(response)) {
      if (fail) fail(response);
      return;
    }
    auto value = Json::read<T>(body);
    if (!value) return failUnreadable(fail, typeid(T).name(), value.error().toString());
    if (ok) ok(*value);
  });
}

// Success: the whole reply read as the list record T (as whole()).
template <class T>
HttpManager::ReplyHandler wholeList(std::function<void(const T&)> ok, Failure fail = {}) {
  return envelope([ok = std::move(ok), fail = std::move(fail)](const BaseResponse& response, const JsonValue& body) {
    if (!isBusinessOK(response)) {
      if (fail) fail(response);
      return;
    }
    auto value = Json::read<T>(body);
    if (!value) return failUnreadable(fail, typeid(T).name(), value.error().toString());
    if (ok) ok(*value);
  });
}

// As whole(), for a reply that may hold thousands of records: the reply is
// read as T on the reply worker (HttpManager::postDecoded), and `shape`
// turns the record there into what the UI thread keeps (shared rows, an
// index over them), so that only the shaped value, or the failure, comes to
// the UI thread, to the callbacks. `ok` may take the value's contents;
// whatever it leaves is freed on the worker, after it.
template <class T, class Shape, class Shaped = std::invoke_result_t<Shape, T&&>>
HttpManager::OffThreadReader shapedOffThread(Shape shape, std::function<void(Shaped&)> ok, Failure fail = {}) {
  return [shape = std::move(shape), ok = std::move(ok), fail = std::move(fail)](const JsonValue& body,
                                                                               qsizetype) -> HttpManager::Finish {
    // The failure's sentence is in the UI's language: made on the UI thread.
    const auto unreadable = [fail](const QString& why) -> HttpManager::Finish {
      return [fail, why] {
        if (fail) fail(unreadableReply(why));
      };
    };
    if (const std::optional<QString> why = whyNoEnvelope(body)) return unreadable(*why);
    if (!isBusinessOK(*envelopeOf(body))) {
      auto response = BaseResponse::fromJson(body);
      if (!response) {
        detail::warnUnreadable("BaseResponse", response.error().toString());
        return unreadable(response.error().toString());
      }
      return [fail, response = std::move(*response)] {
        if (fail) fail(response);
      };
    }
    auto value = Json::read<T>(body);
    if (!value) {
      detail::warnUnreadable(typeid(T).name(), value.error().toString());
      return unreadable(value.error().toString());
    }
    return [ok, shaped = std::make_shared<Shaped>(shape(std::move(*value)))]() mutable {
      if (ok) ok(*shaped);
      ReplyWorker::instance().release(std::exchange(shaped, {}));
    };
  };
}

// As shapedOffThread(), the record kept as it was read.
template <class T>
HttpManager::OffThreadReader wholeOffThread(std::function<void(const T&)> ok, Failure fail = {}) {
  return shapedOffThread<T>([](T&& record) { return std::move(record); },
                            std::function<void(T&)>([ok = std::move(ok)](T& record) {
                              if (ok) ok(record);
                            }),
                            std::move(fail));
}

// Success: the reply's `data` as it came.
inline HttpManager::ReplyHandler rawData(std::function<void(const JsonValue&)> ok, Failure fail = {}) {
  return envelope([ok = std::move(ok), fail = std::move(fail)](const BaseResponse& response, const JsonValue&) {
    if (!isBusinessOK(response)) {
      if (fail) fail(response);
    } else if (ok) {
      ok(response.data);
    }
  });
}

// Success: the BaseResponse itself.
inline HttpManager::ReplyHandler response(std::function<void(const BaseResponse&)> ok, Failure fail = {}) {
  return envelope([ok = std::move(ok), fail = std::move(fail)](const BaseResponse& response, const JsonValue&) {
    if (!isBusinessOK(response)) {
      if (fail) fail(response);
    } else if (ok) {
      ok(response);
    }
  });
}

// Success: the reply's `msg`.
inline HttpManager::ReplyHandler message(std::function<void(const QString&)> ok, Failure fail = {}) {
  return envelope([ok = std::move(ok), fail = std::move(fail)](const BaseResponse& response, const JsonValue&) {
    if (!isBusinessOK(response)) {
      if (fail) fail(response);
    } else if (ok) {
      ok(response.msg);
    }
  });
}

// Success: the whole reply map as it came.
inline HttpManager::ReplyHandler replyMap(std::function<void(const JsonValue&)> ok, Failure fail = {}) {
  return envelope([ok = std::move(ok), fail = std::move(fail)](const BaseResponse& response, const JsonValue& body) {
    if (!isBusinessOK(response)) {
      if (fail) fail(response);
    } else if (ok) {
      ok(body);
    }
  });
}

// A failure callback that wants only the message.
inline Failure failureMessage(MessageFailure fail) {
  if (!fail) return {};
  return [fail = std::move(fail)](const BaseResponse& response) { fail(response.msg); };
}

}  // namespace api
