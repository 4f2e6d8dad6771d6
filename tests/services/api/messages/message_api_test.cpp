// MessageApi and StatementApi against the sandbox: what each call sends,
// what it hands over, and a refused id of another user.
#include <QDate>

#include "support/sandbox_api_fixture.h"
#include "services/api/message_api.h"
#include "services/api/statement_api.h"

// The tests run outside zh_CN, so the envelope asks for English messages
// (uploads carry no language and are answered in Chinese).
namespace {

using api_testing::SignedInSandboxTest;
using api_testing::Json;
using api_testing::shapeOf;
using api_testing::withEnvelope;
using testing_support::waitUntil;

// Each path serves twice: lastRequest reads back what was sent to it, and fault sets the answer a
// call to it gets. A path that no longer matches the one the API uses would break both.
const QString kQuery = QStringLiteral("FinanceAppAPI/sysnotice/query");
const QString kUpdate = QStringLiteral("FinanceAppAPI/sysnotice/update");
const QString kStatements = QStringLiteral("FinanceAppAPI/trade/querysettlement");
const QString kSendBill = QStringLiteral("FinanceAppAPI/trade/sendBill");

// Turns the callback calls into plain return values: a helper starts the call, checks the loading
// indicator straight after it, then waits and returns what the callback stored. The helpers return
// values, so they check with EXPECT; gtest's ASSERT can only be used in functions that return
// void.
class MessageApiTest : public SignedInSandboxTest {
 protected:
  // The list the message page asks for (no loading indicator).
  RespMessage messages(int state, int size = 100) {
    ReqMessage req;
    req.size = size;
    req.state = state;
    std::optional<RespMessage> reply;
    MessageApi::getMessageList(&context_, req, [&](const RespMessage& r) { reply = r; },
                               [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
    EXPECT_FALSE(loadingShown());
    // The list call shows no indicator, so the wait is on the reply itself. The callback writes to
    // a local of this function, which is why the wait comes before the return.
    EXPECT_TRUE(waitUntil([&] { return reply.has_value(); }, 20000));
    // Without a reply the caller gets an empty record and its own checks fail, instead of an empty
    // optional being read.
    return reply.value_or(RespMessage{});
  }

  // Marks read or deletes; the reply on success, or the failure.
  std::optional<BaseResponse> update(const QString& ids, int state, std::optional<BaseResponse>* failure = nullptr) {
    ReqUpdateMessage req;
    req.id = ids;
    req.state = state;
    std::optional<BaseResponse> reply;
    MessageApi::updateMessage(&context_, req, [&](const BaseResponse& r) { reply = r; },
                              [&](const BaseResponse& r) {
                                // A caller that passes no place for the failure still learns of
                                // it, because the returned reply stays empty.
                                if (failure) *failure = r;
                              });
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(answered());
    return reply;
  }

  // Keeps the order of the reply: tests pick ids by position and compare whole lists.
  static QList<qint64> idsOf(const RespMessage& reply) {
    QList<qint64> ids;
    for (const MessageInfo& m : reply.data) ids << m.id;
    return ids;
  }
};

TEST_F(MessageApiTest, ListsMessagesAndTheUnreadOnes) {
  const RespMessage all = messages(ReqMessage::kAll);
  EXPECT_EQ(all.code, QStringLiteral("0"));
  ASSERT_GE(all.data.size(), 3);
  // shapeOf gives the keys in order with the type of each value, so this line fixes the form of
  // the request but not its values.
  EXPECT_EQ(shapeOf(lastRequest(kQuery)["json"]), withEnvelope("start:int size:int state:int"));
  for (const MessageInfo& m : all.data) {
    EXPECT_FALSE(m.noticeName.isEmpty());
    EXPECT_FALSE(m.isSelect);
  }

  const RespMessage unread = messages(ReqMessage::kUnread);
  const RespMessage read = messages(ReqMessage::kRead);
  EXPECT_FALSE(unread.data.isEmpty()) << "a new user has unread messages";
  // Read and unread must split the list without gap or overlap: of 5 messages with 2 unread, 3
  // have to come back as read.
  EXPECT_EQ(unread.data.size() + read.data.size(), all.data.size());
  for (const MessageInfo& m : unread.data) EXPECT_EQ(m.isRead, 0);
  for (const MessageInfo& m : read.data) EXPECT_EQ(m.isRead, 1);

  // The main shell's question: is there one unread message?
  EXPECT_EQ(messages(ReqMessage::kUnread, 1).data.size(), 1);
  // The length of the list alone does not tell where it was cut; this shows that the limit went to
  // the server.
  EXPECT_EQ(lastRequest(kQuery)["json"]["size"], 1);
}

TEST_F(MessageApiTest, OpeningMarksReadAndTheBatchDeletes) {
  const QList<qint64> unread = idsOf(messages(ReqMessage::kUnread));
  ASSERT_GE(unread.size(), 2);

  const auto opened = update(QString::number(unread[0]), ReqUpdateMessage::kMarkRead);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(opened->code, QStringLiteral("0"));
  const Json sent = lastRequest(kUpdate)["json"];
  // The id is text even for a single message, because the same field carries several joined ids in
  // a batch.
  EXPECT_EQ(shapeOf(sent), withEnvelope("id:text state:int"));
  EXPECT_EQ(sent["id"], std::to_string(unread[0]));
  EXPECT_EQ(sent["state"], 1);
  // Both lists are asked again: the message has to move from unread to read, not just vanish from
  // one of them.
  EXPECT_FALSE(idsOf(messages(ReqMessage::kUnread)).contains(unread[0]));
  EXPECT_TRUE(idsOf(messages(ReqMessage::kRead)).contains(unread[0]));

  const QList<qint64> all = idsOf(messages(ReqMessage::kAll));
  const QString both = ReqUpdateMessage::joinIds({all[0], all[1]});
  ASSERT_TRUE(update(both, ReqUpdateMessage::kDelete).has_value());
  EXPECT_EQ(lastRequest(kUpdate)["json"]["id"], both.toStdString());
  EXPECT_EQ(lastRequest(kUpdate)["json"]["state"], 2);
  const QList<qint64> left = idsOf(messages(ReqMessage::kAll));
  // The lists on both sides are fetched after the message was opened, so only the delete lies
  // between them: 5 messages before it leave 3.
  EXPECT_EQ(left.size(), all.size() - 2);
  EXPECT_FALSE(left.contains(all[0]));
  EXPECT_FALSE(left.contains(all[1]));
}

TEST_F(MessageApiTest, AnotherUsersMessageIsRefusedAndNothingChanges) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("userId"), QStringLiteral("10002"));
  // The sandbox's own route tells which ids the other user holds, which the signed-in user's calls
  // would not show.
  const Json owned = http_.get(base(), QStringLiteral("__sandbox/messages/owned"), query).json;
  ASSERT_FALSE(owned["ids"].empty());
  const qint64 foreign = owned["ids"][0].get<qint64>();
  const QList<qint64> mine = idsOf(messages(ReqMessage::kAll));
  // If the id were also in the user's own list, a refusal below would prove nothing about
  // ownership.
  ASSERT_FALSE(mine.contains(foreign));

