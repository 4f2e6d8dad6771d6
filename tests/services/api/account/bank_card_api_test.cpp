// BankCardApi against the sandbox: the list and the regions read as their
// records, every card change needs the code mailed to the user, and another
// user's card is refused.
#include "account_api_fixture.h"
#include "services/api/bank_card_api.h"
#include "services/bean/province_model.h"
#include "services/bean/resp_bankcard_list.h"

namespace {

using account_testing::AccountApiTest;
using account_testing::Json;
using api_testing::kDemoEmail;
using api_testing::shapeOf;
using api_testing::withEnvelope;

// Each helper runs one call to its end and hands back what the callbacks received. A card change
// needs a code() first, and the tests read cards() afterwards to see what the sandbox really
// stored.
class BankCardApiTest : public AccountApiTest {
 protected:
  // For calls that are expected to succeed: a failure is recorded in the test, and an empty array
  // stands in for the missing data so that reading goes on without a crash.
  QList<BankCardListModel> cards() {
    std::optional<Json> data;
    std::optional<BaseResponse> failure;
    run<Json, BaseResponse>(
        [&](auto ok, auto fail) { BankCardApi::getBankCardList(&context_, ReqBankList{QStringLiteral("1")}, ok, fail); },
        data, failure);
    EXPECT_TRUE(data.has_value());
    auto list = ::Json::readList<BankCardListModel>(data.value_or(Json::array()));
    EXPECT_TRUE(list.ok());
    return list.ok() ? *list : QList<BankCardListModel>();
  }

  // Mails a card-change code through the API and returns it. Each call
  // stands for a request made after the house's resend minute: the earlier
  // code is expired first, which ends that minute.
  QString code() {
    expireCodes();
    std::optional<QString> msg;
    std::optional<QString> failure;
    // Success and failure are both texts here, so two separate optionals show which callback ran.
    ReqSendVefCode req;
    req.email = kDemoEmail;
    run<QString, QString>([&](auto ok, auto fail) { BankCardApi::sendEmailCode(&context_, req, ok, fail); }, msg,
                          failure);
    EXPECT_TRUE(msg.has_value()) << failure.value_or(QString()).toStdString();
    // The code comes from the sandbox's mailbox; the reply's text serves only to show that the
    // call succeeded.
    return mailbox();
  }

  // A complete personal card except for `id` and `code`. The caller sets the code, and sets the id
  // only to change an existing card. The region codes nest: 852, then 8522, then 85221.
  ReqAddBankCard personal(const QString& cardNo) {
    ReqAddBankCard req;
    req.cardNo = cardNo;
    req.bankCode = QStringLiteral("YFB");
    req.branchName = QStringLiteral("翊峰商业银行九龙支行");
    req.country = QStringLiteral("852");
    req.province = QStringLiteral("8522");
    req.city = QStringLiteral("85221");
    return req;
  }

  // Takes the API method as a pointer so that personal and institutional cards share one path.
  // `Req` is deduced from both arguments, so the method and the request must belong together. One
  // half of the returned pair is filled, depending on which callback ran.
  template <class Req>
  std::pair<std::optional<Json>, std::optional<QString>> save(void (*method)(QObject*, const Req&, BankCardApi::Data,
                                                                             api::MessageFailure),
                                                              const Req& req) {
    std::optional<Json> data;
    std::optional<QString> failure;
    run<Json, QString>([&](auto ok, auto fail) { method(&context_, req, ok, fail); }, data, failure);
    return {data, failure};
  }

