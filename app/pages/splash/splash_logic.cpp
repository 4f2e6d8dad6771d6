#include "pages/splash/splash_logic.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QTimer>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "common/config/deployment_settings.h"
#include "common/config/services_config.h"
#include "pages/route_names.h"
#include "platform/router.h"
#include "platform/translations.h"
#include "services/api/common_api.h"
#include "services/api/load_init_api.h"
#include "services/api/market_api.h"
#include "utils/common/file_helpers.h"
#include "utils/common/pinyin_helper.h"
#include "utils/common/reply_worker.h"
#include "utils/common/server_endpoints.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

enum Environment : qint64 { kProduction = 0, kQA = 1, kDevelopment = 2 };

// Production hosts in the order they are tried.
QString productionHost(int index) {
  const DeploymentSettings& settings = DeploymentSettings::current();
  switch (index) {
    case 0: return settings.production;
    case 1: return settings.fallback1;
    default: return settings.fallback2;
  }
}
constexpr int kProductionHosts = 3;

std::optional<int> decimalPort(const QString& text) {
  bool ok = false;
  const int port = text.toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return port;
}

// The bar for 0 to 4 loads in.
constexpr int kProgressSteps[] = {0, 25, 55, 75, 100};

// The clock is read once per this many instruments.
constexpr qsizetype kFilingClockEvery = 64;

}  // namespace

// Where the filing of a stock list stands: first the count of what each map
// and the search will take, then the maps' room, then the group, the list in
// it (its stocks, indexes, then hot plates) and the item, so that it can stop
// after any item and go on from there.
class SplashLogic::StockFiling {
 public:
  explicit StockFiling(RespStockIndex reply) : reply_(std::move(reply)) {}
  // The reply's lists hold the last reference to the instruments no map
  // took and one to every other: letting go of tens of thousands of them
  // takes milliseconds, spent on the worker.
  ~StockFiling() { ReplyWorker::instance().release(std::move(reply_)); }

  // Files instruments until the whole list is in or `deadline` has passed,
  // and lays out what they added to the search; answers whether the whole
  // list is in.
  bool fileSome(SplashState& s, QDeadlineTimer deadline) {
    if (!counted_) {
      if (!countSome(s, deadline)) return false;
      plan(s);
      counted_ = true;
    }
    if (!reserveSome(deadline)) return false;
    const bool done = fileItems(s, deadline);
    s.stockSearchIndex.cover(s.stockListMaps);
    return done;
  }

 private:
  // The search lays out what was filed as it goes, within the same time.
  bool fileItems(SplashState& s, QDeadlineTimer deadline) {
    qsizetype sinceClock = 0;
    for (; group_ < reply_.data.size(); ++group_, list_ = 0) {
      const StockIndexInfo& group = reply_.data[group_];
      const QList<std::shared_ptr<StockInfo>>* lists[] = {&group.stockList, &group.stockIndexList,
                                                          &group.hotPlateList};
      for (; list_ < std::size(lists); ++list_, item_ = 0) {
        const QList<std::shared_ptr<StockInfo>>& items = *lists[list_];
        for (; item_ < items.size(); ++item_) {
          if (++sinceClock == kFilingClockEvery) {
            sinceClock = 0;
            s.stockSearchIndex.cover(s.stockListMaps);
            if (deadline.hasExpired()) return false;
          }
          file(s, list_, items[item_]);
        }
      }
    }
    return true;
  }

  // What the stocks in state 1 will add to the maps by type and by market
  // and to the search: walking tens of thousands of records takes longer
  // than a slice, so it stops and goes on like the filing.
  bool countSome(SplashState& s, QDeadlineTimer deadline) {
    qsizetype sinceClock = 0;
    for (; countGroup_ < reply_.data.size(); ++countGroup_, countItem_ = 0) {
      const QList<std::shared_ptr<StockInfo>>& items = reply_.data[countGroup_].stockList;
      for (; countItem_ < items.size(); ++countItem_) {
        if (++sinceClock == kFilingClockEvery) {
          sinceClock = 0;
          if (deadline.hasExpired()) return false;
        }
        const StockInfo& item = *items[countItem_];
        if (item.state != 1) continue;
        if (StockMap* byType = typeMap(s, item.type)) ++counts_[byType];
        if (StockMap* byMarket = marketMap(s, item.marketNo)) ++counts_[byMarket];
        ++listed_;
        codeUnits_ += item.code.size();
        nameUnits_ += item.name.size();
        // The worker has set it already when it read the list; the search
        // lays out the one the filing will set otherwise.
        pinyinUnits_ += item.searchPinyin.isEmpty() ? 7 * item.name.size() : item.searchPinyin.size();
      }
    }
    return true;
  }

