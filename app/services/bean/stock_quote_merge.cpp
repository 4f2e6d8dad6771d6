/*
 * Overwrites a stock record in place from either quote source. Each source has a base merge for
 * prices, levels and time, and a detail merge that creates the record's separate detail block on
 * first use. The merges share two helpers that reuse list and text storage. Only mergeShownPush
 * compares instrument codes; callers of the other merges must pass a matching pair themselves.
 */
#include "services/bean/stock_quote_merge.h"

#include <string>

#include "services/bean/resp_stock_tick.h"
#include "services/bean/stock_info.h"
#include "services/protobuf/HqMsg.pb.h"

namespace StockQuoteMerge {
namespace {

// Resizing a list that is not shared keeps its storage.
template <class T, class Source, class Convert>
void assignLevels(QList<T>& to, const Source& from, Convert convert) {
  const qsizetype n = from.size();
  // Three levels give three entries, while an empty source shrinks the list to one.
  to.resize(n > 0 ? n : 1);
  // Non-const data() detaches first, so writing here can't alter the one-level list that new
  // records share.
  T* out = to.data();
  // After a shrink, slot 0 still holds the old best level and has to be cleared.
  if (n == 0) out[0] = T{};
  for (qsizetype i = 0; i < n; ++i) out[i] = convert(from[static_cast<int>(i)]);
}

// Time stamps are ASCII: they are copied into the text's own storage.
void assignText(QString& to, const std::string& from) {
  const qsizetype n = static_cast<qsizetype>(from.size());
  // The in-place copy turns one byte into one QChar, which is right only for ASCII; other text is
  // decoded as UTF-8.
  for (char c : from)
    if (static_cast<unsigned char>(c) >= 0x80) {
      to = QString::fromStdString(from);
      return;
    }
  // An unchanged stamp returns before data() could detach text shared with another QString.
  if (to.size() == n && QLatin1String(from.data(), n) == to) return;
  to.resize(n);
  QChar* out = to.data();
  for (qsizetype i = 0; i < n; ++i) out[i] = QLatin1Char(from[static_cast<std::size_t>(i)]);
}

}  // namespace

// Leaves closePrice alone: the quote's previous close goes to preClosePrice.
void mergePush(StockInfo& stock, const HqMsg::YsHqInfo& quote) {
  const auto same = [](auto v) { return v; };
  stock.lastPrice = quote.qlastprice();
  stock.riseNum = quote.qchangevalue();
  stock.risePercent = quote.qchangerate();
  assignLevels(stock.bidPrices, quote.qbidprice(), same);
  assignLevels(stock.bidQtys, quote.qbidqty(), same);
  assignLevels(stock.askPrices, quote.qaskprice(), same);
  assignLevels(stock.askQtys, quote.qaskqty(), same);
  stock.totalQty = static_cast<double>(quote.qtotalqty());
  stock.preClosePrice = quote.qpreclosingprice();
  stock.openPrice = quote.qopeningprice();
  stock.highPrice = quote.qhighprice();
  stock.lowPrice = quote.qlowprice();
  stock.limitUpPrice = quote.qlimitupprice();
  stock.limitDownPrice = quote.qlimitdownprice();
  assignText(stock.updateTime, quote.tapidtstamp());
}

void mergeTick(StockInfo& stock, const TickInfo& tick) {
  const auto real = [](const JsonNumber& n) { return n.toDouble(); };
  const auto same = [](qint64 v) { return v; };
  stock.lastPrice = tick.QLastPrice;
  stock.riseNum = tick.QChangeValue;
  stock.risePercent = tick.QChangeRate;
  assignLevels(stock.bidPrices, tick.QBidPrice, real);
  assignLevels(stock.bidQtys, tick.QBidQty, same);
  assignLevels(stock.askPrices, tick.QAskPrice, real);
  assignLevels(stock.askQtys, tick.QAskQty, same);
  // An absent volume replaces an earlier one with 0 instead of keeping it.
  stock.totalQty = tick.QTotalQty ? tick.QTotalQty->toDouble() : 0;
  stock.preClosePrice = tick.QPreClosingPrice.toDouble();
  stock.openPrice = tick.QOpeningPrice.toDouble();
  stock.highPrice = tick.QHighPrice.toDouble();
  stock.lowPrice = tick.QLowPrice.toDouble();
  stock.limitUpPrice = tick.QLimitUpPrice.toDouble();
  stock.limitDownPrice = tick.QLimitDownPrice.toDouble();
  // Shares the row's text; a later push detaches before writing, so the row keeps its own stamp.
  stock.updateTime = tick.TAPIDTSTAMP;
}

void mergePushDetail(StockInfo& stock, const HqMsg::YsHqInfo& quote) {
  StockQuoteDetail& detail = stock.detailToSet();
  detail.averagePrice = quote.qaverageprice();
  detail.entrustRate = quote.qentrustrate();
  detail.turnoverRatio = quote.qturnoverratio();
  detail.totalTurnover = quote.qtotalturnover();
  detail.volRatio = quote.qvolratio();
  detail.amplitude = quote.qamplitude();
  detail.circulationAmount = static_cast<double>(quote.qcirculationamount());
  // Builds a new QString only when the currency differs from the stored one.
  if (!detail.moneyType ||
      *detail.moneyType != QLatin1String(quote.qmoneytype().data(), qsizetype(quote.qmoneytype().size())))
    detail.moneyType = QString::fromStdString(quote.qmoneytype());
  detail.lastQty = quote.qlastqty();
}

// Absent ratios clear values left by an earlier push, but lastQty isn't touched and keeps the last
// pushed quantity.
void mergeTickDetail(StockInfo& stock, const TickInfo& tick) {
  const auto real = [](const std::optional<JsonNumber>& n) -> std::optional<double> {
    if (!n) return std::nullopt;
    return n->toDouble();
  };
  StockQuoteDetail& detail = stock.detailToSet();
  detail.averagePrice = tick.QAveragePrice.toDouble();
  detail.entrustRate = real(tick.QEntrustRate);
  detail.turnoverRatio = real(tick.QTurnoverRatio);
  detail.totalTurnover = real(tick.QTotalTurnover);
  detail.volRatio = real(tick.QVolRatio);
  detail.amplitude = real(tick.QAmplitude);
  detail.circulationAmount = tick.QCirculationAmount.toDouble();
  detail.moneyType = tick.QMoneyType;
}

bool mergeShownPush(StockInfo* stock, const HqMsg::YsHqInfo& quote) {
  if (!stock) return false;
  const std::string& code = quote.contractno1();
  // Checked before either merge, so a quote for another instrument changes nothing and creates no
  // detail block.
  if (stock->innerCode != QLatin1String(code.data(), qsizetype(code.size()))) return false;
  mergePush(*stock, quote);
  mergePushDetail(*stock, quote);
  return true;
}

}  // namespace StockQuoteMerge
