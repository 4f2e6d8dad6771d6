// Whole records: nesting, lists, key paths of failures, the writer's order and
// nulls, round trips, and the text entry points.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

#include "support/test_json.h"
#include "utils/json/json_record.h"

namespace {

using Json::ordered_json;
using testing_support::j;

std::string compact(const ordered_json& json) { return json.dump(); }

// A stock-list-shaped item: texts, integers, exact numbers, an optional.
struct Item {
  qint64 id = 0;
  QString name;
  QString innerCode;
  JsonNumber lastPrice;
  std::optional<qint64> stockType;
  bool isSelected = false;  // local: never read nor written

  template <class V>
  void fields(V& v) {
    v.integer("id", id);
    v.text("name", name);
    v.text("innerCode", innerCode, "");
    v.number("lastPrice", lastPrice, 0);
    v.integer("stockType", stockType);
  }
  JSON_RECORD(Item)
  friend bool operator==(const Item&, const Item&) = default;
};

struct Group {
  qint64 id = 0;
  QList<Item> stockList;
  QList<Item> plateList;

  template <class V>
  void fields(V& v) {
    v.integer("id", id);
    v.list("stockList", stockList);
    v.list("plateList", plateList, {});
  }
  friend bool operator==(const Group&, const Group&) = default;
};

struct Reply {
  QString msg;
  QString code;
  QList<Group> data;

  template <class V>
  void fields(V& v) {
    v.text("msg", msg);
    v.text("code", code);
    v.list("data", data);
  }
  JSON_RECORD(Reply)
  friend bool operator==(const Reply&, const Reply&) = default;
};

TEST(JsonRecord, ReadsNestedListsWhateverTheKeyOrderAndIgnoresUnknownKeys) {
  const auto r = Reply::fromJson(j(R"({
    "extra": {"x": 1},
    "data": [{"plateList": [], "stockList": [
      {"name": "甲", "id": 1, "lastPrice": 10, "unknown": true},
      {"id": 2, "name": "乙", "innerCode": "000001_XSHG", "lastPrice": 2.5, "stockType": 6}
    ], "id": 9}],
    "code": "0", "msg": "ok"})"));
  ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
  EXPECT_EQ(r->msg, QStringLiteral("ok"));
  EXPECT_EQ(r->code, QStringLiteral("0"));
  ASSERT_EQ(r->data.size(), 1);
  EXPECT_EQ(r->data[0].id, 9);
  ASSERT_EQ(r->data[0].stockList.size(), 2);
  const Item& a = r->data[0].stockList[0];
  EXPECT_EQ(a.name, QStringLiteral("甲"));
  EXPECT_EQ(a.innerCode, QString());
  EXPECT_EQ(a.lastPrice, JsonNumber(10));
  EXPECT_FALSE(a.stockType.has_value());
  const Item& b = r->data[0].stockList[1];
  EXPECT_EQ(b.innerCode, QStringLiteral("000001_XSHG"));
  EXPECT_EQ(b.lastPrice, JsonNumber(2.5));
  EXPECT_EQ(b.stockType, 6);
}

TEST(JsonRecord, ListFailuresFailTheWholeReplyWithTheKeyPath) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"msg":"","code":"0","data":{}})", "data: expected an array, got an object"},
      {R"({"msg":"","code":"0","data":null})", "data: required value is null"},
      {R"({"msg":"","code":"0"})", "data: required key is absent"},
      {R"({"msg":"","code":"0","data":[{"id":1,"stockList":[]}, 3]})",
       "data[1]: expected an object, got number 3"},
      {R"({"msg":"","code":"0","data":[{"id":1,"stockList":[{"id":1,"name":"a"},{"id":2.0,"name":"b"}]}]})",
       "data[0].stockList[1].id: expected a whole number, got number 2.0"},
      {R"({"msg":"","code":"0","data":[{"id":1,"stockList":[{"id":1,"name":"a","stockType":"6"}]}]})",
       "data[0].stockList[0].stockType: expected a whole number, got string \"6\""},
      {R"({"msg":"","code":"0","data":[{"id":1}]})", "data[0].stockList: required key is absent"},
      {R"({"msg":"","code":"0","data":[{"id":1,"stockList":[],"plateList":"x"}]})",
       "data[0].plateList: expected an array, got string \"x\""},
      {R"({"msg":"","code":0,"data":[]})", "code: expected text, got number 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const auto r = Reply::fromJson(j(c.json));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().toString(), QString::fromUtf8(c.error));
  }
}

