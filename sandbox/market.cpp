/*
 * Generates every stock, index and sector once, in the constructor, and afterwards only answers
 * lookups. Each instrument is filled in, given its price figures by pricePrimer and stored by
 * append, which also indexes it by id and by inner code. Randomness comes from generators keyed by
 * the seed, a salt and often an id or market number, so equal arguments give equal markets. The
 * order of generation matters: ids are handed out in sequence and the stock names share one
 * generator.
 */
#include "market.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "names.h"
#include "price_model.h"
#include "rng.h"

namespace sandbox {

namespace {

// Salts that keep the generator streams of the universe apart.
enum Salt : std::uint64_t { kUniverse = 1, kCodes = 2, kInstrument = 3 };

struct Exchange {
  Family family;
  const char* marketNo;
  const char* suffix;
  // The shares add up to 1. The last row's share is not used for its count, as that exchange takes
  // whatever the others leave.
  double share;  // of all stocks
};

const Exchange kExchanges[] = {
    {Family::HongKong, "103", "XHKG", 6.0 / 21},  {Family::Us, "104", "XASE", 1.0 / 21},
    {Family::Us, "105", "XNYS", 2.5 / 21},        {Family::Us, "106", "XNAS", 3.5 / 21},
    {Family::China, "101", "XSHG", 4.0 / 21},     {Family::China, "102", "XSHE", 4.0 / 21},
};

struct FixedIndex {
  const char* code;
  const char* innerCode;
  const char* name;
  const char* marketNo;
  Family family;
  double level;
};

// Codes of the main indexes as the client knows them; names made up.
const FixedIndex kIndexes[] = {
    {"000001", "000001_XSHG", "沪市综合指数", "101", Family::China, 3100},
    {"399001", "399001_XSHE", "深市成份指数", "102", Family::China, 10200},
    {"000300", "000300_XSHG", "沪深核心三百", "101", Family::China, 3700},
    {"399006", "399006_XSHE", "创新成长指数", "102", Family::China, 2050},
    {"HKCI", "HKCI_XHKG", "港市综合指数", "103", Family::HongKong, 18500},
    {"HKTI", "HKTI_XHKG", "港市科技指数", "103", Family::HongKong, 4100},
    {"USCI", "USCI_XNYS", "美市综合指数", "105", Family::Us, 36500},
    {"USTI", "USTI_XNAS", "美市科技指数", "106", Family::Us, 15200},
    {"USBC", "USBC_XNYS", "美市蓝筹指数", "105", Family::Us, 4800},
};

// The return after the switch is reached only by a value outside the enum.
const char* familyTag(Family family) {
  switch (family) {
    case Family::HongKong: return "HK";
    case Family::Us: return "US";
    case Family::China: return "CN";
  }
  return "";
}

// A sector spans its whole family, so one of the family's market numbers stands for all of them.
const char* familySectorMarket(Family family) {
  switch (family) {
    case Family::HongKong: return "103";
    case Family::Us: return "106";
    case Family::China: return "101";
  }
  return "";
}

// Spreads values evenly over their magnitudes, so low prices are as well represented as high ones:
// between 0.05 and 400 half of the draws fall below about 4.5. Both bounds must be above zero.
double logUniform(Rng& rng, double low, double high) {
  return std::exp(rng.uniform(std::log(low), std::log(high)));
}

// `count` distinct numbers drawn from the given closed ranges, ascending.
std::vector<int> drawNumbers(Rng& rng, std::initializer_list<std::pair<int, int>> ranges, int count) {
  std::vector<int> pool;
  for (const auto& [low, high] : ranges)
    for (int n = low; n <= high; ++n) pool.push_back(n);
  // Asking for more numbers than the ranges hold returns all of them.
  count = std::min<int>(count, int(pool.size()));
  // A shuffle that stops after the first count places. Each step swaps in a number from those not
  // yet taken, so none comes twice, and the divisor stays at least 1 because count is no larger
  // than the pool.
  for (int i = 0; i < count; ++i) std::swap(pool[i], pool[i + std::size_t(rng.next() % (pool.size() - i))]);
  pool.resize(count);
  std::sort(pool.begin(), pool.end());
  return pool;
}

}  // namespace

QString familyCurrency(Family family) {
  switch (family) {
    case Family::HongKong: return QStringLiteral("HKD");
    case Family::Us: return QStringLiteral("USD");
    case Family::China: return QStringLiteral("CNY");
  }
  return {};
}

Market::Market(std::uint64_t seed, int stockCount) : seed_(seed) {
  // At the upper limit Shanghai needs about 11428 codes, and its ranges hold 12000, so the code
  // ranges are large enough for every permitted count.
  stockCount = std::clamp(stockCount, kMinStocks, kMaxStocks);
  instruments_.reserve(std::size_t(stockCount) + 200);
  // One generator for all names keeps them distinct across the whole market.
  Rng nameRng(Rng::mix({seed_, kUniverse}));
  NameGenerator names(nameRng);
  int given = 0;
  for (std::size_t i = 0; i < std::size(kExchanges); ++i) {
    const Exchange& exchange = kExchanges[i];
    // Each exchange gets at least one stock, and the last takes the remainder so that the total is
    // exact. With 6 stocks the first five get one each and one is left for Shenzhen.
    const int count = i + 1 == std::size(kExchanges)
                          ? stockCount - given
                          : std::max(1, int(std::floor(stockCount * exchange.share)));
    addStocks(names, exchange.family, QString::fromLatin1(exchange.marketNo), count);
    given += count;
  }
  addIndexes();
  addSectors();
}

// The lookups store positions, not pointers, so they survive growth of the vector. The size before
// push_back is the new element's position, and both keys are read before the instrument is moved
// away.
Instrument& Market::append(Instrument instrument) {
  byInnerCode_.insert(instrument.innerCode, int(instruments_.size()));
  byId_.insert(instrument.id, int(instruments_.size()));
  instruments_.push_back(std::move(instrument));
  return instruments_.back();
}

// The caller must have set id, family and kind, and the lot of a stock. The order of the draws is
// part of the result: a new draw in the middle changes every figure after it.
void Market::pricePrimer(Instrument& instrument, double lowPrice, double highPrice) {
  Rng rng(Rng::mix({seed_, kInstrument, std::uint64_t(instrument.id)}));
  instrument.seed = rng.next();
  const double raw = logUniform(rng, lowPrice, highPrice);
  // Hong Kong stocks under one dollar are quoted in thousandths.
  if (instrument.family == Family::HongKong && instrument.kind == Kind::Stock) instrument.stockType = raw < 1 ? 6 : 1;
  instrument.preClose = roundToTick(instrument, raw);
  if (instrument.kind == Kind::Stock) {
    instrument.volatility = rng.uniform(0.012, 0.04);
    const double turnover = logUniform(rng, 2e6, 5e8);
    // At least ten lots trade a day: with a lot of 2000, a price of 400 and a turnover of
    // 2,000,000, the 5000 shares that follow are raised to 20000.
    instrument.dailyVolume = std::max<double>(instrument.lot * 10, turnover / instrument.preClose);
    instrument.totalShares = qint64(logUniform(rng, 5e7, 2e10));
    instrument.circulatingShares = qint64(instrument.totalShares * rng.uniform(0.4, 1.0));
    instrument.pe = std::round(rng.uniform(5, 60) * 100) / 100;
    instrument.pb = std::round(rng.uniform(0.5, 8) * 100) / 100;
  } else {
    instrument.volatility = rng.uniform(0.008, 0.016);
    instrument.dailyVolume = logUniform(rng, 2e7, 2e8);
    instrument.lot = 1;
  }
  // Works back from yesterday's close to the day before: a close of 100 with a log return of 0.02
  // gives about 98.02, a change of about 1.98. Both closes are rounded to the tick before they are
  // subtracted.
  const double before = instrument.preClose / std::exp(rng.normal() * instrument.volatility);
  instrument.prevChange = instrument.preClose - roundToTick(instrument, before);
  // Drawn from the generator and not the clock, so it is the same in each run with the same seed.
  instrument.modifyTime = 1700000000000LL + rng.between(0, 30000000000LL);
}

void Market::addStocks(NameGenerator& names, Family family, const QString& marketNo, int count) {
  Rng rng(Rng::mix({seed_, kCodes, marketNo.toULongLong()}));
  const Exchange* exchange = nullptr;
  // The market number must be one in kExchanges, since the exchange found here is used below
  // without a null check.
  for (const Exchange& candidate : kExchanges)
    if (marketNo == QLatin1String(candidate.marketNo)) exchange = &candidate;

  QStringList codes;
  if (marketNo == QLatin1String("103")) {
    for (int n : drawNumbers(rng, {{1, 99999}}, count)) codes.append(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
  } else if (marketNo == QLatin1String("101")) {
    for (int n : drawNumbers(rng, {{600000, 609999}, {688000, 689999}}, count)) codes.append(QString::number(n));
  } else if (marketNo == QLatin1String("102")) {
    // Shenzhen codes stay clear of the index codes 000001 and 000300.
    for (int n : drawNumbers(rng, {{1000, 4999}, {300000, 309999}}, count))
      codes.append(QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')));
  }

  QList<QPair<QString, QString>> stocks;  // code, name
  if (family == Family::Us) {
    for (int i = 0; i < count; ++i) {
      const QString name = names.latinName();
      stocks.append({names.ticker(name), name});
    }
    // Ordered by ticker before ids are given out, so ids rise with the code as they do for the
    // numeric codes.
    std::sort(stocks.begin(), stocks.end());
  } else {
    for (const QString& code : codes) stocks.append({code, names.chineseName()});
  }

  for (const auto& [code, name] : stocks) {
    Instrument stock;
    // Stock ids start at 100001 and reach 160000 at most, well below the 900001 where indexes and
    // sectors start, so one id lookup serves all kinds.
    stock.id = nextStockId_++;
    stock.name = name;
    stock.code = code;
    stock.innerCode = code + QLatin1Char('_') + QLatin1String(exchange->suffix);
    stock.marketNo = marketNo;
    stock.family = family;
    stock.kind = Kind::Stock;
    stock.currency = familyCurrency(family);
    // The extra 7 gives these draws a stream apart from the one pricePrimer opens for the same id.
    Rng traits(Rng::mix({seed_, kInstrument, std::uint64_t(stock.id), 7}));
    // About one stock in 250 is suspended, and a suspended stock gets trade state 0.
    stock.state = traits.between(0, 249) == 0 ? 2 : 1;
    stock.tradeState = stock.state == 1 ? 1 : 0;
    switch (family) {
      case Family::HongKong: {
        static const int kLots[] = {100, 200, 400, 500, 1000, 2000};
        // Set before pricePrimer, which derives the lowest daily volume from it.
        stock.lot = kLots[traits.next() % std::size(kLots)];
        pricePrimer(stock, 0.05, 400);
        break;
      }
      case Family::Us:
        stock.lot = 1;
        pricePrimer(stock, 1, 600);
        stock.stockType = 1;
        break;
      case Family::China:
        stock.lot = 100;
        pricePrimer(stock, 2, 200);
        stock.stockType = 1;
        break;
    }
    append(std::move(stock));
  }
}

void Market::addIndexes() {
  for (const FixedIndex& fixed : kIndexes) {
    Instrument index;
    index.id = nextOtherId_++;
    index.name = QString::fromUtf8(fixed.name);
    index.code = QString::fromLatin1(fixed.code);
    index.innerCode = QString::fromLatin1(fixed.innerCode);
    index.marketNo = QString::fromLatin1(fixed.marketNo);
    index.family = fixed.family;
    index.kind = Kind::Index;
    // The level varies by up to 15 percent with the seed: 3100 gives a range of 2635 to 3565.
    pricePrimer(index, fixed.level * 0.85, fixed.level * 1.15);
    append(std::move(index));
  }
}

void Market::addSectors() {
  constexpr int kHotPlates = 10;
  constexpr int kPlates = 12;
  // Runs on across the families, so codes stay unique: BK1001 to BK1022 for Hong Kong, then up to
  // BK1044 for the US and BK1066 for China.
  int number = 1001;
  for (Family family : {Family::HongKong, Family::Us, Family::China}) {
    Rng rng(Rng::mix({seed_, kUniverse, 900 + std::uint64_t(family)}));
    std::vector<int> order(sectorCount());
    for (int i = 0; i < int(order.size()); ++i) order[i] = i;
    // Shuffling positions gives each family distinct sector names, though two families may share
    // one. The loop below reads the first 22, so sectorCount() must be at least that.
    for (int i = 0; i < int(order.size()); ++i) std::swap(order[i], order[i + rng.next() % (order.size() - i)]);
    for (int i = 0; i < kHotPlates + kPlates; ++i) {
      Instrument sector;
      sector.id = nextOtherId_++;
      sector.name = sectorName(order[i]);
      sector.code = QStringLiteral("BK%1").arg(number++);
      sector.innerCode = sector.code + QLatin1Char('_') + QLatin1String(familyTag(family));
      sector.marketNo = QLatin1String(familySectorMarket(family));
      sector.family = family;
      sector.kind = i < kHotPlates ? Kind::HotPlate : Kind::Plate;
      pricePrimer(sector, 600, 2400);
      append(std::move(sector));
    }
  }
}

// Null for an unknown code. The pointer belongs to the market and stays valid as long as it does,
// because nothing is appended after construction.
const Instrument* Market::byInnerCode(const QString& innerCode) const {
  const auto it = byInnerCode_.constFind(innerCode);
  return it == byInnerCode_.constEnd() ? nullptr : &instruments_[std::size_t(*it)];
}

const Instrument* Market::byId(qint64 id) const {
  const auto it = byId_.constFind(id);
  return it == byId_.constEnd() ? nullptr : &instruments_[std::size_t(*it)];
}

QList<const Instrument*> Market::mainIndexes() const {
  QList<const Instrument*> indexes;
  // The order of kIndexes is the display order. Each entry was added by addIndexes under the same
  // inner code, so no lookup gives null.
  for (const FixedIndex& fixed : kIndexes) indexes.append(byInnerCode(QString::fromLatin1(fixed.innerCode)));
  return indexes;
}

}  // namespace sandbox
