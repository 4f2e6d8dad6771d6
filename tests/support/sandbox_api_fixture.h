// A sandbox for the API calls: started on free ports, the business base
// pointed at it, a fresh preference store and documents folder, and a window
// with the overlay (loading indicator) and a router (the forced logout's way
// back to the login route). SignedInSandboxTest starts signed in as the demo
// user.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QWidget>
#include <optional>
#include <string>

#include "platform/overlay.h"
#include "platform/router.h"
#include "router/td_router.h"
#include "services/api/login_api.h"
#include "support/demo_account.h"
#include "support/sandbox_http.h"
#include "support/sandbox_process.h"
#include "support/test_helpers.h"
#include "utils/common/file_helpers.h"
#include "utils/common/server_endpoints.h"
#include "utils/shared_prefs/prefs_test_support.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace api_testing {

using sandbox_test::Json;

using testing_support::demo_text::kDemoAccount;
using testing_support::demo_text::kDemoEmail;
using testing_support::demo_text::kDemoPassword;
using testing_support::demo_text::kDemoTradePassword;

// What every POST adds after the caller's fields, as "key:kind" words.
inline const std::string kEnvelopeShape = "marketNo:text versionNo:text token:text uid:int lang:text";

inline std::string kindOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::string: return "text";
    case Json::value_t::boolean: return "bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "int";
    case Json::value_t::number_float: return "real";
    case Json::value_t::object: return "object";
    default: return "array";
  }
}

// The keys of an object in order with the kind of each value:
// "email:text login_type:int ...".
inline std::string shapeOf(const Json& object) {
  std::string shape;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (!shape.empty()) shape += ' ';
    shape += it.key() + ':' + kindOf(it.value());
  }
  return shape;
}

// The caller's fields followed by the envelope.
inline std::string withEnvelope(const std::string& fields) {
  return fields.empty() ? kEnvelopeShape : fields + ' ' + kEnvelopeShape;
}

class ApiSandboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SharedPrefs::reopenForTests(service_);
    ASSERT_TRUE(sandbox_.start({.instruments = 600})) << sandbox_.error().toStdString();
    ServerEndpoints::current().businessApiBaseUrl = sandbox_.businessUrl().toString();
    overlay_ = new platform::Overlay(&window_);
    const auto page = [] { return new QWidget; };
    router_ = new platform::Router({{QStringLiteral("/"), page}, {TdRouter::login, page}, {TdRouter::main, page}},
                                   &window_);
    router_->toNamed(QStringLiteral("/"));
    router_->toNamed(TdRouter::main);
  }

  void TearDown() override {
    ServerEndpoints::current().businessApiBaseUrl.clear();
    testing_support::waitUntil([] { return !SharedPrefs::secretStore().isWriting(); }, 20000);
    SharedPrefs::reopenForTests(service_);
    prefs_testing::deleteSecret(service_, PrefKeys::token);
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-test-closed"));
  }

  QUrl base() const { return sandbox_.businessUrl(); }

  // Every call of these classes that shows the loading indicator has been
  // answered, and its callbacks have run, once the indicator is gone.
  bool loadingShown() const { return overlay_->isLoadingShown(); }
  bool answered() { return testing_support::waitUntil([this] { return !overlay_->isLoadingShown(); }, 30000); }

  // The last request the sandbox received on `path`: {method, query,
  // contentType, json, raw}.
  Json lastRequest(const QString& path) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("path"), path);
    return http_.get(base(), QStringLiteral("__sandbox/request"), query).json;
  }

  // The next reply of `path` is replaced as `fault` says.
  void fault(const QString& path, Json fault) {
    fault["path"] = path.toStdString();
    ASSERT_TRUE(sandbox_test::setFault(http_, base(), fault));
  }

  // Has a code mailed to `email` and returns it. Each call stands for a
  // request made after the house's resend minute: the address's earlier
  // code is expired first, which ends that minute. Asked with the session
  // once signed in, as the terminal asks: an address nobody owns gets a code
  // only as a signed-in user's new address.
  QString mailedCode(const QString& email) {
    http_.postRaw(base(), QStringLiteral("__sandbox/mail/expire"), Json{{"email", email.toStdString()}});
    http_.post(base(), QStringLiteral("FinanceAppAPI/user/sendMessage"), Json{{"email", email.toStdString()}},
               sandbox_test::Envelope{token_, SharedPrefs::get(PrefKeys::userId).value_or(QVariant()).toLongLong()});
    return sandbox_test::mailedCode(http_, base(), email);
  }

  // Signs the demo user in by password and keeps the session the way the
  // local database layer does after a login.
  void signIn() {
    std::optional<RespEmailLogin> reply;
    LoginApi::userEmailLogin(
        &context_, ReqEmailLogin::byPassword(kDemoEmail, kDemoPassword), [&](const RespEmailLogin& r) { reply = r; },
        [](const BaseResponse& r) { ADD_FAILURE() << "sign-in failed: " << r.msg.toStdString(); });
    ASSERT_TRUE(answered());
    ASSERT_TRUE(reply.has_value());
    token_ = reply->data.token.value_or(QString());
    SharedPrefs::set(PrefKeys::token, token_);
    SharedPrefs::set(PrefKeys::userId, reply->data.userId.value_or(0));
  }

  // The start-up log as written so far.
  static QString startupLog() {
    QFile file(FileHelpers::logFilePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
  }

  testing_support::TempRoots roots_;
  QString service_ = prefs_testing::uniqueService();
  testing_support::SandboxProcess sandbox_{HCWT_SANDBOX_EXE};
  sandbox_test::SandboxHttp http_;
  QWidget window_;
  platform::Overlay* overlay_ = nullptr;
  platform::Router* router_ = nullptr;
  QObject context_;
  QString token_;
};

// The same, with the demo user signed in before each test.
class SignedInSandboxTest : public ApiSandboxTest {
 protected:
  void SetUp() override {
    ApiSandboxTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(signIn());
  }
};

}  // namespace api_testing
