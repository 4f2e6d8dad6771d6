// The insertion-ordered map under the start-up caches: order, first entry
// wins, look-ups of present and absent keys, and the same answers once the
// table has grown many times past a small reservation or been cleared; the
// same of a map that reads its keys from its values.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "utils/common/linked_map.h"

namespace {

using Map = LinkedMap<QString, int>;

QString key(int i) { return QStringLiteral("%1_XSHG").arg(100000 + i); }

TEST(LinkedMapTest, KeepsInsertionOrderAndTheFirstEntryOfAKey) {
  Map map;
  EXPECT_FALSE(map.contains(QStringLiteral("a")));
  EXPECT_EQ(map.find(QStringLiteral("a")), nullptr);
  EXPECT_TRUE(map.putIfAbsent(QStringLiteral("b"), 1));
  EXPECT_TRUE(map.putIfAbsent(QStringLiteral("a"), 2));
  EXPECT_FALSE(map.putIfAbsent(QStringLiteral("b"), 3));
  EXPECT_TRUE(map.putIfAbsent(QStringLiteral("c"), 4));

  EXPECT_EQ(map.keys(), (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
  EXPECT_EQ(map.values(), (QList<int>{1, 2, 4}));
  EXPECT_EQ(map.value(QStringLiteral("b")), 1);
  EXPECT_EQ(map.value(QStringLiteral("z"), -1), -1);
  EXPECT_EQ(map.size(), 3);
}

TEST(LinkedMapTest, AnswersTheSameAfterGrowingFarPastItsReservation) {
  for (const qsizetype reserved : {qsizetype(0), qsizetype(3), qsizetype(50000)}) {
    SCOPED_TRACE(reserved);
    Map map;
    map.reserve(reserved);
    constexpr int kCount = 20000;
    for (int i = 0; i < kCount; ++i) ASSERT_TRUE(map.putIfAbsent(key(i), i));
    for (int i = 0; i < kCount; i += 7) EXPECT_FALSE(map.putIfAbsent(key(i), -i));
    ASSERT_EQ(map.size(), kCount);
    int expected = 0;
    for (const auto& [k, v] : map) {
      ASSERT_EQ(k, key(expected));
      ASSERT_EQ(v, expected);
      ++expected;
    }
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(map.value(key(i), -1), i);
    for (int i = kCount; i < kCount + 1000; ++i) ASSERT_FALSE(map.contains(key(i)));
  }
}

TEST(LinkedMapTest, IsEmptyAndUsableAgainOnceCleared) {
  Map map;
  for (int i = 0; i < 100; ++i) map.putIfAbsent(key(i), i);
  map.clear();
  EXPECT_TRUE(map.isEmpty());
  EXPECT_FALSE(map.contains(key(5)));
  EXPECT_TRUE(map.putIfAbsent(key(5), 50));
  EXPECT_EQ(map.value(key(5)), 50);
  EXPECT_EQ(map.keys(), QStringList{key(5)});
}

struct Named {
  QString name;
  int number = 0;
};
struct NameOf {
  const QString& operator()(const std::shared_ptr<Named>& n) const { return n->name; }
};
using NamedMap = LinkedMap<QString, std::shared_ptr<Named>, NameOf>;

std::shared_ptr<Named> named(int i, int number) { return std::make_shared<Named>(Named{key(i), number}); }

TEST(LinkedMapTest, KeyedByItsValuesKeepsOrderTheFirstValueOfAKeyAndFindsThemAfterGrowing) {
  NamedMap map;
  constexpr int kCount = 5000;
  // Keys out of order, so that insertion order and key order differ.
  for (int i = 0; i < kCount; ++i) ASSERT_TRUE(map.putIfAbsent(named((i * 7) % kCount, i)));
  // Another object under a key already there is turned away.
  const std::shared_ptr<Named> later = named(7, -1);
  EXPECT_FALSE(map.putIfAbsent(later));
  ASSERT_EQ(map.size(), kCount);

  int expected = 0;
  for (const auto& [k, v] : map) {
    ASSERT_EQ(k, key((expected * 7) % kCount));
    ASSERT_EQ(v->number, expected);
    // The key is the value's own text, not a copy beside it.
    ASSERT_EQ(&k, &v->name);
    ++expected;
  }
  EXPECT_EQ(expected, kCount);
  EXPECT_EQ((map.begin() + 3)->first, key(21));
  const std::shared_ptr<Named>* seven = map.find(key(7));
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ((*seven)->number, 1);
  EXPECT_NE(seven->get(), later.get());
  EXPECT_FALSE(map.contains(key(kCount)));
  EXPECT_EQ(map.keys().first(), key(0));
  EXPECT_EQ(map.values().last()->number, kCount - 1);
}

}  // namespace