  enum List : std::size_t { kStocks, kIndexes, kHotPlates };

  // Every map's room for the whole list at once: a growing map would copy
  // itself over in one slice each time it doubles. Counted generously (a
  // key already filed is not filed again), which costs a few empty slots.
  void plan(SplashState& s) {
    qsizetype all = 0, indexes = 0, plates = 0;
    for (const StockIndexInfo& group : reply_.data) {
      all += group.stockList.size() + group.stockIndexList.size() + group.hotPlateList.size();
      indexes += group.stockIndexList.size();
      plates += group.hotPlateList.size();
    }
    rooms_ = {{&s.stockListMaps, all}, {&s.stockIndexListMaps, indexes}, {&s.hotPlateListMaps, plates}};
    rooms_.insert(rooms_.end(), counts_.begin(), counts_.end());
    s.stockSearchIndex.reserve(listed_, codeUnits_, nameUnits_, pinyinUnits_);
  }

  // Makes the room planned, one map after the other: a map's table is
  // written out whole as it is made, a megabyte for the largest, so the
  // maps share the slices.
  bool reserveSome(QDeadlineTimer deadline) {
    for (bool first = true; reserved_ < rooms_.size(); ++reserved_, first = false) {
      if (!first && deadline.hasExpired()) return false;
      const auto [map, more] = rooms_[reserved_];
      if (more > 0) map->reserve(map->size() + more);
    }
    return true;
  }

  static StockMap* typeMap(SplashState& s, int type) {
    switch (type) {
      case 1: return &s.hkStockListMaps;
      case 2: return &s.usStockListMaps;
      case 3: return &s.hsStockListMaps;
      default: return nullptr;
    }
  }

  static StockMap* marketMap(SplashState& s, const QString& market) {
    if (market == QLatin1String("101")) return &s.hStockListMaps;
    if (market == QLatin1String("102")) return &s.sStockListMaps;
    if (market == QLatin1String("104")) return &s.mStockListMaps;
    if (market == QLatin1String("105")) return &s.nyStockListMaps;
    if (market == QLatin1String("106")) return &s.naStockListMaps;
    return nullptr;
  }

  static void file(SplashState& s, std::size_t list, const std::shared_ptr<StockInfo>& item) {
    if (list == kIndexes) {
      // Indexes and hot plates are filed whatever their state.
      item->kind = 2;
      s.stockListMaps.putIfAbsent(item);
      s.stockIndexListMaps.putIfAbsent(item);
      return;
    }
    if (list == kHotPlates) {
      item->kind = 3;
      s.stockListMaps.putIfAbsent(item);
      s.hotPlateListMaps.putIfAbsent(item);
      return;
    }
    if (item->state != 1) return;
    item->kind = 1;
    // The stock list's worker has set it already when it read the list.
    if (item->searchPinyin.isEmpty()) item->searchPinyin = PinyinHelper::searchPinyin(item->name);
    s.stockListMaps.putIfAbsent(item);
    if (StockMap* byType = typeMap(s, item->type)) byType->putIfAbsent(item);
    if (StockMap* byMarket = marketMap(s, item->marketNo)) byMarket->putIfAbsent(item);
  }

  RespStockIndex reply_;
  // The slices allocate all along: a trim of the heap meanwhile (after the
  // server's fresh list has been stored, say) would hold them on its locks.
  const std::shared_ptr<void> trimHold_ = ReplyWorker::instance().holdFreedMemory();
  bool counted_ = false;
  qsizetype countGroup_ = 0;
  qsizetype countItem_ = 0;
  std::map<StockMap*, qsizetype> counts_;
  std::vector<std::pair<StockMap*, qsizetype>> rooms_;
  std::size_t reserved_ = 0;
  qsizetype listed_ = 0;
  qsizetype codeUnits_ = 0;
  qsizetype nameUnits_ = 0;
  qsizetype pinyinUnits_ = 0;
  qsizetype group_ = 0;
  std::size_t list_ = 0;
  qsizetype item_ = 0;
};

