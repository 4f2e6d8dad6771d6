// The local rows an e-mail login of the demo user leaves, written straight
// into the database.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "services/bean/resp_email_login.h"
#include "support/demo_account.h"
#include "support/sandbox_http.h"
#include "utils/database/db_manager.h"

namespace main_testing {

// Saves the demo user with `token`; with `withStockAccount` also the stock
// trading account (type 3) in `status` (1: logged in).
inline void storeDemoLoginRows(const std::string& token, bool withStockAccount, int status = 1) {
  using sandbox_test::Json;
  Json list = Json::array();
  if (withStockAccount)
    list.push_back({{"accountNo", testing_support::kDemoAccount},
                    {"accountType", "3"},
                    {"statusStr", "已登录"},
                    {"status", std::to_string(status)}});
  const Json data = {{"list", list},
                     {"token", token},
                     {"realName", "演示用户"},
                     {"userId", testing_support::kDemoUserId},
                     {"mailNo", "de***@x.test"},
                     {"mobile", "13900001234"},
                     {"mobileNo", "139****1234"},
                     {"mobileType", "86"},
                     {"riskAuthState", "1"},
                     {"examineStatus", "1"},
                     {"mail", "demo@x.test"},
                     {"male", "1"},
                     {"grantLoginState", 0},
                     {"organUserType", 1},
                     {"rqstate", 0},
                     {"state", 1},
                     {"algorithmState", 0}};
  const auto reply = RespEmailLogin::fromJson(Json{{"code", "0"}, {"msg", "ok"}, {"data", data}});
  ASSERT_TRUE(static_cast<bool>(reply));
  ASSERT_GT(DBManager::getInstance().saveUser(reply.value()).value_or(0), 0);
}

}  // namespace main_testing
