// The stock list: the reply of "FinanceAppAPI/stock/index", and the content of
// the stock-list cache file.
#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "utils/json/json_record.h"
#include "services/bean/stock_info.h"

// One market group of the stock list. Every instrument is read into an object
// of its own, shared by every holder of the list (see StockInfo).
struct StockIndexInfo {
  qint64 id = 0;
  QString name;
  QString marketCode;
  QList<std::shared_ptr<StockInfo>> stockList;
  QList<std::shared_ptr<StockInfo>> hotPlateList;
  QList<std::shared_ptr<StockInfo>> stockIndexList;
  // Carried; the start-up caches do not file plates.
  QList<std::shared_ptr<StockInfo>> plateList;

  template <class V>
  void fields(V& v) {
    v.integer("id", id);
    v.text("name", name);
    v.text("marketCode", marketCode);
    v.list("stockList", stockList);
    v.list("hotPlateList", hotPlateList);
    v.list("stockIndexList", stockIndexList);
    v.list("plateList", plateList);
  }
  JSON_RECORD(StockIndexInfo)
};

struct RespStockIndex {
  QString msg;
  QString code;
  QList<StockIndexInfo> data;

  template <class V>
  void fields(V& v) {
    v.text("msg", msg);
    v.text("code", code);
    v.list("data", data);
  }
  JSON_RECORD(RespStockIndex)
};

// Cuts every instrument's name to what a line shows (HouseText::line: the
// market list, the watchlist, the search and the stock page show nothing
// more of it); sets the search text (PinyinHelper::searchPinyin of the
// name) of every stock the start-up files: the stockList items in state 1;
// and lets the records of one market share one copy of its market number.
// Only the records are touched, so the stock list's worker does it before
// it hands them out.
void fillSearchTexts(RespStockIndex& record);

// The cache file's text of `record`: its compact JSON text, written into
// room for `replySize` bytes (the size of the reply it was read from), so
// that a list of megabytes is not copied over each time the text doubles.
QByteArray stockListCacheText(const RespStockIndex& record, qsizetype replySize);

// Decodes a JSON text (the cache file's content) and reads it; fails on text
// that is not JSON, the empty text included.
Json::Result<RespStockIndex> respStockIndexFromJson(const QString& text);

// The compact JSON text of the record: exactly the list fields, nothing live.
QString respStockIndexToJson(const RespStockIndex& record);
