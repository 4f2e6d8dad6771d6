/*
 * Turns a list query's JSON reply into CSV. The link's parameters are renamed for the chosen
 * query, the query runs with its own filtering, and its rows become lines with the first row's
 * keys as the header.
 */
#include "trade_exports.h"

namespace sandbox {

namespace {

QByteArray csvField(const Json& value) {
  QByteArray text =
      value.is_string() ? QByteArray::fromStdString(value.get<std::string>()) : QByteArray::fromStdString(value.dump());
  // A field with a comma, quote or line feed is quoted and its quotes doubled: a,"b" becomes
  // "a,""b""".
  if (text.contains(',') || text.contains('"') || text.contains('\n')) text = '"' + text.replace("\"", "\"\"") + '"';
  return text;
}

}  // namespace

ApiReply exportTradeRecords(TradingApi& trade, const ApiRequest& request, Session& session, TradeExport kind) {
  // The link's parameters under the names the list queries take.
  ApiRequest query = request;
  const bool summary = kind == TradeExport::Summary;
  query.params[summary ? "startTime" : "startDate"] = utf8(request.text("dateStart"));
  query.params[summary ? "endTime" : "endDate"] = utf8(request.text("dateEnd"));
  query.params["codeOrname"] = utf8(request.text("codeOrName"));
  // Type 2 makes the order query apply the date range and filter; its default lists today's orders
  // only.
  if (kind == TradeExport::Orders) query.params["type"] = 2;
  const ApiReply listed = kind == TradeExport::Deals     ? trade.deals(query, session)
                          : kind == TradeExport::Summary ? trade.tradeTotals(query, session)
                                                         : trade.orders(query, session);
  const Json reply = Json::parse(listed.body.toStdString(), nullptr, false);
  // A failed or unparsable reply goes back unchanged, so errors stay JSON.
  if (!reply.is_object() || reply.value("code", Json()) != "0") return listed;

  QByteArray csv;
  const Json& rows = reply["data"];
  // Without rows there are no keys to name columns, so the result is empty.
  if (!rows.empty()) {
    QByteArrayList header;
    for (auto it = rows.front().begin(); it != rows.front().end(); ++it)
      header.append(QByteArray::fromStdString(it.key()));
    csv += header.join(',') + '\n';
  }
  for (const Json& row : rows) {
    QByteArrayList fields;
    for (auto it = row.begin(); it != row.end(); ++it) fields.append(csvField(it.value()));
    csv += fields.join(',') + '\n';
  }
  return ApiReply::raw(csv, "text/csv;charset=UTF-8");
}

}  // namespace sandbox
