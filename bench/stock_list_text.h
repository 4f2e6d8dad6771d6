// The stock-list reply the benchmarks decode: by default 20,000 instruments
// (the list's size today) in three market groups, with names of the kinds
// listed names have (for the pinyin search text), whole and decimal prices,
// and a few suspended stocks.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace bench_data {

constexpr int kInstruments = 20000;
// The sizes the start-up benchmarks run: smaller, today's, and four times it.
constexpr int kListSizes[] = {5000, kInstruments, 80000};

// Names of two to five characters drawn from characters common in listed
// names, several with more than one reading, and some Latin names.
inline QByteArray stockName(int i) {
  static const QStringList pool = QString::fromUtf8(
                                      "中国平安银行招商科技股份长城重庆乐视西藏药业电力能源控股集团汽车"
                                      "华夏万科地产宁德时代比亚迪腾讯美团小米东方证券信息网络医疗")
                                      .split(QString(), Qt::SkipEmptyParts);
  if (i % 10 == 9) return "Sample Holdings " + QByteArray::number(i);
  QString text;
  const int length = 2 + i % 4;
  for (int k = 0; k < length; ++k) text += pool[(i * 7 + k * 13 + k * i) % pool.size()];
  return text.toUtf8();
}

inline QByteArray instrument(int i, const QByteArray& market, int type) {
  const QByteArray code = QByteArray::number(100000 + i);
  QByteArray out;
  out += R"({"id":)" + QByteArray::number(i + 1);
  out += R"(,"name":")" + stockName(i) + '"';
  out += R"(,"code":")" + code + '"';
  out += R"(,"innerCode":")" + code + '_' + market + '"';
  out += R"(,"marketNo":")" + QByteArray::number(101 + i % 6) + '"';
  out += R"(,"type":)" + QByteArray::number(type);
  // Some prices come as whole numbers: the records read both kinds.
  const bool whole = i % 5 == 0;
  out += R"(,"lastPrice":)" +
         (whole ? QByteArray::number(10 + i % 90) : QByteArray::number(10 + (i % 9000) / 100.0, 'f', 2));
  out += R"(,"closePrice":)" + QByteArray::number(9 + (i % 9000) / 100.0, 'f', 2);
  out += R"(,"riseNum":)" + QByteArray::number(-1.5 + (i % 300) / 100.0, 'f', 3);
  out += R"(,"risePercent":)" + QByteArray::number(-10 + (i % 2000) / 100.0, 'f', 2);
  out += R"(,"state":)" + QByteArray(i % 50 == 0 ? "2" : "1");
  out += R"(,"modifyTime":)" + QByteArray::number(1700000000000LL + i);
  out += R"(,"tradeState":)" + QByteArray::number(i % 3);
  out += R"(,"stockType":)" + (i % 7 == 0 ? QByteArray("null") : QByteArray::number(1 + i % 6));
  out += '}';
  return out;
}

// Three market groups; in each, most instruments are stocks and a few are
// hot plates, indexes and plates. Made once per size.
inline const QByteArray& stockListText(int instruments = kInstruments) {
  static QHash<int, QByteArray> texts;
  QByteArray& text = texts[instruments];
  if (text.isEmpty()) {
    const struct {
      int id;
      const char* name;
      const char* marketCode;
      const char* suffix;
      int type;
    } groups[] = {{1, "港股", "HK", "XHKG", 1}, {2, "美股", "US", "XNAS", 2}, {3, "沪深", "SH", "XSHG", 3}};
    QByteArray& out = text;
    out.reserve(instruments * 300);
    out += R"({"msg":"成功","code":"0","data":[)";
    int next = 0;
    for (int g = 0; g < 3; ++g) {
      const int count = g < 2 ? instruments / 3 : instruments - next;
      const int stocks = count - 60;
      if (g) out += ',';
      out += R"({"id":)" + QByteArray::number(groups[g].id) + R"(,"name":")" + groups[g].name + R"(","marketCode":")" +
             groups[g].marketCode + '"';
      const char* lists[] = {"stockList", "hotPlateList", "stockIndexList", "plateList"};
      const int sizes[] = {stocks, 20, 20, 20};
      for (int l = 0; l < 4; ++l) {
        out += R"(,")" + QByteArray(lists[l]) + R"(":[)";
        for (int k = 0; k < sizes[l]; ++k) {
          if (k) out += ',';
          out += instrument(next++, groups[g].suffix, groups[g].type);
        }
        out += ']';
      }
      out += '}';
    }
    out += "]}";
  }
  return text;
}

}  // namespace bench_data
