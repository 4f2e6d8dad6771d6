// Feeds arbitrary text to the JSON record readers, as the house's replies
// reach them: the first byte picks one reply record (read from the whole
// reply, from its `data`, or from its `data` as a list, as its API call
// reads it), the rest is the reply's text. Every reply is first read as the
// envelope, as every call does. Checks that a record that reads is written
// back the same way by both writers (the record's text is its tree's text).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "services/bean/configuration_item.h"
#include "services/bean/enquiry_list.h"
#include "services/bean/fx_cash_model.h"
#include "services/bean/load_init_config.h"
#include "services/bean/message_records.h"
#include "services/bean/min_change_model.h"
#include "services/bean/province_model.h"
#include "services/bean/resp_account_login.h"
#include "services/bean/resp_account_transfer.h"
#include "services/bean/resp_algo_time_configure.h"
#include "services/bean/resp_algorithm_list.h"
#include "services/bean/resp_email_login.h"
#include "services/bean/resp_finance_record.h"
#include "services/bean/resp_fund_details.h"
#include "services/bean/resp_optional_list.h"
#include "services/bean/resp_rate.h"
#include "services/bean/resp_services_config.h"
#include "services/bean/resp_stock_index.h"
#include "services/bean/resp_stock_kline.h"
#include "services/bean/resp_stock_order_deal_list.h"
#include "services/bean/resp_stock_order_list.h"
#include "services/bean/resp_stock_position_list.h"
#include "services/bean/resp_stock_tick.h"
#include "services/bean/resp_sub_stock_market.h"
#include "services/bean/resp_trade_golden_list.h"
#include "services/bean/resp_trade_pool_list.h"
#include "services/bean/resp_unit_asset.h"
#include "services/bean/resp_upload_picture.h"
#include "services/bean/statement_records.h"
#include "services/bean/stock_hz_info_model.h"
#include "services/bean/trade_option_model.h"
#include "services/bean/underlying_list_item.h"
#include "services/bean/version_result_data.h"
#include "utils/http/base_response.h"
#include "utils/json/json_depth.h"
#include "utils/json/json_record.h"

namespace {

using Json::ordered_json;

// A broken promise: says which one, then ends as a crash for the fuzzer.
void failed(int line) {
  std::fprintf(stderr, "check failed at %s:%d\n", __FILE__, line);
  std::abort();
}
#define check(ok) ((ok) ? void() : failed(__LINE__))

// Both writers agree on a record that was read.
template <class T>
void writeBack(const T& record) {
  check(Json::writeText(record) == Json::dump(Json::write(record)));
}

template <class T>
void whole(const ordered_json& body) {
  if (auto record = Json::read<T>(body)) writeBack(*record);
}

const ordered_json& dataOf(const ordered_json& body) {
  static const ordered_json null;
  if (!body.is_object()) return null;
  const auto it = body.find("data");
  return it == body.end() ? null : *it;
}

template <class T>
void data(const ordered_json& body) {
  if (auto record = Json::read<T>(dataOf(body))) writeBack(*record);
}

template <class T>
void dataList(const ordered_json& body) {
  if (auto items = Json::readList<T>(dataOf(body)))
    for (const T& item : *items) writeBack(item);
}

void configurationLists(const ordered_json& body) {
  for (const char* key : {"effectMonthList", "levelRateList", "warnLineList", "closeLineList"})
    for (const ConfigurationItem& item : ConfigurationItem::listOf(dataOf(body), key)) writeBack(item);
}

using Read = void (*)(const ordered_json&);

constexpr Read kReads[] = {
    // Replies read whole.
    whole<RespAccountLogin>,
    whole<RespAlgoTimeConfigure>,
    whole<RespEmailLogin>,
    whole<RespFundDetails>,
    whole<RespMessage>,
    whole<RespOptionalList>,
    whole<RespOptionalQuery>,
    whole<RespRate>,
    whole<RespServicesConfig>,
    whole<RespStockIndex>,
    whole<RespStockKLine>,
    whole<RespStockMinute>,
    whole<RespStockOrderDealList>,
    whole<RespStockOrderList>,
    whole<RespStockPositionList>,
    whole<RespStockTick>,
    whole<RespSubStockMarket>,
    whole<RespTradeGoldenList>,
    whole<RespTradePoolList>,
    whole<RespUnderlyingOrder>,
    whole<RespUnitAsset>,
    whole<TradeAlgorithmList>,
    // Replies whose `data` is the record.
    data<FxCashModel>,
    data<LoadInitConfig>,
    data<MinChangeModel>,
    data<RespUploadPicture>,
    data<UnderlyingListItem>,
    data<VersionResultData>,
    // Replies whose `data` is a list of records.
    dataList<MyTransferListModel>,
    dataList<ProvinceModel>,
    dataList<RateInfo>,
    dataList<RespFinanceRecord>,
    dataList<RespStatement>,
    dataList<StockHzInfoModel>,
    dataList<TradeOptionModel>,
    configurationLists,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 1) return 0;
  const Read read = kReads[bytes[0] % std::size(kReads)];
  const QByteArrayView text(reinterpret_cast<const char*>(bytes + 1), qsizetype(size - 1));
  const std::optional<ordered_json> body = Json::parse(text);
  // The bounded reader gives the tree nlohmann's own parser gives (key order,
  // a repeated key, number kinds), and refuses what it refuses, besides a
  // text nested past the depth limit.
  const ordered_json theirs = ordered_json::parse(text.begin(), text.end(), nullptr, false);
  if (!body) {
    check(theirs.is_discarded() || !Json::withinDepth(text));
    return 0;
  }
  check(!theirs.is_discarded() && theirs.dump() == body->dump());
  // Every call reads the envelope first.
  if (auto envelope = envelopeOf(*body)) (void)isBusinessOK(*envelope);
  if (auto response = BaseResponse::fromJson(*body)) writeBack(*response);
  read(*body);
  return 0;
}