  for (int state : {ReqUpdateMessage::kMarkRead, ReqUpdateMessage::kDelete}) {
    // Fresh in each round, so a failure left from marking read cannot pass for the refusal of the
    // delete.
    std::optional<BaseResponse> failure;
    // Mixed with one of the user's own ids: all or nothing.
    EXPECT_FALSE(update(ReqUpdateMessage::joinIds({mine[0], foreign}), state, &failure).has_value());
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, QStringLiteral("1"));
    EXPECT_EQ(failure->msg, QStringLiteral("No such message"));
  }
  // Had the server deleted the user's own id before it met the foreign one, mine[0] would be
  // missing here. The next line checks the other user's side.
  EXPECT_EQ(idsOf(messages(ReqMessage::kAll)), mine);
  EXPECT_EQ(http_.get(base(), QStringLiteral("__sandbox/messages/owned"), query).json["ids"], owned["ids"]);
}

TEST_F(MessageApiTest, AServerErrorAndATransportFailureReachTheFailureCallback) {
  fault(kQuery, Json{{"code", "300001"}, {"msg", "系统繁忙"}});
  std::optional<BaseResponse> failure;
  // Called directly, since the messages helper treats every failure as a test failure.
  MessageApi::getMessageList(&context_, ReqMessage{0, 1, ReqMessage::kUnread},
                             [](const RespMessage&) { ADD_FAILURE(); }, [&](const BaseResponse& r) { failure = r; });
  ASSERT_TRUE(waitUntil([&] { return failure.has_value(); }, 20000));
  EXPECT_EQ(failure->code, QStringLiteral("300001"));
  EXPECT_EQ(failure->msg, QStringLiteral("系统繁忙"));

  fault(kUpdate, Json{{"httpStatus", 502}});
  std::optional<BaseResponse> transport;
  EXPECT_FALSE(update(QStringLiteral("1"), ReqUpdateMessage::kMarkRead, &transport).has_value());
  ASSERT_TRUE(transport.has_value());
  // A code sent by the server, such as 300001 above, is handed over as it is; an HTTP error has
  // none, and the callback gets 999999.
  EXPECT_EQ(transport->code, QStringLiteral("999999"));

  // A list whose data is null reads as no messages.
  fault(kQuery, Json{{"code", "0"}, {"msg", "ok"}, {"data", nullptr}});
  // The helper fails the test on an error, so null data has to count as a success with an empty
  // list.
  EXPECT_TRUE(messages(ReqMessage::kAll).data.isEmpty());
}