void SplashLogic::onInit() {
  FileHelpers::deleteFile();
  getServicesConfig();
}

void SplashLogic::getServicesConfig() {
  auto done = [this](const RespServicesConfig& config) { handleServiceConfig(config); };
  switch (ServicesConfig::getHomeEnvironment()) {
    case kProduction: getOnlineServicesConfig(0); break;
    case kQA: CommonApi::getQAServicesConfig(this, done, failureOf(StartupStep::ServicesConfig)); break;
    case kDevelopment: CommonApi::getDevServicesConfig(this, done, failureOf(StartupStep::ServicesConfig)); break;
    default: break;
  }
}

void SplashLogic::getOnlineServicesConfig(int hostIndex) {
  CommonApi::getOnlineServicesConfig(
      this, productionHost(hostIndex), [this](const RespServicesConfig& config) { handleServiceConfig(config); },
      [this, hostIndex](const BaseResponse&) {
        // The next host at once; after the last one the start-up waits for a retry.
        if (hostIndex + 1 < kProductionHosts)
          getOnlineServicesConfig(hostIndex + 1);
        else
          stepFailed(StartupStep::ServicesConfig);
      });
}

void SplashLogic::handleServiceConfig(const RespServicesConfig& config) {
  if (!applyServiceConfig(config)) return stepFailed(StartupStep::ServicesConfig);
  emit endpointsReady();
  initApplicationData();
}

bool SplashLogic::applyServiceConfig(const RespServicesConfig& config) {
  // Work on a copy so that a bad port leaves the endpoints as they were.
  ServerEndpoints endpoints = ServerEndpoints::current();
  for (const ServicesConfigInfo& entry : config.data) {
    const bool known = entry.cnf_name == QLatin1String("tradestock") || entry.cnf_name == QLatin1String("hqsocket") ||
                       entry.cnf_name == QLatin1String("financeappapi") ||
                       entry.cnf_name == QLatin1String("hqdataapistc");
    if (!known) continue;
    const auto port = decimalPort(entry.svr_port);
    if (!port) {
      qWarning().noquote() << "services configuration:" << entry.cnf_name << "has no decimal port";
      return false;
    }
    const QString base = entry.svr_addr + QLatin1Char(':') + entry.svr_port + QLatin1Char('/');
    if (entry.cnf_name == QLatin1String("tradestock")) {
      endpoints.tradeSocketHost = entry.svr_addr;
      endpoints.tradeSocketPort = *port;
    } else if (entry.cnf_name == QLatin1String("hqsocket")) {
      endpoints.marketSocketHost = entry.svr_addr;
      endpoints.marketSocketPort = *port;
    } else if (entry.cnf_name == QLatin1String("financeappapi")) {
      endpoints.businessApiBaseUrl = base;
    } else {
      endpoints.marketDataApiBaseUrl = base;
    }
  }
  ServerEndpoints::current() = endpoints;
  return true;
}

void SplashLogic::applySavedLanguage() {
  const qint64 language = SharedPrefs::getInt(PrefKeys::language, 0);
  platform::Translations::instance().setLocale(language == 0 ? QStringLiteral("zh_CN") : QStringLiteral("en_US"));
}

void SplashLogic::initApplicationData() {
  applySavedLanguage();
  // Opened now so that creating or upgrading the file happens before the
  // first screen needs it; later uses get the same open database.
  DBManager::getInstance().initDB();
  getStockData();
  getMarketData();
  getRateData();
  getLoadInitData();
}

void SplashLogic::getStockData() {
  MarketApi::getStockIndex(
      this, [this](const RespStockIndex& reply) { fileStockIndexInSlices(reply); }, failureOf(StartupStep::StockList));
}

void SplashLogic::getMarketData() {
  MarketApi::queryMarkets(
      this, [this](const RespStockMarket& reply) { onMarkets(reply); }, failureOf(StartupStep::Markets));
}

void SplashLogic::getRateData() {
  MarketApi::queryRate(this, [this](const RespRate& reply) { onRates(reply); }, failureOf(StartupStep::Rates));
}

void SplashLogic::getLoadInitData() {
  LoadInitApi::getLoadConfigInfo(
      this, [this](const Json::ordered_json& lists) { onLoadInit(lists); }, failureOf(StartupStep::AccountOptions));
}

