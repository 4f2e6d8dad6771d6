// TradeOptionApi against the sandbox: every call once with what it sends and
// what it hands over, the two uploads as multipart forms of "file", "uid"
// and "token" only, and the ids of another user refused.
#include <QDateTime>
#include <QDir>
#include <QFile>

#include "support/sandbox_api_fixture.h"
#include "services/api/trade_option_api.h"

// The tests run outside zh_CN, so the envelope asks for English messages
// (uploads carry no language and are answered in Chinese).
namespace {

using api_testing::SignedInSandboxTest;
using api_testing::Json;
using api_testing::shapeOf;
using api_testing::withEnvelope;
using testing_support::waitUntil;

// lastRequest looks up by these paths what a call sent. kPositions, kEnded, kCreate and kOrders
// also go to fault, which sets the answer such a call gets.
const QString kPositions = QStringLiteral("FinanceAppAPI/trade/getUsersOption");
const QString kEnded = QStringLiteral("FinanceAppAPI/trade/getEndUsersOption");
const QString kEnquire = QStringLiteral("FinanceAppAPI/option/optionQueryPrice");
const QString kEnquiries = QStringLiteral("FinanceAppAPI/option/optionQueryQueryPrice");
const QString kQuotes = QStringLiteral("FinanceAppAPI/option/optionQueryQueryPriceItem");
const QString kCreate = QStringLiteral("FinanceAppAPI/option/optionCreateOrder");
const QString kModify = QStringLiteral("FinanceAppAPI/option/optionUpdateOrder");
const QString kOrders = QStringLiteral("FinanceAppAPI/option/optionQueryOrder");
const QString kAttach = QStringLiteral("FinanceAppAPI/option/addOptionFile");
const QString kUploadFile = QStringLiteral("FinanceAppAPI/upload/uploadFile");
const QString kImport = QStringLiteral("FinanceAppAPI/option/queryPiceImport");
// Many requests carry this id in their own fields, besides the uid of the envelope. A position
// list asked for with 10002 in its place is refused.
constexpr qint64 kDemoUser = testing_support::kDemoUserId;

// Each helper makes one call and waits until it is over, so that the tests read as a sequence of
// steps. Calls that show the loading indicator are waited for with answered(), the quiet ones with
// waitUntil on their result. The list helpers fail the test on an error, detail and orderDetail
// return nothing on a refusal, and refusal() expects the failure and returns its text.
class TradeOptionApiTest : public SignedInSandboxTest {
 protected:
  // An empty status asks for the positions of every status. The filter is text, while the status
  // in the returned rows is a number.
  QList<TradeOptionModel> positions(const QString& status = QString()) {
    RepTradeOption req;
    req.status = status;
    req.userid = kDemoUser;
    std::optional<QList<TradeOptionModel>> list;
    TradeOptionApi::getOptionList(&context_, req, [&](const QList<TradeOptionModel>& l) { list = l; },
                                  [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(answered());
    return list.value_or(QList<TradeOptionModel>{});
  }

  // The call gets no failure callback, so after a refusal nothing is called at all. The wait
  // therefore has to be on answered(), and an empty result is how a test sees the refusal.
  std::optional<TradeOptionModel> detail(qint64 id) {
    std::optional<TradeOptionModel> position;
    TradeOptionApi::optionDetail(&context_, Json{{"id", id}}, [&](const TradeOptionModel& p) { position = p; });
    EXPECT_TRUE(answered());
    return position;
  }

  // Whether the indicator shows depends on the last argument of the call. It is left out here, so
  // the wait is on the reply.
  RespOptionalQuery enquiries(const ReqEnquiryList& req) {
    std::optional<RespOptionalQuery> reply;
    TradeOptionApi::searchEnquiryList(&context_, req, [&](const RespOptionalQuery& r) { reply = r; },
                                      [](const QString& msg) { ADD_FAILURE() << msg.toStdString(); });
    EXPECT_FALSE(loadingShown()) << "no indicator unless asked";
    EXPECT_TRUE(waitUntil([&] { return reply.has_value(); }, 20000));
    return reply.value_or(RespOptionalQuery{});
  }

  // Takes the uids of an enquiry, not its id; the id is what reloads the enquiry's own row.
  RespOptionalQuery quotes(qint64 uids) {
    std::optional<RespOptionalQuery> reply;
    TradeOptionApi::enquiryListExpand(&context_, ReqEnquiryListItem{uids}, [&](const RespOptionalQuery& r) { reply = r; },
                                      [](const QString& msg) { ADD_FAILURE() << msg.toStdString(); });
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(waitUntil([&] { return reply.has_value(); }, 20000));
    return reply.value_or(RespOptionalQuery{});
  }

  RespUnderlyingOrder orders(const ReqQueryOrderList& req) {
    std::optional<RespUnderlyingOrder> reply;
    // The closing true asks for the loading indicator, which is why this helper checks that it is
    // shown and waits with answered(), unlike the enquiry list above.
    TradeOptionApi::searchOrderList(&context_, req, [&](const RespUnderlyingOrder& r) { reply = r; },
                                    [](const QString& msg) { ADD_FAILURE() << msg.toStdString(); }, true);
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(answered());
    return reply.value_or(RespUnderlyingOrder{});
  }

  std::optional<UnderlyingListItem> orderDetail(qint64 id) {
    std::optional<UnderlyingListItem> order;
    TradeOptionApi::orderDetail(&context_, ReqOperateOrder{id}, [&](const UnderlyingListItem& o) { order = o; });
    EXPECT_TRUE(answered());
    return order;
  }

  // The failure message of an order call that must be refused.
  template <class Call>
  QString refusal(Call call) {
    // The test's lambda receives the failure callback and passes it to the call under test, so one
    // helper serves calls with different requests and success types. The callback writes to this
    // local, so the wait must come before the return.
    std::optional<QString> message;
    call([&](const QString& msg) { message = msg; });
    EXPECT_TRUE(answered());
    EXPECT_TRUE(message.has_value());
    // If no failure came, the empty text also fails the caller's comparison.
    return message.value_or(QString());
  }

  // The ids of another user's book.
  Json foreignBook() {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("userId"), QStringLiteral("10002"));
    // The whole answer is returned, so a test can take ids from it and later compare it with a
    // second reading to show that nothing changed.
    return http_.get(base(), QStringLiteral("__sandbox/options/owned"), query).json;
  }

  QString writeFile(const QString& name, const QByteArray& bytes) {
    // Opening a file for writing creates the file but not its folder.
    QDir().mkpath(roots_.documents());
    const QString path = roots_.documents() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The file object is destroyed on return, which flushes and closes the file, so an upload
    // finds all its bytes on disk.
    return path;
  }

  // The part names of the last multipart form sent to `path`.
  Json partsOf(const QString& path) {
    const Json request = lastRequest(path);
    // A match at position 0 tests the start only, because the header goes on with the boundary,
    // which differs between requests.
    EXPECT_EQ(request["contentType"].get<std::string>().rfind("multipart/form-data", 0), 0u);
    // A request without parts yields null, which fails the caller's comparison with the list of
    // names.
    return request.value("parts", Json());
  }
};

TEST_F(TradeOptionApiTest, PositionsTheirHistoryAndOnesDetail) {
  const QList<TradeOptionModel> all = positions();
  ASSERT_GE(all.size(), 2);
  EXPECT_EQ(shapeOf(lastRequest(kPositions)["json"]),
            withEnvelope("status:text contractno:text codeOrName:text userid:int"));
  for (const TradeOptionModel& p : all) EXPECT_FALSE(p.innerCode.isEmpty());
  const QList<TradeOptionModel> inForce = positions(QStringLiteral("2"));
  // Has to stop the test when it fails, since the first row is read right after and again for the
  // detail.
  ASSERT_EQ(inForce.size(), 1);
  EXPECT_EQ(inForce[0].status, 2);

  std::optional<QList<TradeOptionModel>> ended;
  TradeOptionApi::getHistoryOptionList(&context_, Json{{"userid", kDemoUser}},
                                       [&](const QList<TradeOptionModel>& l) { ended = l; },
                                       [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(ended.has_value());
  ASSERT_EQ(ended->size(), 1);
  EXPECT_EQ(shapeOf(lastRequest(kEnded)["json"]), withEnvelope("userid:int"));
  EXPECT_EQ(ended->at(0).optionexerciseList.size(), 1);
  EXPECT_NE(ended->at(0).checkOptionexerciseList.id, 0);

  const auto one = detail(inForce[0].id);
  ASSERT_TRUE(one.has_value());
  // The detail comes from a call of its own, so these fields show that it returned the same
  // position as the list did.
  EXPECT_EQ(one->contractNo, inForce[0].contractNo);
  EXPECT_EQ(one->openPrice, inForce[0].openPrice);

  // A list whose data is null is an empty list; so is an empty history.
  fault(kPositions, Json{{"code", "0"}, {"msg", "ok"}, {"data", nullptr}});
  // The helper fails the test on an error callback, so this also shows that null data is not taken
  // for a failure.
  EXPECT_TRUE(positions().isEmpty());
  // The code is the number 0 here and the text "0" in the answer before; both have to count as
  // success.
  fault(kEnded, Json{{"code", 0}, {"msg", "ok"}, {"data", Json::array()}});
  // Without the reset the history received earlier would still be there, and the test would pass
  // even if the callback were not called.
  ended.reset();
  TradeOptionApi::getHistoryOptionList(&context_, Json::object(), [&](const QList<TradeOptionModel>& l) { ended = l; },
                                       [](const BaseResponse&) { ADD_FAILURE(); });
  ASSERT_TRUE(answered());
  ASSERT_TRUE(ended.has_value());
  EXPECT_TRUE(ended->isEmpty());
}

TEST_F(TradeOptionApiTest, AnEnquiryIsQuotedAndListedWithItsExpansionRows) {
  ReqEnquiryList list;
  list.userid = kDemoUser;
  // This value does not narrow the list to rows of status 0: the enquiry made below has status 1
  // and still raises the count by one.
  list.status = 0;
  const RespOptionalQuery before = enquiries(list);
  ASSERT_FALSE(before.data.isEmpty());
  // No page size is set, so the total and the rows returned have to agree.
  EXPECT_EQ(before.count, before.data.size());

  ReqEnquiry req;
  req.userid = kDemoUser;
  // Taken from a row the server already lists, so the enquiry names a stock it knows. The row
  // holds a number and the request sends text.
  req.commodityId = QString::number(before.data[0].stockId);
  req.principal = QStringLiteral("150");
  // The slash separates alternatives: two structures here and two terms in the next field, which
  // decide how many quotes come back below.
  req.structs = QStringLiteral("100%/103%");
  req.timeLimit = QStringLiteral("1M/5M");
  req.exerciseDate = QStringLiteral("5");
  req.remark = QStringLiteral("请尽快报价");
  std::optional<Json> created;
  TradeOptionApi::optionQuery(&context_, req, [&](const Json& d) { created = d; },
                              [](const QString& msg) { ADD_FAILURE() << msg.toStdString(); });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  // The first half guards the second: an empty optional must not be dereferenced.
  ASSERT_TRUE(created.has_value() && created->is_object());
  EXPECT_EQ(shapeOf(lastRequest(kEnquire)["json"]),
            withEnvelope("userid:int commodityId:text principal:text structs:text timeLimit:text optionStyle:text "
                         "optionCate:text exerciseDate:text remark:text"));
  // The new enquiry has two keys: id reloads its row, and uids finds its quotes.
  const qint64 id = (*created)["id"].get<qint64>();
  const qint64 uids = (*created)["uids"].get<qint64>();

  EXPECT_EQ(enquiries(list).count, before.count + 1);
  EXPECT_EQ(shapeOf(lastRequest(kEnquiries)["json"]),
            withEnvelope("userid:int id:null startTime:null endTime:null status:int codeOrName:null pageSize:null "
                         "pageNum:null"));

  // Reloading the one row.
  const RespOptionalQuery row = enquiries(ReqEnquiryList::singleRow(kDemoUser, id));
  ASSERT_EQ(row.data.size(), 1);
  EXPECT_EQ(row.data[0].uids, uids);
  EXPECT_EQ(row.data[0].remark, req.remark);
  EXPECT_FALSE(row.data[0].isExpanded);
  EXPECT_EQ(shapeOf(lastRequest(kEnquiries)["json"]),
            withEnvelope("userid:int id:int startTime:null endTime:null status:null codeOrName:null pageSize:null "
                         "pageNum:null"));

  // The desk quotes a moment later: until then the enquiry waits without quotes.
  EXPECT_EQ(row.data[0].status, 1);
  EXPECT_TRUE(quotes(uids).data.isEmpty());
  // The sandbox quotes on request, which lets the test see the enquiry both before and after. The
  // count of 1 is the enquiry just made, whose status then goes from 1 to 2.
  ASSERT_EQ(http_.get(base(), QStringLiteral("__sandbox/options/quote")).json["quoted"], 1);
  const EnquiryList quoted = enquiries(ReqEnquiryList::singleRow(kDemoUser, id)).data[0];
  EXPECT_EQ(quoted.status, 2);
  // Replied now, not at some later time; and in the style the form sends.
  const QDateTime repliedAt = QDateTime::fromString(quoted.replyDate, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // A text in another format gives an invalid time, so this has to hold before the comparisons
  // mean anything.
  ASSERT_TRUE(repliedAt.isValid()) << quoted.replyDate.toStdString();
  EXPECT_LE(repliedAt, QDateTime::currentDateTime());
  // The texts have whole seconds, so an enquiry created and answered within the same second has
  // equal times; hence not earlier, rather than later.
  EXPECT_GE(repliedAt, QDateTime::fromString(quoted.createDate, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  EXPECT_EQ(quoted.optionStyleStr, QStringLiteral("欧式"));

  // One quote per structure and term.
  const RespOptionalQuery rows = quotes(uids);
  // Two structures times two terms: 100% for 1M and 5M, and 103% for 1M and 5M, make 4.
  EXPECT_EQ(rows.count, 4);
  ASSERT_EQ(rows.data.size(), 4);
  for (const EnquiryList& quote : rows.data) {
    // A quote points to its enquiry through inquiryUid and has a uids of its own, which is what an
    // order refers to.
    EXPECT_EQ(quote.inquiryUid, uids);
    EXPECT_TRUE(quote.optionRate.endsWith(QLatin1Char('%')));
  }
  EXPECT_EQ(shapeOf(lastRequest(kQuotes)["json"]), withEnvelope("uids:int"));

  // A withheld quote: the failure hands over the server's text alone.
  req.timeLimit = QStringLiteral("99M");
  // Only the term differs from the request accepted above, so the refusal can come from nothing
  // else.
  EXPECT_EQ(refusal([&](auto fail) { TradeOptionApi::optionQuery(&context_, req, [](const Json&) { ADD_FAILURE(); }, fail); }),
            QStringLiteral("Invalid term"));
}

// One order is taken through its states: created in state 1, advanced until it may be changed,
// changed, advanced again and revoked into state 7. Each step needs the one before it, so the
// order of the blocks matters.
TEST_F(TradeOptionApiTest, AnOrderIsOpenedFromAQuoteChangedListedAndRevoked) {
  ReqEnquiryList list;
  list.userid = kDemoUser;
  list.status = 2;  // replied
  const RespOptionalQuery replied = enquiries(list);
  // The test makes no enquiry itself, so it needs one that the sandbox already holds as replied.
  ASSERT_FALSE(replied.data.isEmpty());
  const RespOptionalQuery rows = quotes(replied.data[0].uids);
  ASSERT_FALSE(rows.data.isEmpty());
  // Refers into rows, which therefore has to stay unchanged while the quote is in use.
  const EnquiryList& quote = rows.data[0];

  ReqEnquiryApply open;
  open.userid = kDemoUser;
  open.principal = quote.principal;
  open.orderPrice = QStringLiteral("12.5");
  open.frozenFee = QStringLiteral("6500.0");
  // The key of the quote itself, not of the enquiry it belongs to; the order is checked against it
  // below.
  open.inquiryItemUid = quote.uids;
  open.commodityId = quote.stockId;
  open.cny = quote.cny;
  open.optionRate = quote.optionRate;
  // Ten thousand times the principal: the quote's 100 becomes 1000000, as the request checked
  // below shows.
  open.principalEn = ReqEnquiryApply::principalEnOf(quote.principal);
  std::optional<Json> created;
  TradeOptionApi::createOrder(&context_, open, [&](const Json& d) { created = d; },
                              [](const QString& msg) { ADD_FAILURE() << msg.toStdString(); });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(created.has_value());
  const Json sent = lastRequest(kCreate)["json"];
  // Fields left unset are sent as null and not left out. Here id and ykMoney are null, which an
  // exercise fills, and orderTime, which goes with a price by time window.
  EXPECT_EQ(shapeOf(sent),
            withEnvelope("userid:int orderTime:null principal:text orderType:int orderPrice:text priceType:int "
                         "frozenFee:text inquiryItemUid:int commodityId:int id:null cny:text optionRate:text "
                         "principalEn:text ykMoney:null"));
  EXPECT_EQ(sent["principal"], "100");
  EXPECT_EQ(sent["principalEn"], "1000000");
  const qint64 id = (*created)["id"].get<qint64>();

  const auto order = orderDetail(id);
  ASSERT_TRUE(order.has_value());
  EXPECT_EQ(order->inquiryItemUid, quote.uids);
  EXPECT_EQ(order->orderPrice, QStringLiteral("12.5"));
  // The row's principalEn is the client's available principal, not the
  // notional the order was sent with; that bounds a change.
  EXPECT_NE(order->principalEn, QStringLiteral("1000000"));
  // A text that is not a number converts to 0, so this also shows that the field holds one.
  EXPECT_GT(order->principalEn.toDouble(), 0);
  EXPECT_EQ(order->principalAppleEn, QStringLiteral("1000000"));
  // In risk check: not to be changed until the desk has it trading.
  EXPECT_EQ(order->orderState, 1);
  EXPECT_EQ(order->canUpdate, 0);
  // Moves the order on as the desk would. Exactly one order may move, or the checks that follow
  // could be reading the effect on another.
  ASSERT_EQ(http_.postRaw(base(), QStringLiteral("__sandbox/options/advance"), Json::object()).json["advanced"], 1);
  EXPECT_EQ(orderDetail(id)->canUpdate, 1);
  // The enquiry is now ordered.
  EXPECT_EQ(enquiries(ReqEnquiryList::singleRow(kDemoUser, replied.data[0].id)).data[0].status, 3);

  // Only the fields to be changed are set, and the rest go out as null. The order time belongs to
  // the price type chosen here, so the two are set together.
  ReqModifyOrder modify;
  modify.id = id;
  modify.principal = QStringLiteral("80");
  modify.priceType = ReqEnquiryApply::kByTimeWindow;
  modify.orderTime = QStringLiteral("09:30-10:30");
  std::optional<BaseResponse> changed;
  TradeOptionApi::modifyOrder(&context_, modify, [&](const BaseResponse& r) { changed = r; },
                              [](const QString& msg) { ADD_FAILURE() << msg.toStdString(); });
  ASSERT_TRUE(answered());
  ASSERT_TRUE(changed.has_value());
  EXPECT_EQ(changed->code, QStringLiteral("0"));
  EXPECT_EQ(shapeOf(lastRequest(kModify)["json"]),
            withEnvelope("id:int principal:text orderPrice:null priceType:int orderTime:text frozenFee:null "
                         "exerciseIncome:null"));
  // Read back from the server, since the answer to the change carries no order to look at.
  EXPECT_EQ(orderDetail(id)->orderTime, QStringLiteral("09:30-10:30"));

  ReqQueryOrderList query;
  query.userid = kDemoUser;
  query.orderType = QStringLiteral("1");
  const RespUnderlyingOrder listed = orders(query);
  EXPECT_EQ(shapeOf(lastRequest(kOrders)["json"]),
            withEnvelope("userid:int orderNo:text codeOrName:text startTime:text endTime:text status:text "
                         "orderType:text pageNum:int pageSize:int"));
  ASSERT_FALSE(listed.data.isEmpty());
  // The order made in this test comes first, ahead of the older ones.
  EXPECT_EQ(listed.data[0].id, id);
  EXPECT_EQ(listed.count, listed.data.size());
  query.pageSize = 1;
  // Pages count from 1: with one row to a page, page 2 starts after (2 - 1) * 1 = 1 row and so
  // holds the second order of the full list. The count stays the total over all pages, not the
  // rows of this one.
  query.pageNum = 2;
  const RespUnderlyingOrder second = orders(query);
  EXPECT_EQ(second.count, listed.count);
  ASSERT_EQ(second.data.size(), 1);
  EXPECT_EQ(second.data[0].id, listed.data[1].id);

  // The change done, the order trades again and may be revoked.
  ASSERT_EQ(http_.postRaw(base(), QStringLiteral("__sandbox/options/advance"), Json::object()).json["advanced"], 1);
  std::optional<BaseResponse> revoked;
  TradeOptionApi::revokeOrder(&context_, ReqOperateOrder{id}, [&](const BaseResponse& r) { revoked = r; },
                              [](const QString& msg) { ADD_FAILURE() << msg.toStdString(); });
  ASSERT_TRUE(answered());
  ASSERT_TRUE(revoked.has_value());
  // Asked of the server again, as the success answer alone does not show the new state.
  EXPECT_EQ(orderDetail(id)->orderState, 7);
  // Revoked once; the second time the failure gets the server's text only.
  EXPECT_EQ(refusal([&](auto fail) {
              TradeOptionApi::revokeOrder(&context_, ReqOperateOrder{id}, [](const BaseResponse&) { ADD_FAILURE(); },
                                          fail);
            }),
            QStringLiteral("This order can no longer be revoked"));
}

// An exercise goes through the same call as opening an order. The order type and the id of the
// position make the difference, and no quote is named.
TEST_F(TradeOptionApiTest, ExercisingAPositionPutsItUnderReview) {
  const QList<TradeOptionModel> inForce = positions(QStringLiteral("2"));
  ASSERT_EQ(inForce.size(), 1);
  ReqEnquiryApply exercise;
  exercise.userid = kDemoUser;
  exercise.orderType = ReqEnquiryApply::kExercise;
  // The full principal of the position, so it is exercised as a whole.
  exercise.principal = inForce[0].principal;
  exercise.orderPrice = QStringLiteral("11");
  exercise.id = inForce[0].id;
  exercise.cny = inForce[0].cny;
  exercise.ykMoney = QStringLiteral("1200.00");
  std::optional<Json> created;
  TradeOptionApi::createOrder(&context_, exercise, [&](const Json& d) { created = d; },
                              [](const QString& msg) { ADD_FAILURE() << msg.toStdString(); });
  ASSERT_TRUE(answered());
  ASSERT_TRUE(created.has_value());
  // The position has to leave status 2 and turn up under 7. Checking both tells a move from a
  // loss.
  EXPECT_TRUE(positions(QStringLiteral("2")).isEmpty());
  ASSERT_EQ(positions(QStringLiteral("7")).size(), 1);
  const auto order = orderDetail((*created)["id"].get<qint64>());
  ASSERT_TRUE(order.has_value());
  EXPECT_EQ(order->orderType, 2);
  // The order points back to its position through optionUid.
  EXPECT_EQ(order->optionUid, inForce[0].id);
}

TEST_F(TradeOptionApiTest, ASignedPdfIsUploadedAndAttachedToAPosition) {
  // The filler between header and trailer makes the file long enough for a cut or altered upload
  // to show in the byte comparison below.
  const QByteArray pdf = QByteArray("%PDF-1.4\n") + QByteArray(3000, '\x7f') + "\n%%EOF\n";
  std::optional<RespUploadPicture> uploaded;
  // The file on disk and the name given for it differ on purpose: the stored name checked below
  // follows neither of them.
  TradeOptionApi::uploadPDF(&context_, writeFile(QStringLiteral("local.pdf"), pdf), QStringLiteral("合同.pdf"),
                            [&](const RespUploadPicture& r) { uploaded = r; },
                            [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(uploaded.has_value());
  // The house keeps the file under a name of its own.
  EXPECT_EQ(uploaded->fileName, uploaded->object_id + QStringLiteral(".pdf"));
  // Needed beside the check above, which an empty id with the file name ".pdf" would also pass.
  EXPECT_FALSE(uploaded->object_id.isEmpty());
  EXPECT_EQ(partsOf(kUploadFile), Json::array({"file", "uid", "token"}));
  // The sandbox kept the bytes, for this user.
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("objectId"), uploaded->object_id);
  const Json stored = http_.get(base(), QStringLiteral("__sandbox/uploads"), query).json;
  EXPECT_EQ(stored["userId"], kDemoUser);
  // Compares every byte, so a shortened upload or one converted as text would fail here.
  EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(stored["base64"].get<std::string>())), pdf);

  // Status 6 picks the position that waits for its signed file; once the file is attached it is
  // found in status 1.
  const QList<TradeOptionModel> waiting = positions(QStringLiteral("6"));
  ASSERT_EQ(waiting.size(), 1);
  AddOptionFile attach;
  attach.id = waiting[0].id;
  // The object id from the upload goes out in the field named url, next to the stored file name.
  // The field is a list even for a single file.
  attach.file = {AddOptionFileReq{uploaded->fileName, uploaded->object_id}};
  std::optional<Json> attached;
  TradeOptionApi::optionUpload(&context_, attach, [&](const Json& d) { attached = d; });
  ASSERT_TRUE(answered());
  ASSERT_TRUE(attached.has_value());
  const Json sent = lastRequest(kAttach)["json"];
  EXPECT_EQ(shapeOf(sent), withEnvelope("file:array id:int"));
  EXPECT_EQ(shapeOf(sent["file"][0]), "fileName:text url:text");
  const auto after = detail(waiting[0].id);
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->file1, uploaded->fileName);
  EXPECT_EQ(after->status, 1);

  // An id nobody uploaded attaches nothing and calls nothing.
  attach.file = {AddOptionFileReq{QStringLiteral("x.pdf"), QStringLiteral("0000")}};
  TradeOptionApi::optionUpload(&context_, attach, [](const Json&) { ADD_FAILURE(); });
  // Neither callback can tell that this call is over, as a refusal calls nothing, so the test
  // waits for the answer before it ends.
  ASSERT_TRUE(answered());
}

TEST_F(TradeOptionApiTest, AnExcelTemplateIsImportedAndTheSuccessGetsTheMessage) {
  // An xlsx file is a zip archive, so the content starts with the zip signature. The rest is
  // filler, as no cell is read back here.
  const QString sheet = writeFile(QStringLiteral("enquiries.xlsx"), QByteArray("PK\x03\x04") + QByteArray(500, 'x'));
  std::optional<QString> message;
  TradeOptionApi::uploadExcel(&context_, sheet, QStringLiteral("询价模板.xlsx"), [&](const QString& m) { message = m; },
                              [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(*message, QStringLiteral("导入成功，询价结果请稍后在询价列表查看"));
  // The leading slash of the path reaches the same server path.
  EXPECT_EQ(partsOf(kImport), Json::array({"file", "uid", "token"}));

  std::optional<BaseResponse> failure;
  // The same file as before under another name, so the refusal follows from the extension and not
  // from the content.
  TradeOptionApi::uploadExcel(&context_, sheet, QStringLiteral("notes.txt"), [](const QString&) { ADD_FAILURE(); },
                              [&](const BaseResponse& r) { failure = r; });
  ASSERT_TRUE(answered());
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, QStringLiteral("1"));
  EXPECT_EQ(failure->msg, QStringLiteral("请上传Excel文件"));
}

TEST_F(TradeOptionApiTest, AnotherUsersIdsAreRefused) {
  // Serves twice: as the source of the ids tried below and as the state that the last line
  // compares against.
  const Json other = foreignBook();
  // The ids are read from the first entry of each list, so none of them may be empty.
  ASSERT_FALSE(other["positions"].empty());
  ASSERT_FALSE(other["orders"].empty());
  ASSERT_FALSE(other["enquiries"].empty());
  const qint64 position = other["positions"][0].get<qint64>();
  const qint64 order = other["orders"][0].get<qint64>();
  // Both keys of the enquiry are needed, since the expansion asks by uids and the row by id.
  const qint64 uids = other["enquiries"][0]["uids"].get<qint64>();
  const qint64 enquiry = other["enquiries"][0]["id"].get<qint64>();

  // The calls without a failure callback call nothing.
  EXPECT_FALSE(detail(position).has_value());
  EXPECT_FALSE(orderDetail(order).has_value());

  EXPECT_EQ(refusal([&](auto fail) {
              TradeOptionApi::revokeOrder(&context_, ReqOperateOrder{order}, [](const BaseResponse&) { ADD_FAILURE(); },
                                          fail);
            }),
            QStringLiteral("No such order"));
  ReqModifyOrder modify;
  // The other fields are filled in with plausible values, so that the refusal is about whose order
  // it is and not about a missing value.
  modify.id = order;
  modify.principal = QStringLiteral("10");
  modify.orderPrice = QStringLiteral("1");
  EXPECT_EQ(refusal([&](auto fail) {
              TradeOptionApi::modifyOrder(&context_, modify, [](const BaseResponse&) { ADD_FAILURE(); }, fail);
            }),
            QStringLiteral("No such order"));
  ReqEnquiryApply exercise;
  exercise.userid = kDemoUser;
  exercise.orderType = ReqEnquiryApply::kExercise;
  exercise.principal = QStringLiteral("10");
  exercise.orderPrice = QStringLiteral("1");
  // For an exercise the id names a position, so the refusal speaks of a position, although the
  // call creates an order.
  exercise.id = position;
  EXPECT_EQ(refusal([&](auto fail) {
              TradeOptionApi::createOrder(&context_, exercise, [](const Json&) { ADD_FAILURE(); }, fail);
            }),
            QStringLiteral("No such position"));

  std::optional<QString> expandFailure;
  TradeOptionApi::enquiryListExpand(&context_, ReqEnquiryListItem{uids}, [](const RespOptionalQuery&) { ADD_FAILURE(); },
                                    [&](const QString& m) { expandFailure = m; });
  // This call shows no indicator and is waited for through its failure text. The next one asks for
  // the indicator with its last argument and is waited for with answered().
  ASSERT_TRUE(waitUntil([&] { return expandFailure.has_value(); }, 20000));
  EXPECT_EQ(*expandFailure, QStringLiteral("No such enquiry"));
  std::optional<QString> rowFailure;
  TradeOptionApi::searchEnquiryList(&context_, ReqEnquiryList::singleRow(kDemoUser, enquiry),
                                    [](const RespOptionalQuery&) { ADD_FAILURE(); },
                                    [&](const QString& m) { rowFailure = m; }, true);
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  EXPECT_EQ(rowFailure, QStringLiteral("No such enquiry"));

  // Asking for the other user's list by naming them.
  RepTradeOption theirs;
  // The session stays that of the signed-in user; only this field names the other one.
  theirs.userid = 10002;
  std::optional<BaseResponse> listFailure;
  TradeOptionApi::getOptionList(&context_, theirs, [](const QList<TradeOptionModel>&) { ADD_FAILURE(); },
                                [&](const BaseResponse& r) { listFailure = r; });
  ASSERT_TRUE(answered());
  ASSERT_TRUE(listFailure.has_value());
  EXPECT_EQ(listFailure->code, QStringLiteral("1"));

  // Their book is untouched.
  EXPECT_EQ(foreignBook(), other);
}

TEST_F(TradeOptionApiTest, ATransportFailureHandsTheErrorTextToTheMessageCallbacks) {
  fault(kCreate, Json{{"httpStatus", 500}});
  const QString message = refusal([&](auto fail) {
    // An empty request is enough, as the answer is set by the fault and does not depend on what is
    // sent.
    TradeOptionApi::createOrder(&context_, ReqEnquiryApply{}, [](const Json&) { ADD_FAILURE(); }, fail);
  });
  // With an HTTP error there is no text from the server to compare, so the test only asks that the
  // callback gets one that is not empty.
  EXPECT_FALSE(message.isEmpty());
  fault(kOrders, Json{{"code", "300001"}, {"msg", "系统繁忙"}});
  std::optional<QString> busy;
  TradeOptionApi::searchOrderList(&context_, ReqQueryOrderList{}, [](const RespUnderlyingOrder&) { ADD_FAILURE(); },
                                  [&](const QString& m) { busy = m; }, false);
  ASSERT_TRUE(waitUntil([&] { return busy.has_value(); }, 20000));
  // Here the server did answer, and its text has to arrive unchanged.
  EXPECT_EQ(*busy, QStringLiteral("系统繁忙"));
}

}  // namespace