TEST_F(MessageApiTest, StatementsOfARangeAndOneMailedToTheUser) {
  const QDate today = QDate::currentDate();
  ReqStatement req;
  req.token = token_;
  // Both ends count: 29 days back plus today makes a range of 30 days.
  req.startDate = today.addDays(-29).toString(QStringLiteral("yyyy-MM-dd"));
  req.endDate = today.toString(QStringLiteral("yyyy-MM-dd"));
  std::optional<Json> data;
  StatementApi::getStatementList(&context_, req, [&](const Json& d) { data = d; },
                                 [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
  EXPECT_FALSE(loadingShown());
  ASSERT_TRUE(waitUntil([&] { return data.has_value(); }, 20000));
  // The record's token stays first; the envelope writes the same value over it.
  const Json sent = lastRequest(kStatements)["json"];
  // Written out because withEnvelope would not fit: the token is already in the record, and
  // writing over an existing key of an ordered object leaves it in its place at the front.
  EXPECT_EQ(shapeOf(sent), "token:text startDate:text endDate:text marketNo:text versionNo:text uid:int lang:text");
  EXPECT_EQ(sent["token"], token_.toStdString());
  ASSERT_TRUE(data->is_array());
  ASSERT_FALSE(data->empty());
  for (const Json& row : *data) EXPECT_EQ(shapeOf(row), "date:text name:text");

  ReqSendBill bill;
  // The date comes from the list just received, so a statement exists for it.
  bill.date = QString::fromStdString((*data)[1]["date"].get<std::string>());
  std::optional<Json> mailed;
  StatementApi::sendBill(&context_, bill, [&](const Json& r) { mailed = r; },
                         [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(mailed.has_value());
  EXPECT_EQ(shapeOf(*mailed), "code:text msg:text data:null");
  EXPECT_EQ((*mailed)["msg"], "The statement has been sent to your email");
  EXPECT_EQ(shapeOf(lastRequest(kSendBill)["json"]), withEnvelope("date:text"));
  const Json box = http_.get(base(), QStringLiteral("__sandbox/statements/mailed")).json;
  ASSERT_EQ(box["mailed"].size(), 1u);
  EXPECT_EQ(box["mailed"][0]["date"], bill.date->toStdString());
  EXPECT_EQ(box["mailed"][0]["email"], api_testing::kDemoEmail.toStdString());

  // A date without a statement, and a row without a date, are refused.
  for (const std::optional<QString>& date : {std::optional<QString>(QStringLiteral("1999-01-04")),
                                             std::optional<QString>()}) {
    // Declared inside the loop so that the second refusal cannot be satisfied by the first one's
    // answer.
    std::optional<BaseResponse> failure;
    StatementApi::sendBill(&context_, ReqSendBill{date}, [](const Json&) { ADD_FAILURE(); },
                           [&](const BaseResponse& r) { failure = r; });
    ASSERT_TRUE(answered());
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, QStringLiteral("1"));
  }
  // Still the one mail from the accepted request: neither refused call sent anything.
  EXPECT_EQ(http_.get(base(), QStringLiteral("__sandbox/statements/mailed")).json["mailed"].size(), 1u);
}

}  // namespace