void SplashLogic::onStockIndex(const RespStockIndex& reply) {
  StockFiling(reply).fileSome(state_, QDeadlineTimer(QDeadlineTimer::Forever));
  state_.stockLoaded = true;
  gotoMain();
}

void SplashLogic::fileStockIndexInSlices(const RespStockIndex& reply) {
  // Each slice, the first included, comes on a timeout of a timer of no
  // interval started again as the slice before ends: the event loop turns
  // between two slices and after the handling of the reply that brought the
  // list, and every timer that came due during a slice fires before the
  // next one. Queued calls would run two slices back to back before a
  // timer's turn.
  auto* slices = new QTimer(this);
  slices->setSingleShot(true);
  connect(slices, &QTimer::timeout, this, [this, slices, filing = std::make_shared<StockFiling>(reply)]() mutable {
    QDeadlineTimer slice(Qt::PreciseTimer);
    slice.setPreciseRemainingTime(0, filingSliceNanos_, Qt::PreciseTimer);
    if (!filing->fileSome(state_, slice)) {
      slices->start();
      return;
    }
    slices->deleteLater();
    filing.reset();
    state_.stockLoaded = true;
    // Once the filing's own copy of the reply has gone (the trim starts on a
    // later turn) and the cache file is written (the worker's job before),
    // the memory the reply, its reading and the cache text took is handed
    // back: the terminal would otherwise keep it all day.
    ReplyWorker::instance().returnFreedMemory();
    gotoMain();
  });
  slices->start(0);
}

void SplashLogic::onMarkets(const RespStockMarket& reply) {
  for (const StockMarketInfo& market : reply.data) state_.marketMaps.putIfAbsent(market.id, market);
  state_.marketLoaded = true;
  gotoMain();
}

void SplashLogic::onRates(const RespRate& reply) {
  for (const RateInfo& rate : reply.data) state_.rateMaps.putIfAbsent(rate.name, rate);
  state_.rateLoaded = true;
  eventbus().fire(EventRateTableChanged{});
  gotoMain();
}

void SplashLogic::replaceRates(RateMap fresh) {
  state_.rateMaps = std::move(fresh);
  eventbus().fire(EventRateTableChanged{});
}

void SplashLogic::onLoadInit(const Json::ordered_json& lists) {
  auto config = LoadInitConfig::fromJson(lists);
  if (!config) {
    qWarning().noquote() << "option lists not read:" << config.error().toString();
    return stepFailed(StartupStep::AccountOptions);
  }
  state_.loadInitConfig = std::move(config.value());
  state_.loadInitLoaded = true;
  gotoMain();
}

void SplashLogic::gotoMain() {
  const int loaded = int(state_.stockLoaded) + int(state_.marketLoaded) + int(state_.rateLoaded) +
                     int(state_.loadInitLoaded);
  state_.progress = kProgressSteps[loaded];
  state_.failedSteps.removeIf([this](StartupStep step) { return isLoaded(step); });
  update();
  if (loaded < 4) return;
  platform::Router* router = platform::Router::instance();
  if (router && router->currentRoute() != TdRouter::login) router->toNamed(TdRouter::login);
}

bool SplashLogic::isLoaded(StartupStep step) const {
  switch (step) {
    case StartupStep::StockList: return state_.stockLoaded;
    case StartupStep::Markets: return state_.marketLoaded;
    case StartupStep::Rates: return state_.rateLoaded;
    case StartupStep::AccountOptions: return state_.loadInitLoaded;
    case StartupStep::ServicesConfig: break;
  }
  return false;
}

void SplashLogic::stepFailed(StartupStep step) {
  // A stock list already served from the cache stays served.
  if (isLoaded(step) || state_.failedSteps.contains(step)) return;
  state_.failedSteps.append(step);
  update();
}

std::function<void(const BaseResponse&)> SplashLogic::failureOf(StartupStep step) {
  return [this, step](const BaseResponse&) { stepFailed(step); };
}

void SplashLogic::retry() {
  const QList<StartupStep> failed = std::exchange(state_.failedSteps, {});
  update();
  for (StartupStep step : failed) {
    switch (step) {
      case StartupStep::ServicesConfig: getServicesConfig(); break;
      case StartupStep::StockList: getStockData(); break;
      case StartupStep::Markets: getMarketData(); break;
      case StartupStep::Rates: getRateData(); break;
      case StartupStep::AccountOptions: getLoadInitData(); break;
    }
  }
}
