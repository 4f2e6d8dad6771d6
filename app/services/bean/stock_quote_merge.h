// Merging a quote into the shared stock record: a pushed YsHqInfo or a
// snapshot TickInfo of the same instrument (its ContractNo1 is the record's
// innerCode) sets the live quote fields that the quote lists show.
//
// A level list that arrives empty is stored as one level at 0, so its first
// element always exists. Whatever a quote leaves out reads as 0, an empty
// list or an empty text; a snapshot without a total volume shows 0.
//
// The push merge allocates nothing once the record's lists and time text have
// held a quote of the same shape: lists and text are overwritten in place.
#pragma once

class StockInfo;
struct TickInfo;
namespace HqMsg {
class YsHqInfo;
}

namespace StockQuoteMerge {

void mergePush(StockInfo& stock, const HqMsg::YsHqInfo& quote);
void mergeTick(StockInfo& stock, const TickInfo& tick);

// The fields that only the stock page and the trade screen show: average
// price, entrust rate, turnover ratio and amount, volume ratio, amplitude,
// circulation, currency, and (pushes only) the last quantity. A snapshot's
// ratio that is absent leaves the field absent.
void mergePushDetail(StockInfo& stock, const HqMsg::YsHqInfo& quote);
void mergeTickDetail(StockInfo& stock, const TickInfo& tick);

// A screen's shown instrument: the push and its detail fields merged into
// `stock` when the quote is its instrument's (true); nothing otherwise, nor
// without a stock.
bool mergeShownPush(StockInfo* stock, const HqMsg::YsHqInfo& quote);

}  // namespace StockQuoteMerge
