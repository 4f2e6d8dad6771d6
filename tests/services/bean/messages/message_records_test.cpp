// Records of the message centre and the statements page: request bodies as
// the server receives them, and the message list reader's failure rules.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/bean/message_records.h"
#include "services/bean/statement_records.h"
#include "support/test_json.h"

namespace {

using Json::ordered_json;
using testing_support::j;

// Checks the message centre and statement requests by their dumped text, and the message list
// reader by good and broken replies. kMessage is one complete message, written without spaces so
// that it can be spliced into a reply and later compared byte for byte with what the writer gives.
// The reader is lenient about absent data but strict about the envelope texts and the keys inside
// a message.
const char* kMessage =
    R"({"id":7,"noticeName":"维护","noticeContent":"<p>x</p>","createtime":"2026-12-01 09:00:00","isRead":0})";

TEST(MessageRequests, WriteTheirKeysInOrder) {
  ReqMessage list;
  list.size = 100;
  list.state = ReqMessage::kUnread;
  ReqUpdateMessage remove;
  // Joins the ids with commas and no spaces, so {12, 15} becomes "12,15"; a single id, as in the
  // open request below, gets no comma.
  remove.id = ReqUpdateMessage::joinIds({12, 15});
  remove.state = ReqUpdateMessage::kDelete;
  // state stays unset, and the 1 in the expected text is its default. In the same way, list never
  // sets start and writes 0.
  ReqUpdateMessage open;
  open.id = ReqUpdateMessage::joinIds({9});
  ReqStatement statements;
  statements.token = QStringLiteral("t0k");
  statements.startDate = QStringLiteral("2026-11-15");
  statements.endDate = QStringLiteral("2026-12-14");
  ReqSendBill bill;
  bill.date = QStringLiteral("2026-12-11");

  const std::pair<ordered_json, const char*> cases[] = {
      {list.toJson(), R"({"start":0,"size":100,"state":2})"},
      {remove.toJson(), R"({"id":"12,15","state":2})"},
      {open.toJson(), R"({"id":"9","state":1})"},
      {statements.toJson(), R"({"token":"t0k","startDate":"2026-11-15","endDate":"2026-12-14"})"},
      {bill.toJson(), R"({"date":"2026-12-11"})"},
      // A statement row without a date sends null.
      {ReqSendBill{}.toJson(), R"({"date":null})"},
  };
  for (const auto& [written, expected] : cases) EXPECT_EQ(written.dump(), expected);
}

TEST(RespMessage, ReadsMessagesUntickedAndAnEmptyListForNullData) {
  // The same message is used twice. Both copies must arrive, so the reader does not merge messages
  // with equal ids.
  auto reply = RespMessage::fromJson(j(std::string(R"({"code":"0","data":[)") + kMessage + "," + kMessage +
                                       R"(],"msg":"ok"})"));
  ASSERT_TRUE(reply.ok()) << reply.error().toString().toStdString();
  ASSERT_EQ(reply->data.size(), 2);
  EXPECT_EQ(reply->data[0].id, 7);
  EXPECT_EQ(reply->data[0].noticeName, QStringLiteral("维护"));
  EXPECT_EQ(reply->data[0].isRead, 0);
  // isSelect is not a key of the reply; a freshly read message must start with it false.
  for (const MessageInfo& message : reply->data) EXPECT_FALSE(message.isSelect);

  // Null data and missing data both read as an empty list, so a caller need not tell them apart.
  for (const char* body : {R"({"code":"0","data":null,"msg":"ok"})", R"({"code":"0","msg":"ok"})"}) {
    auto empty = RespMessage::fromJson(j(body));
    ASSERT_TRUE(empty.ok()) << body;
    EXPECT_TRUE(empty->data.isEmpty()) << body;
  }
}

TEST(RespMessage, FailsOnAMissingCodeOrMsgOrAnIncompleteMessage) {
  const ordered_json message = j(kMessage);
  std::vector<std::pair<std::string, ordered_json>> cases = {
      {"no code", j(R"({"data":[],"msg":"ok"})")},
      {"no msg", j(R"({"code":"0","data":[]})")},
      {"code as number", j(R"({"code":0,"data":[],"msg":"ok"})")},
  };
  // The complete message comes first and the broken one second, so one incomplete message must
  // fail the whole reply; it may not be dropped while the others are kept.
  for (const char* key : {"id", "noticeName", "noticeContent", "createtime", "isRead"}) {
    // Works on a fresh copy in each round, so exactly one key is missing every time.
    ordered_json broken = message;
    broken.erase(key);
    cases.push_back({std::string("message without ") + key,
                     ordered_json{{"code", "0"}, {"data", ordered_json::array({message, broken})}, {"msg", "ok"}}});
  }
  ordered_json wrongKind = message;
  // The text "0" is not converted to the number 0.
  wrongKind["isRead"] = "0";
  cases.push_back({"isRead as text", ordered_json{{"code", "0"}, {"data", ordered_json::array({wrongKind})}, {"msg", ""}}});
  for (const auto& [name, body] : cases) EXPECT_FALSE(RespMessage::fromJson(body).ok()) << name;
}

TEST(RespMessage, WritesCodeDataMsgAndMessagesWithoutTheirTick) {
  // The reply's keys come in as msg, data, code and must go out as code, data, msg: the order is
  // the writer's own, not that of the input.
  auto reply = RespMessage::fromJson(j(std::string(R"({"msg":"ok","data":[)") + kMessage + R"(],"code":"0"})"));
  ASSERT_TRUE(reply.ok());
  // Ticked before writing, so a tick that leaked into the JSON would break the comparison with
  // kMessage.
  reply->data[0].isSelect = true;
  EXPECT_EQ(reply->toJson().dump(), std::string(R"({"code":"0","data":[)") + kMessage + R"(],"msg":"ok"})");
}

}  // namespace
