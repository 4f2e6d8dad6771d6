#include "services/bean/resp_stock_index.h"

Json::Result<RespStockIndex> respStockIndexFromJson(const QString& text) {
  return Json::readText<RespStockIndex>(text.toUtf8());
}

QString respStockIndexToJson(const RespStockIndex& record) { return QString::fromUtf8(Json::writeText(record)); }
