// The chart input of one screen's instrument: turns the trading hours and a
// K-line or intraday reply into the input of the K-line or intraday chart,
// and moves that input with each pushed quote.
//
// Both builds need the trading hours and their reply; whichever arrives last
// builds. Each feed keeps its own sessions and minute map, so the stock page
// and the trade screen can chart instruments of different markets at once.
//
// The selected tab decides the input: tab 0 is the intraday chart, tabs 1 to
// 6 the K-line periods. Bars are stamped by the alignment tab: the selected
// tab for a stock; for an index, whose tabs 2 to 6 are 30 minutes, 1 hour,
// a day, a week and a month, 2 -> 4, 3 -> 5 and 4 to 6 -> 6.
//
// The trade screen's mini chart is a second feed with its own behaviour: its
// K-line input keeps period tab 1 for its labels (daily bars read with date
// and time), and a quote of a later day joins the intraday input rather than
// asking for the day afresh.
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "kline_chart/k_line_chart_param_info.h"
#include "kline_chart/kx_chart_data_util.h"
#include "kline_chart/minute_chart_param_info.h"
#include "kline_chart/minute_map.h"
#include "kline_chart/trade_sessions.h"
#include "services/bean/resp_stock_kline.h"

class StockInfo;

class StockChartFeed {
 public:
  // What a pushed quote did to the input.
  enum class QuoteEffect {
    None,     // no input of the selected tab, or the quote lies outside it
    Updated,  // the last bar or point moved, or one was appended
    NewDay,   // the intraday quote is of a later day: ask for the day afresh
  };

  struct Behaviour {
    // The K-line input is labelled by the selected tab; else by tab 1.
    bool labelsFollowTab = true;
    // A quote of a later day than the last intraday point answers NewDay.
    bool reloadOnNewDay = true;
  };

  StockChartFeed();
  explicit StockChartFeed(Behaviour behaviour);

  // A new instrument: `type` 1 Hong Kong, 2 US, 3 Shanghai/Shenzhen; prices
  // of the inputs carry `decimal` decimals. Forgets hours, replies and inputs.
  void reset(int type, bool isIndex, int decimal);
  // The selected tab; the inputs of the tab left are kept until rebuilt.
  void setTab(int tab) { tab_ = tab; }
  int tab() const { return tab_; }
  int alignmentTab() const;

  // The trade-session string "HH:mm-HH:mm|..."; builds the input of the
  // selected tab when its reply is in.
  void setTradeTime(const QString& text);
  const QString& tradeTime() const { return tradeTime_; }
  const TradeSessions& sessions() const { return sessions_; }

  // Replies of the selected tab; each builds its input when the hours are in.
  void setKLineReply(RespStockKLine reply);
  void setMinuteReply(RespStockMinute reply);

  const std::optional<KLineChartParamInfo>& kLineParam() const { return kLineParam_; }
  const std::optional<MinuteChartParamInfo>& minuteParam() const { return minuteParam_; }

  // Moves the input of the selected tab by a quote already merged into
  // `stock` (its last price, last quantity, change and quote time).
  QuoteEffect applyQuote(const StockInfo& stock);

  // The bar end that time `t` belongs to on the alignment tab; none when the
  // alignment finds no session for it.
  std::optional<qint64> alignedTime(qint64 t) const;

  // The local time of a quote's time text ("yyyy-MM-dd HH:mm:ss").
  static std::optional<qint64> quoteTimeOf(const QString& text);
  // `time` as 14 digits, yyyyMMddHHmmss.
  static QString stampOf(qint64 time);

 private:
  void buildKLine();
  void buildMinute();
  void rebuildMap();
  QuoteEffect updateMinute(const StockInfo& stock, qint64 time);
  QuoteEffect updateKLine(const StockInfo& stock, qint64 time);

  Behaviour behaviour_;
  int type_ = 0;
  bool isIndex_ = false;
  int decimal_ = 2;
  int tab_ = 0;
  QString tradeTime_;
  TradeSessions sessions_;
  std::shared_ptr<const MinuteMap> map_;
  std::optional<RespStockKLine> kLineResp_;
  std::optional<RespStockMinute> minuteResp_;
  std::optional<KLineChartParamInfo> kLineParam_;
  std::optional<MinuteChartParamInfo> minuteParam_;
  // The indicator carries after the bar (point) before the last: a quote
  // that moves the last one recomputes it alone.
  KxDataUtil::Carry kLineCarry_;
  KxDataUtil::Carry minuteCarry_;
};
