/*
 * Prepares a stock list that has been read for display and search, and turns the list into JSON
 * text and back through the fields() its records declare.
 */
#include "services/bean/resp_stock_index.h"

#include <vector>

#include "platform/house_text.h"
#include "utils/common/pinyin_helper.h"

namespace {

// The market numbers of a list are a handful of short texts repeated on
// every record; each record takes the first record's copy of its text.
class MarketNumbers {
 public:
  // Assigning an equal QString makes both share one buffer, so the record's own duplicate is
  // released.
  void share(QString& marketNo) {
    for (const QString& known : known_) {
      if (known == marketNo) {
        marketNo = known;
        return;
      }
    }
    // After 16 different texts no more are remembered: a 17th keeps its own buffer, and the linear
    // search above stays short.
    if (known_.size() < kMost) known_.push_back(marketNo);
  }

 private:
  static constexpr std::size_t kMost = 16;
  std::vector<QString> known_;
};

}  // namespace

void fillSearchTexts(RespStockIndex& record) {
  MarketNumbers markets;
  for (const StockIndexInfo& group : record.data) {
    for (const auto* list : {&group.stockList, &group.hotPlateList, &group.stockIndexList, &group.plateList}) {
      for (const std::shared_ptr<StockInfo>& stock : *list) {
        markets.share(stock->marketNo);
        stock->name = platform::HouseText::line(stock->name);
      }
    }
    // A second pass, because the search text must be built from the name already cut above.
    for (const std::shared_ptr<StockInfo>& stock : group.stockList) {
      if (stock->state == 1) stock->searchPinyin = PinyinHelper::searchPinyin(stock->name);
    }
  }
}

QByteArray stockListCacheText(const RespStockIndex& record, qsizetype replySize) {
  QByteArray text;
  text.reserve(replySize);
  Json::TextWriter::writeRecord(text, record);
  return text;
}

Json::Result<RespStockIndex> respStockIndexFromJson(const QString& text) {
  return Json::readText<RespStockIndex>(text.toUtf8());
}

QString respStockIndexToJson(const RespStockIndex& record) { return QString::fromUtf8(Json::writeText(record)); }
