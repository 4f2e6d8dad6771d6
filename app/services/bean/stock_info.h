// One listed stock, index, hot plate or plate of the stock list.
//
// Each instrument exists once per run: the stock list hands out shared
// pointers, the start-up maps, the quote lists, the tickers and the search all
// hold the same object, and a quote merged into it reaches every holder.
//
// The record carries two kinds of fields:
// - the 14 list fields, read from the stock list and written back into the
//   cache file (fields() below, in the server's order);
// - the live fields, filled in place from tick rows and pushed quotes and set
//   by the lists and the splash. The reader and the writer never touch them:
//   a record read from JSON, or copied through its writer and reader, starts
//   with every live field at its initial value.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

#include "utils/json/json_record.h"

// The live fields that only the stock page and the trade screen show, and
// that only a quote merged for them fills (see StockQuoteMerge): every one
// absent until then.
struct StockQuoteDetail {
  // Pushed quotes only.
  std::optional<double> lastQty;
  std::optional<double> averagePrice;
  std::optional<double> entrustRate;
  std::optional<double> turnoverRatio;
  std::optional<double> totalTurnover;
  std::optional<double> volRatio;
  std::optional<double> amplitude;
  std::optional<double> circulationAmount;
  std::optional<QString> moneyType;
};

class StockInfo {
 public:
  StockInfo() = default;
  // The list fields as given; every live field at its initial value.
  StockInfo(qint64 id, QString name, QString code, QString innerCode, QString marketNo, int type, JsonNumber lastPrice,
            JsonNumber closePrice, JsonNumber riseNum, JsonNumber risePercent, int state, qint64 modifyTime,
            int tradeState, std::optional<int> stockType);

  // The one book level at 0 every record starts with, one list per run.
  template <class T>
  static const QList<T>& oneLevelAtZero() {
    static const QList<T> level{T(0)};
    return level;
  }

  // ---- List fields -------------------------------------------------------
  // (Laid out by size, not in the server's order, so that no padding sits
  // between them: the run holds one record per listed instrument.)
  // The instrument's id on the business server; requests send it as decimal text.
  qint64 id = 0;
  QString name;
  QString code;
  // The key of every stock map, the quote subscription key and the
  // ContractNo1 of quotes ("000001_XSHG" for an index).
  QString innerCode;
  // "101" Shanghai, "102" Shenzhen, "103" Hong Kong, "104" to "106" US
  // exchanges; the key of the market map.
  QString marketNo;
  // Numbers kept as the server sent them (an integer stays an integer), so
  // the cache gives back exactly what the list held.
  JsonNumber lastPrice;
  JsonNumber closePrice;
  JsonNumber riseNum;
  JsonNumber risePercent;
  qint64 modifyTime = 0;
  // 1 Hong Kong, 2 US, 3 Shanghai/Shenzhen.
  int type = 0;
  // Listing state; the start-up maps keep only stocks in state 1.
  int state = 0;
  int tradeState = 0;
  // Instrument sub-type; prices show three decimals for 6. Absent stays
  // absent and is written as null.
  std::optional<int> stockType;

  // ---- Live fields -------------------------------------------------------
  // Set by the splash: 1 stock, 2 index, 3 hot plate.
  std::optional<int> kind;
  // The selected row of the market list or the watchlist.
  bool isSelected = false;
  // The user holds a position in the instrument (set by the watchlist).
  bool hasPosition = false;
  QString updateTime;
  double openPrice = 0;
  double highPrice = 0;
  double lowPrice = 0;
  double totalQty = 0;
  // Best first; one level at 0 until a quote arrives. Until then every
  // record shares the one-level list below instead of holding four of its
  // own; a quote's levels replace it.
  QList<double> bidPrices = oneLevelAtZero<double>();
  QList<qint64> bidQtys = oneLevelAtZero<qint64>();
  QList<double> askPrices = oneLevelAtZero<double>();
  QList<qint64> askQtys = oneLevelAtZero<qint64>();
  double preClosePrice = 0;
  double limitUpPrice = 0;
  double limitDownPrice = 0;
  // Set by the splash for stocks: the name's pinyin initials followed by its
  // full pinyin.
  QString searchPinyin;

  template <class V>
  void fields(V& v) {
    v.integer("id", id);
    v.text("name", name);
    v.text("code", code);
    v.text("innerCode", innerCode, "");
    v.text("marketNo", marketNo, "");
    v.integer("type", type, 0);
    v.number("lastPrice", lastPrice, 0);
    v.number("closePrice", closePrice, 0);
    v.number("riseNum", riseNum, 0);
    v.number("risePercent", risePercent, 0);
    v.integer("state", state, 0);
    v.integer("modifyTime", modifyTime, 0);
    v.integer("tradeState", tradeState, 0);
    v.integer("stockType", stockType);
  }
  JSON_RECORD(StockInfo)

  // The detail fields; all absent until a quote's detail has been merged.
  const StockQuoteDetail& detail() const { return detail_.get(); }
  // The detail fields to set, made on the first call.
  StockQuoteDetail& detailToSet() { return detail_.getToSet(); }

 private:
  // The detail fields, held apart: the run holds a record per listed
  // instrument, and few of them are ever shown on the stock page. A copy of
  // the record has its own copy of them.
  class DetailSlot {
   public:
    DetailSlot() = default;
    DetailSlot(const DetailSlot& other) : detail_(copyOf(other)) {}
    DetailSlot(DetailSlot&&) noexcept = default;
    DetailSlot& operator=(const DetailSlot& other) {
      if (this != &other) detail_ = copyOf(other);
      return *this;
    }
    DetailSlot& operator=(DetailSlot&&) noexcept = default;

    const StockQuoteDetail& get() const { return detail_ ? *detail_ : none(); }
    StockQuoteDetail& getToSet() {
      if (!detail_) detail_ = std::make_unique<StockQuoteDetail>();
      return *detail_;
    }

   private:
    static const StockQuoteDetail& none() {
      static const StockQuoteDetail absent;
      return absent;
    }
    static std::unique_ptr<StockQuoteDetail> copyOf(const DetailSlot& other) {
      return other.detail_ ? std::make_unique<StockQuoteDetail>(*other.detail_) : nullptr;
    }

    std::unique_ptr<StockQuoteDetail> detail_;
  };

  DetailSlot detail_;
};