TEST(JsonRecord, EmptyListsAndListDefaults) {
  const auto r = Reply::fromJson(j(R"({"msg":"","code":"0","data":[{"id":1,"stockList":[],"plateList":null}]})"));
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r->data[0].stockList.isEmpty());
  EXPECT_TRUE(r->data[0].plateList.isEmpty());
}

struct Scalars {
  QList<QString> texts;
  QList<double> reals;
  QList<qint64> quantities;
  QList<JsonNumber> prices;
  std::optional<QList<qint64>> maybe;

  template <class V>
  void fields(V& v) {
    v.list("texts", texts, {});
    v.list("reals", reals, {});
    v.list("quantities", quantities, {});
    v.list("prices", prices, {});
    v.list("maybe", maybe);
  }
  friend bool operator==(const Scalars&, const Scalars&) = default;
};

TEST(JsonRecord, ListsOfScalarsUseTheItemTypesMode) {
  const auto ok = Json::read<Scalars>(
      j(R"({"texts":["a",""],"reals":[1,2.5],"quantities":[100,200],"prices":[1,1.0],"maybe":[]})"));
  ASSERT_TRUE(ok.ok()) << ok.error().toString().toStdString();
  EXPECT_EQ(ok->texts, (QList<QString>{"a", ""}));
  EXPECT_EQ(ok->reals, (QList<double>{1.0, 2.5}));
  EXPECT_EQ(ok->quantities, (QList<qint64>{100, 200}));
  EXPECT_EQ(ok->prices, (QList<JsonNumber>{JsonNumber(1), JsonNumber(1.0)}));
  EXPECT_EQ(ok->maybe, QList<qint64>{});

  const auto absent = Json::read<Scalars>(j("{}"));
  ASSERT_TRUE(absent.ok());
  EXPECT_TRUE(absent->texts.isEmpty());
  EXPECT_FALSE(absent->maybe.has_value());

  const std::pair<const char*, const char*> failures[] = {
      {R"({"quantities":[100,200.5]})", "quantities[1]: expected a whole number, got number 200.5"},
      {R"({"texts":["a",1]})", "texts[1]: expected text, got number 1"},
      {R"({"reals":[1,null]})", "reals[1]: expected a number, got null"},
      {R"({"prices":["1"]})", "prices[0]: expected a number, got string \"1\""},
      {R"({"maybe":[1,"2"]})", "maybe[1]: expected a whole number, got string \"2\""},
  };
  for (const auto& [json, error] : failures) {
    SCOPED_TRACE(json);
    const auto r = Json::read<Scalars>(j(json));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().toString(), QString::fromUtf8(error));
  }
}

struct Leaf {
  qint64 id = 0;
  QString label = QStringLiteral("initial");
  template <class V>
  void fields(V& v) {
    v.integer("id", id, 0);
    v.text("label", label, "");
  }
  friend bool operator==(const Leaf&, const Leaf&) = default;
};

struct StrictLeaf {
  qint64 id = 0;
  template <class V>
  void fields(V& v) { v.integer("id", id); }
  friend bool operator==(const StrictLeaf&, const StrictLeaf&) = default;
};

struct Nest {
  Leaf required;
  Leaf withDefault;
  std::optional<Leaf> maybe;
  Leaf orEmpty;
  StrictLeaf strictOrEmpty;

  template <class V>
  void fields(V& v) {
    v.record("required", required);
    v.record("withDefault", withDefault, Leaf{42, QStringLiteral("fallback")});
    v.record("maybe", maybe);
    v.recordOrEmpty("orEmpty", orEmpty);
    v.recordOrEmpty("strictOrEmpty", strictOrEmpty);
  }
};