  // Unlike save(), a success here carries a text rather than JSON.
  std::pair<std::optional<QString>, std::optional<QString>> remove(const ReqDeleteBankCard& req) {
    std::optional<QString> msg;
    std::optional<QString> failure;
    run<QString, QString>([&](auto ok, auto fail) { BankCardApi::deleteBankCard(&context_, req, ok, fail); }, msg,
                          failure);
    return {msg, failure};
  }
};

TEST_F(BankCardApiTest, TheListReadsAsCardsAndTheRegionsAsProvinces) {
  const QList<BankCardListModel> list = cards();
  ASSERT_EQ(list.size(), 1) << "every user starts with one card";
  EXPECT_GT(list.first().id, 0);
  // More than four characters, so a four-digit tail is shorter than the number itself.
  EXPECT_GT(list.first().cardNoEdit.size(), 4);
  EXPECT_EQ(shapeOf(sent("FinanceAppAPI/user/queryUsersBank")), withEnvelope("type:text"));

  std::optional<Json> regions;
  std::optional<QString> failure;
  run<Json, QString>(
      [&](auto ok, auto fail) { BankCardApi::getProvinceCityList(&context_, ReqProvinceCity{QStringLiteral("86")}, ok, fail); },
      regions, failure);
  ASSERT_TRUE(regions.has_value());
  auto provinces = ::Json::readList<ProvinceModel>(*regions);
  ASSERT_TRUE(provinces.ok());
  ASSERT_FALSE(provinces->isEmpty());
  // Cities are nested in their province; an empty list would mean the nesting wasn't read.
  EXPECT_FALSE(provinces->first().children.isEmpty());
  EXPECT_EQ(shapeOf(sent("Customer/user/queryAreaList")), withEnvelope("id:text"));

  // run() writes only the optional whose callback ran, so the earlier regions would otherwise
  // remain. `failure` is still empty after the first success, which means a value in it below
  // comes from this second call.
  regions.reset();
  run<Json, QString>(
      [&](auto ok, auto fail) { BankCardApi::getProvinceCityList(&context_, ReqProvinceCity{QStringLiteral("999")}, ok, fail); },
      regions, failure);
  ASSERT_TRUE(failure.has_value()) << "no such country";
  EXPECT_FALSE(failure->isEmpty());
}

TEST_F(BankCardApiTest, CardsAreAddedChangedAndRemovedWithAMailedCode) {
  // Add: the id goes as null.
  ReqAddBankCard added = personal(QStringLiteral("6225880012345678"));
  // Every change in this test asks for its own code just before it is sent.
  added.code = code();
  EXPECT_EQ(shapeOf(sent("FinanceAppAPI/util/sendEmailOrMsg")), withEnvelope("email:text type:text"));
  auto [addedData, addedFailure] = save(&BankCardApi::addBankCard, added);
  ASSERT_TRUE(addedData.has_value()) << addedFailure.value_or(QString()).toStdString();
  EXPECT_EQ(shapeOf(sent("FinanceAppAPI/user/saveUserBank")),
            withEnvelope("id:null cardNo:text bankCode:text branchName:text country:text province:text city:text "
                         "code:text"));
  // One card to start with plus the new one. The new card is taken to be the last in the list, and
  // its id is used for the change and the removal below.
  ASSERT_EQ(cards().size(), 2);
  const int id = cards().last().id;

  // Change: the id goes as text; an unlisted bank leaves the region unset.
  ReqAddBankCard changed;
  // An id turns the same call from an add into a change. The request is built afresh instead of
  // with personal(), which would fill in the region.
  changed.id = QString::number(id);
  changed.cardNo = QStringLiteral("6225880012349999");
  changed.bankCode = QStringLiteral("QTYH");
  changed.branchName = QStringLiteral("Far Bank, 1 Harbour Rd");
  changed.code = code();
  auto [changedData, changedFailure] = save(&BankCardApi::addBankCard, changed);
  ASSERT_TRUE(changedData.has_value()) << changedFailure.value_or(QString()).toStdString();
  // The id is compared as text: a card with id 7 must be sent as "7", not as the number.
  EXPECT_EQ(sent("FinanceAppAPI/user/saveUserBank")["id"], std::to_string(id));
  BankCardListModel card = cards().last();
  // The same id in last place shows that the card was changed where it stood and not added again.
  EXPECT_EQ(card.id, id);
  EXPECT_EQ(card.bankCode, QStringLiteral("QTYH"));
  // The tail is not part of what was read; this call derives it, 9999 from 6225880012349999. It
  // changes the record, hence the copy above.
  card.fillCardNoTail();
  EXPECT_EQ(card.cardNoTail, QStringLiteral("9999"));

  // An institutional account.
  ReqAddOrganBankCard organ;
  organ.bankUser = QStringLiteral("Harbor Crest Holdings Ltd");
  organ.bankAccount = QStringLiteral("012345678901");
  organ.bankName = QStringLiteral("Lanting Bank");
  organ.swiftCode = QStringLiteral("LTBKHKHH");
  organ.pathCode = QStringLiteral("004");
  organ.bankAddress = QStringLiteral("1 Queen's Road Central");
  organ.code = code();
  // Another method and request type through the same helper; the code is mailed in the same way as
  // for a personal card.
  auto [organData, organFailure] = save(&BankCardApi::addOrganBankCard, organ);
  ASSERT_TRUE(organData.has_value()) << organFailure.value_or(QString()).toStdString();
  EXPECT_EQ(shapeOf(sent("FinanceAppAPI/user/saveOrganBank")),
            withEnvelope("id:null bankUser:text bankAccount:text bankName:text swiftCode:text pathCode:text "
                         "bankAddress:text code:text"));
  // The institutional card appears in the same list as the personal ones, again at the end.
  EXPECT_EQ(cards().last().bankUser, QStringLiteral("Harbor Crest Holdings Ltd"));

  // Remove.
  auto [removed, removeFailure] = remove(ReqDeleteBankCard{QString::number(id), code()});
  ASSERT_TRUE(removed.has_value()) << removeFailure.value_or(QString()).toStdString();
  EXPECT_FALSE(removed->isEmpty());
  EXPECT_EQ(shapeOf(sent("FinanceAppAPI/user/unbundUserBank")), withEnvelope("id:text code:text"));
  // Compares ids instead of the count, so the starting card and the institutional one may stay.
  for (const BankCardListModel& c : cards()) EXPECT_NE(c.id, id);
}

TEST_F(BankCardApiTest, AWrongUsedOrExpiredCodeIsRefused) {
  const int id = cards().first().id;
  const QString good = code();

  // The wrong code must never match by chance: if the mailed one is 000000, 000001 is sent,
  // otherwise 000000.
  auto [wrong, wrongFailure] = remove(ReqDeleteBankCard{QString::number(id), good == QStringLiteral("000000")
                                                                                ? QStringLiteral("000001")
                                                                                : QStringLiteral("000000")});
  EXPECT_FALSE(wrong.has_value());
  ASSERT_TRUE(wrongFailure.has_value());
  EXPECT_FALSE(wrongFailure->isEmpty());

  // The text sent next is the one that was mailed, so only its expiry can explain the refusal.
  expireCodes();
  auto [expired, expiredFailure] = remove(ReqDeleteBankCard{QString::number(id), good});
  EXPECT_FALSE(expired.has_value()) << "the right code, but expired";
  ASSERT_TRUE(expiredFailure.has_value());

  ReqAddBankCard added = personal(QStringLiteral("6225880055556666"));
  // The same expired code on the other kind of change, which shows that adding checks it as well
  // as removing.
  added.code = good;
  auto [addedData, addedFailure] = save(&BankCardApi::addBankCard, added);
  EXPECT_FALSE(addedData.has_value());
  ASSERT_TRUE(addedFailure.has_value());
  // Neither the refused removals nor the refused add left a trace: the one starting card is still
  // there.
  EXPECT_EQ(cards().size(), 1) << "nothing changed";

  // A code goes only to the address on file, whatever address is named.
  std::optional<QString> msg;
  std::optional<QString> failure;
  ReqSendVefCode elsewhere;
  elsewhere.email = QStringLiteral("someone@else.test");
  // The codes were expired above and none was requested since, so the resend minute doesn't block
  // this request.
  run<QString, QString>([&](auto ok, auto fail) { BankCardApi::sendEmailCode(&context_, elsewhere, ok, fail); }, msg,
                        failure);
  ASSERT_TRUE(msg.has_value()) << failure.value_or(QString()).toStdString();
  // The request succeeds, yet the named address has no code; the six-character one is found with
  // the demo user's mail.
  EXPECT_TRUE(sandbox_test::mailedCode(http_, base(), QStringLiteral("someone@else.test")).isEmpty());
  const QString mailed = sandbox_test::mailedCode(http_, base());
  EXPECT_EQ(mailed.size(), 6);
}

TEST_F(BankCardApiTest, AnotherUsersCardIsRefused) {
  // Kept as a snapshot for the comparison at the end, and checked for content because its first id
  // is used.
  const Json others = idsOf(kOtherUser)["cards"];
  ASSERT_FALSE(others.empty());
  const QString foreign = QString::number(others[0].get<qint64>());

  // The code is a fresh one mailed to the demo user, so the refusal is about whose card it is.
  auto [removed, removeFailure] = remove(ReqDeleteBankCard{foreign, code()});
  EXPECT_FALSE(removed.has_value());
  ASSERT_TRUE(removeFailure.has_value());

  ReqAddBankCard changed = personal(QStringLiteral("6225880077778888"));
  // The foreign id makes this an attempt to change that card, with otherwise complete data.
  changed.id = foreign;
  changed.code = code();
  auto [data, failure] = save(&BankCardApi::addBankCard, changed);
  EXPECT_FALSE(data.has_value());
  ASSERT_TRUE(failure.has_value());
  // The owner's list is fetched again and compared as a whole after both attempts.
  EXPECT_EQ(idsOf(kOtherUser)["cards"], others) << "the other user's card is untouched";
}

}  // namespace
