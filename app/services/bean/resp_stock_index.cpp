#include "services/bean/resp_stock_index.h"

#include "utils/common/pinyin_helper.h"

void fillSearchTexts(RespStockIndex& record) {
  for (const StockIndexInfo& group : record.data) {
    for (const std::shared_ptr<StockInfo>& stock : group.stockList) {
      if (stock->state == 1) stock->searchPinyin = PinyinHelper::searchPinyin(stock->name);
    }
  }
}

Json::Result<RespStockIndex> respStockIndexFromJson(const QString& text) {
  return Json::readText<RespStockIndex>(text.toUtf8());
}

QString respStockIndexToJson(const RespStockIndex& record) { return QString::fromUtf8(Json::writeText(record)); }