TEST(JsonRecord, NestedRecordsInEachPresenceVariant) {
  const auto full = Json::read<Nest>(j(
      R"({"required":{"id":1},"withDefault":{"id":2,"label":"b"},"maybe":{"id":3},"orEmpty":{"id":4},"strictOrEmpty":{"id":5}})"));
  ASSERT_TRUE(full.ok()) << full.error().toString().toStdString();
  EXPECT_EQ(full->required, (Leaf{1, ""}));
  EXPECT_EQ(full->withDefault, (Leaf{2, "b"}));
  EXPECT_EQ(full->maybe, (Leaf{3, ""}));
  EXPECT_EQ(full->orEmpty, (Leaf{4, ""}));
  EXPECT_EQ(full->strictOrEmpty.id, 5);

  const auto sparse = Json::read<Nest>(j(R"({"required":{},"withDefault":null,"strictOrEmpty":{"id":5}})"));
  ASSERT_TRUE(sparse.ok()) << sparse.error().toString().toStdString();
  EXPECT_EQ(sparse->withDefault, (Leaf{42, "fallback"}));
  EXPECT_FALSE(sparse->maybe.has_value());
  // Read from an empty object: every field takes its reader default.
  EXPECT_EQ(sparse->orEmpty, (Leaf{0, ""}));

  const std::pair<const char*, const char*> failures[] = {
      {R"({"strictOrEmpty":{"id":5}})", "required: required key is absent"},
      {R"({"required":[],"strictOrEmpty":{"id":5}})", "required: expected an object, got an array"},
      {R"({"required":{"id":1.5},"strictOrEmpty":{"id":5}})",
       "required.id: expected a whole number, got number 1.5"},
      {R"({"required":{},"maybe":{"label":7},"strictOrEmpty":{"id":5}})",
       "maybe.label: expected text, got number 7"},
      {R"({"required":{},"withDefault":"x","strictOrEmpty":{"id":5}})",
       "withDefault: expected an object, got string \"x\""},
      // An empty object does not satisfy a required field inside.
      {R"({"required":{}})", "strictOrEmpty.id: required key is absent"},
  };
  for (const auto& [json, error] : failures) {
    SCOPED_TRACE(json);
    const auto r = Json::read<Nest>(j(json));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().toString(), QString::fromUtf8(error));
  }
}

TEST(JsonRecord, ReadStartsFromAFreshRecordAndNeverHandsOutAPartialOne) {
  // The local flag and the nested defaults come from a fresh record.
  const auto r = Item::fromJson(j(R"({"id":1,"name":"a","isSelected":true})"));
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r->isSelected);
  EXPECT_EQ(r->lastPrice, JsonNumber(0));

  // A failure late in the record gives an error, not a record.
  const auto bad = Item::fromJson(j(R"({"id":1,"name":"a","stockType":1.5})"));
  EXPECT_FALSE(bad.ok());
  EXPECT_FALSE(std::move(Item::fromJson(j(R"({"id":1})"))).toOptional().has_value());
}

TEST(JsonRecord, WriterGivesDeclaredKeysInDeclaredOrderAndNullForUnsetOptionals) {
  Item item;
  item.id = 7;
  item.name = QStringLiteral("名");
  item.lastPrice = 12.5;
  item.isSelected = true;
  EXPECT_EQ(compact(item.toJson()),
            R"({"id":7,"name":"名","innerCode":"","lastPrice":12.5,"stockType":null})");

  // Read from a differently ordered object: written back in declared order.
  const auto r = Item::fromJson(j(R"({"stockType":6,"lastPrice":3,"name":"x","id":1,"zzz":0})"));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(compact(r->toJson()), R"({"id":1,"name":"x","innerCode":"","lastPrice":3,"stockType":6})");

  Nest nest;
  nest.required.id = 1;
  EXPECT_EQ(compact(Json::write(nest)),
            R"({"required":{"id":1,"label":"initial"},"withDefault":{"id":0,"label":"initial"},)"
            R"("maybe":null,"orEmpty":{"id":0,"label":"initial"},"strictOrEmpty":{"id":0}})");

  Scalars scalars;
  scalars.reals = {1.0, 2.5};
  scalars.prices = {JsonNumber(1), JsonNumber(1.0)};
  EXPECT_EQ(compact(Json::write(scalars)),
            R"({"texts":[],"reals":[1.0,2.5],"quantities":[],"prices":[1,1.0],"maybe":null})");
}

struct Request {
  std::optional<QString> entryPoint;
  std::optional<qint64> id;
  std::optional<double> amount;
  std::optional<JsonNumber> price;
  std::optional<bool> flag;
  std::optional<QList<QString>> names;
  ordered_json extra;

  template <class V>
  void fields(V& v) {
    v.text("entry_point", entryPoint);
    v.integer("id", id);
    v.number("amount", amount);
    v.number("price", price);
    v.boolean("flag", flag);
    v.list("names", names);
    v.json("extra", extra);
  }
  JSON_REQUEST_RECORD(Request)
};

