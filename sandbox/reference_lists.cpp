/*
 * Builds the fixed reference data as JSON: small row builders fix the field names of one kind of
 * entry, and the public functions assemble rows from constants. Nothing is cached or shared, so
 * each call returns a fresh value. The rate table alone serves two readers, the published list and
 * the conversion to HKD, so the two cannot drift apart.
 */
#include "reference_lists.h"

namespace sandbox {

namespace {

Json market(const char* id, const char* name, const char* code, int type, int businessType) {
  Json item = Json::object();
  item["id"] = id;
  item["name"] = name;
  item["code"] = code;
  item["type"] = type;  // market family: 1 Hong Kong, 2 US, 3 Shanghai/Shenzhen
  item["businessType"] = businessType;  // the quote service's business type of the family
  item["delayedState"] = 1;
  return item;
}

Json rate(const char* name, const char* value) {
  Json item = Json::object();
  item["name"] = name;
  item["value"] = value;
  return item;
}

Json bank(int id, const char* name, const char* code, int sort) {
  Json item = Json::object();
  item["id"] = id;
  item["name"] = name;
  item["code"] = code;
  item["sort"] = sort;
  return item;
}

Json country(int id, const char* name, const char* englishName, int parent, const char* areaCode,
             const char* countryCode) {
  Json item = Json::object();
  item["id"] = id;
  item["name"] = name;
  item["en_name"] = englishName;
  item["parent_area_id"] = parent;
  item["area_code"] = areaCode;
  item["country_code"] = countryCode;
  return item;
}

}  // namespace

Json marketsList() {
  return Json::array({
      market("101", "上交所", "SH", 3, 2),
      market("102", "深交所", "SZ", 3, 2),
      market("103", "港交所", "HK", 1, 5),
      market("104", "美交所", "AMEX", 2, 6),
      market("105", "纽交所", "NYSE", 2, 6),
      market("106", "纳斯达克", "NASDAQ", 2, 6),
  });
}

namespace {

// The house's stock exchange rates, HKD per unit: a client selling the
// currency is given the lower, one buying it pays the higher.
struct NamedRate {
  // Rates are kept as text so that the list sends them digit for digit, trailing zero included
  // ("7.8320"); clientRateToHkd parses the same text when it needs a number.
  const char* name;
  const char* value;
};
constexpr NamedRate kRates[] = {
    {"RATE_USD_HKD_STOCK_BUY", "7.8320"}, {"RATE_USD_HKD_STOCK_SELL", "7.7880"},
    {"RATE_CNY_HKD_STOCK_BUY", "1.0905"}, {"RATE_CNY_HKD_STOCK_SELL", "1.0815"},
    {"RATE_CNY_CNH_STOCK_BUY", "1.0008"}, {"RATE_CNY_CNH_STOCK_SELL", "0.9992"},
    {"RATE_CNH_HKD_STOCK_BUY", "1.0915"}, {"RATE_CNH_HKD_STOCK_SELL", "1.0825"},
};

}  // namespace

Json ratesList() {
  Json list = Json::array();
  for (const NamedRate& r : kRates) list.push_back(rate(r.name, r.value));
  return list;
}

// Builds the name of a rate and searches the table for it: selling 100 USD reads
// RATE_USD_HKD_STOCK_SELL and yields 778.80 HKD, buying them reads the BUY entry and costs 783.20.
// The CNY/CNH pair is never reached from here, because the built name always has HKD second.
double clientRateToHkd(const QString& currency, bool clientSells) {
  if (currency == QLatin1String("HKD")) return 1.0;
  const QString name = QStringLiteral("RATE_%1_HKD_STOCK_%2").arg(currency, clientSells ? "SELL" : "BUY");
  for (const NamedRate& r : kRates)
    if (name == QLatin1String(r.name)) return QString::fromLatin1(r.value).toDouble();
  // A currency without an entry is converted one to one, with no error reported, so a new currency
  // needs both its rows in kRates.
  return 1.0;
}

Json accountOpeningLists() {
  // Made-up banks of the sandbox; "QTYH" is the entry of a bank outside the
  // list, whose cards carry typed details instead of a region.
  Json banks = Json::array({
      bank(1, "澜汀银行", "LTB", 1),
      bank(2, "翊峰商业银行", "YFB", 2),
      bank(3, "珂岭银行", "KLB", 3),
      bank(4, "霁川储蓄银行", "JCB", 4),
      bank(5, "琮海银行", "CHB", 5),
      bank(6, "其他银行", "QTYH", 99),
  });
  // The id repeats the country code except for Canada, which shares "1" with the United States and
  // so has id 2. Parent 0 marks a top-level entry.
  Json countries = Json::array({
      country(86, "中国", "China", 0, "CN", "86"),
      country(852, "中国香港", "Hong Kong, China", 86, "HK", "852"),
      country(853, "中国澳门", "Macao, China", 86, "MO", "853"),
      country(886, "中国台湾", "Taiwan, China", 86, "TW", "886"),
      country(1, "美国", "United States", 0, "US", "1"),
      country(2, "加拿大", "Canada", 0, "CA", "1"),
      country(44, "英国", "United Kingdom", 0, "GB", "44"),
      country(65, "新加坡", "Singapore", 0, "SG", "65"),
      country(81, "日本", "Japan", 0, "JP", "81"),
      country(61, "澳大利亚", "Australia", 0, "AU", "61"),
  });
  Json lists = Json::object();
  lists["banktype"] = banks;
  lists["countrytype"] = countries;
  return lists;
}

}  // namespace sandbox
