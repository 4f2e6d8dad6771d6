// List items held through shared pointers: one fresh object per item, shared
// by every copy of the list, written like plain record items.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "utils/json/json_record.h"

namespace {

using Json::ordered_json;

struct Quote {
  QString code;
  double price = 0;
  int views = 0;  // local: never read nor written

  template <class V>
  void fields(V& v) {
    v.text("code", code);
    v.number("price", price, 0);
  }
};

struct Board {
  QList<std::shared_ptr<Quote>> quotes;

  template <class V>
  void fields(V& v) {
    v.list("quotes", quotes);
  }
  JSON_RECORD(Board)
};

ordered_json j(const char* text) { return Json::parse(text).value_or(ordered_json()); }

TEST(JsonSharedList, ReadsOneObjectPerItemSharedByCopiesOfTheList) {
  auto board = Board::fromJson(j(R"({"quotes": [{"code": "A", "price": 1}, {"code": "B", "price": 2.5}]})"));
  ASSERT_TRUE(board.ok()) << board.error().toString().toStdString();
  ASSERT_EQ(board->quotes.size(), 2);
  ASSERT_NE(board->quotes[0], board->quotes[1]);
  EXPECT_EQ(board->quotes[1]->code, QStringLiteral("B"));
  EXPECT_EQ(board->quotes[1]->price, 2.5);

  const Board copy = *board;
  copy.quotes[0]->views = 7;
  EXPECT_EQ(board->quotes[0]->views, 7);
  EXPECT_EQ(board->quotes[0].get(), copy.quotes[0].get());
}

TEST(JsonSharedList, FailsWholeOnABadItemWithItsPath) {
  const struct {
    const char* json;
    const char* path;
  } cases[] = {
      {R"({"quotes": [{"code": "A"}, {"price": 1}]})", "quotes[1].code"},
      {R"({"quotes": [{"code": "A"}, 3]})", "quotes[1]"},
      {R"({"quotes": {"code": "A"}})", "quotes"},
      {R"({"quotes": null})", "quotes"},
  };
  for (const auto& c : cases) {
    auto board = Board::fromJson(j(c.json));
    ASSERT_FALSE(board.ok()) << c.json;
    EXPECT_EQ(board.error().path.toStdString(), c.path) << c.json;
  }
}

TEST(JsonSharedList, WritesItemsLikeRecordsAndANullPointerAsNull) {
  Board board;
  board.quotes.append(std::make_shared<Quote>(Quote{QStringLiteral("A"), 1.5, 9}));
  board.quotes.append(nullptr);
  EXPECT_EQ(board.toJson().dump(), R"({"quotes":[{"code":"A","price":1.5},null]})");
}

}  // namespace