TEST(JsonRecord, RequestRecordsWriteUnsetFieldsAsNull) {
  Request unset;
  EXPECT_EQ(compact(unset.toJson()),
            R"({"entry_point":null,"id":null,"amount":null,"price":null,"flag":null,"names":null,"extra":null})");
  Request set{QStringLiteral("e"), 3, 2.0, JsonNumber(5), false, QList<QString>{"a"}, ordered_json::array()};
  EXPECT_EQ(compact(set.toJson()),
            R"({"entry_point":"e","id":3,"amount":2.0,"price":5,"flag":false,"names":["a"],"extra":[]})");
}

struct Keys {
  std::optional<qint64> futuresUserId;
  QString innerCode;
  QString name;
  template <class V>
  void fields(V& v) {
    v.integer(Json::renamed("futuresUserID", "futuresUserId"), futuresUserId);
    v.text(Json::readOnly("innerCode"), innerCode, "");
    v.text("name", name, "");
  }
};

TEST(JsonRecord, RenamedAndReadOnlyKeys) {
  const auto r = Json::read<Keys>(j(R"({"futuresUserId":1,"futuresUserID":2,"innerCode":"c","name":"n"})"));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->futuresUserId, 2);
  EXPECT_EQ(r->innerCode, QStringLiteral("c"));
  EXPECT_EQ(compact(Json::write(*r)), R"({"futuresUserId":2,"name":"n"})");

  const auto lower = Json::read<Keys>(j(R"({"futuresUserId":1})"));
  ASSERT_TRUE(lower.ok());
  EXPECT_FALSE(lower->futuresUserId.has_value());
}

TEST(JsonRecord, RoundTripGivesAnEqualRecordAndTheSameText) {
  const char* text =
      R"({"msg":"成功","code":"0","data":[{"id":1,"stockList":[)"
      R"({"id":1,"name":"a","innerCode":"x","lastPrice":3,"stockType":null},)"
      R"({"id":2,"name":"b","innerCode":"y","lastPrice":3.0,"stockType":6},)"
      R"({"id":3,"name":"c","innerCode":"","lastPrice":-0.125,"stockType":null}],"plateList":[]}]})";
  const auto first = Json::readText<Reply>(text);
  ASSERT_TRUE(first.ok()) << first.error().toString().toStdString();
  const QByteArray written = Json::writeText(*first);
  EXPECT_EQ(written, QByteArray(text));  // integer stays integer, 3.0 stays 3.0
  const auto second = Json::readText<Reply>(written);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(*second, *first);
  EXPECT_TRUE(second->data[0].stockList[0].lastPrice.isInteger());
  EXPECT_TRUE(second->data[0].stockList[1].lastPrice.isReal());
}

// Every kind of field at once, for the text writer against the tree writer.
struct Everything {
  QString text;
  std::optional<QString> noText;
  int small = 0;
  qint64 large = 0;
  std::optional<qint64> noInteger;
  double real = 0;
  std::optional<double> noReal;
  JsonNumber exact;
  bool flag = false;
  std::optional<bool> noFlag;
  ordered_json raw;
  Nest nest;
  std::optional<Leaf> leaf;
  QList<Item> items;
  Scalars scalars;
  QList<std::shared_ptr<Leaf>> shared;
  Keys keys;

  template <class V>
  void fields(V& v) {
    v.text("text", text);
    v.text("noText", noText);
    v.integer("small", small);
    v.integer("large", large);
    v.integer("noInteger", noInteger);
    v.number("real", real);
    v.number("noReal", noReal);
    v.number("exact", exact);
    v.boolean("flag", flag);
    v.boolean("noFlag", noFlag);
    v.json("raw", raw);
    v.record("nest", nest);
    v.record("leaf", leaf);
    v.list("items", items);
    v.record("scalars", scalars);
    v.list("shared", shared);
    v.record("keys", keys);
  }
};

