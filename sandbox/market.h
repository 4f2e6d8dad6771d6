// The synthetic market: Hong Kong, US and Shanghai/Shenzhen stocks, their
// indexes and sectors, with made-up names and codes. The same seed always
// gives the same instruments and the same price history.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace sandbox {

class NameGenerator;

// The market family as the stock list numbers it.
enum class Family { HongKong = 1, Us = 2, China = 3 };

enum class Kind { Stock, Index, HotPlate, Plate };

struct Instrument {
  qint64 id = 0;
  QString name;
  QString code;       // display code: "00042", "600123", "VLX"
  QString innerCode;  // key of quotes and subscriptions: "00042_XHKG", "000001_XSHG"
  QString marketNo;   // "101" ... "106"
  Family family = Family::China;
  Kind kind = Kind::Stock;
  int state = 1;      // 1 listed; 2 suspended
  qint64 modifyTime = 0;
  int tradeState = 1;
  std::optional<int> stockType;  // 6: priced in thousandths

  // What the price model starts from.
  std::uint64_t seed = 0;
  double preClose = 0;       // yesterday's close
  double prevChange = 0;     // yesterday's change against the day before
  double volatility = 0;     // of one day's return
  double dailyVolume = 0;    // shares traded on an average day
  int lot = 100;             // shares per board lot
  qint64 totalShares = 0;
  qint64 circulatingShares = 0;
  double pe = 0;
  double pb = 0;
  QString currency;          // "HKD", "USD", "CNY"; empty for indexes and sectors
};

class Market {
 public:
  static constexpr int kDefaultStocks = 21000;
  static constexpr int kMinStocks = 6;
  static constexpr int kMaxStocks = 60000;

  // `stockCount` stocks split over the six exchanges, plus the fixed indexes and sectors.
  Market(std::uint64_t seed, int stockCount);

  const std::vector<Instrument>& instruments() const { return instruments_; }
  const Instrument* byInnerCode(const QString& innerCode) const;
  const Instrument* byId(qint64 id) const;
  // The indexes that the main window's tickers show, in display order.
  QList<const Instrument*> mainIndexes() const;

 private:
  void addStocks(NameGenerator& names, Family family, const QString& marketNo, int count);
  void addIndexes();
  void addSectors();
  Instrument& append(Instrument instrument);
  void pricePrimer(Instrument& instrument, double lowPrice, double highPrice);

  std::uint64_t seed_;
  std::vector<Instrument> instruments_;
  QHash<QString, int> byInnerCode_;
  QHash<qint64, int> byId_;
  qint64 nextStockId_ = 100001;
  qint64 nextOtherId_ = 900001;
};

QString familyCurrency(Family family);

}  // namespace sandbox