TEST(JsonRecord, TextWriterWritesWhatTheTreeWriterDumps) {
  const QString texts[] = {
      QString(),
      QStringLiteral("腾讯控股 Tencent"),
      QStringLiteral("quote \" backslash \\ slash / tab \t new line \n return \r"),
      QString::fromUtf8("\b\f\x01\x1f\x7f é 😀"),
      QString(QChar(0)) + QStringLiteral("after a NUL"),
      QString(QChar(0xD800)) + QStringLiteral(" lone surrogate"),
      QStringLiteral("ß Ω ü ߿ ࠀ \uFFFD \uFFFF"),
      QStringLiteral("中国平安银行招商科技股份长城重庆 Sample Holdings 19999").repeated(40),
  };
  const double reals[] = {0,    -0.0, 1,      100,     0.1,    12.5,  -3.25, 1e21, 1e-7, 123456789.123,
                          5e-324, 1.7976931348623157e308, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
  const JsonNumber exacts[] = {JsonNumber(0), JsonNumber(-7), JsonNumber(std::numeric_limits<qint64>::min()),
                               JsonNumber(std::numeric_limits<quint64>::max()), JsonNumber(3.0), JsonNumber(0.3)};
  for (const QString& text : texts) {
    for (const double real : reals) {
      for (const JsonNumber& exact : exacts) {
        Everything e;
        e.text = text;
        e.small = -42;
        e.large = std::numeric_limits<qint64>::max();
        e.real = real;
        e.exact = exact;
        e.flag = true;
        e.raw = j(R"({"a":[1,2.5,"x\u0001",null,{}],"b":true})");
        e.nest.required.label = text;
        e.leaf = Leaf{9, text};
        e.items = {Item{1, text, QStringLiteral("00700_XHKG"), exact, 6, true}, Item{}};
        e.scalars.texts = {text, QString()};
        e.scalars.reals = {real, -real};
        e.scalars.quantities = {0, -1};
        e.scalars.prices = {exact};
        e.scalars.maybe = QList<qint64>{};
        e.shared = {std::make_shared<Leaf>(Leaf{1, text}), nullptr};
        e.keys = {5, QStringLiteral("never written"), text};
        const QByteArray fromTree = Json::dump(Json::write(e));
        ASSERT_EQ(Json::writeText(e), fromTree) << fromTree.toStdString();
      }
    }
  }
  EXPECT_EQ(Json::writeText(Everything{}), Json::dump(Json::write(Everything{})));
}

TEST(JsonRecord, TextEntryPointsFailOnAnythingButOneJsonObject) {
  const std::pair<const char*, const char*> failures[] = {
      {"", "empty text"},
      {"   ", "not JSON text"},
      {"not json", "not JSON text"},
      {R"({"msg":"","code":"0","data":[]} x)", "not JSON text"},
      {R"({"msg":"","code":"0","data":[])", "not JSON text"},
      {"[1,2]", "expected an object, got an array"},
      {"\"text\"", "expected an object, got string \"text\""},
      {"null", "expected an object, got null"},
  };
  for (const auto& [text, error] : failures) {
    SCOPED_TRACE(text);
    const auto r = Json::readText<Reply>(text);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().toString(), QString::fromUtf8(error));
  }
  EXPECT_FALSE(Json::parse(QByteArray("{\"a\":\"\xff\"}")).has_value());  // invalid UTF-8
  EXPECT_FALSE(Json::parse(QByteArrayView()).has_value());
  EXPECT_TRUE(Json::readText<Reply>(R"({"msg":"","code":"0","data":[]})").ok());
}

TEST(JsonRecord, TopLevelListsReadItemByItem) {
  const auto ok = Json::readList<Item>(j(R"([{"id":1,"name":"a"},{"id":2,"name":"b"}])"));
  ASSERT_TRUE(ok.ok());
  ASSERT_EQ(ok->size(), 2);
  EXPECT_EQ((*ok)[1].name, QStringLiteral("b"));

  const auto bad = Json::readList<Item>(j(R"([{"id":1,"name":"a"},{"id":2}])"));
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().toString(), QStringLiteral("[1].name: required key is absent"));

  const auto notArray = Json::readList<Item>(j(R"({"id":1})"));
  ASSERT_FALSE(notArray.ok());
  EXPECT_EQ(notArray.error().toString(), QStringLiteral("expected an array, got an object"));

  const auto numbers = Json::readList<qint64>(j("[1,2,3]"));
  ASSERT_TRUE(numbers.ok());
  EXPECT_EQ(*numbers, (QList<qint64>{1, 2, 3}));
}

TEST(JsonRecord, DumpIsCompactUtf8) {
  EXPECT_EQ(Json::dump(j(R"({ "a" : [ 1 , 2.0 ], "b" : "中" })")), QByteArray(R"({"a":[1,2.0],"b":"中"})"));
}

}  // namespace
