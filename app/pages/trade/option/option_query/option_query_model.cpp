/*
 * Flattens the enquiries into one list of entries, so that each table row is an enquiry, a line of
 * quote titles or a single quote. setRows() builds the entries; cell() supplies the content of
 * enquiry rows and subRow() that of the other two kinds. Entries share the enquiry objects with
 * the controller and refer to quotes by index, so setRows() has to run again after an enquiry is
 * opened, closed or given new quotes.
 */
#include "pages/trade/option/option_query/option_query_model.h"

#include "pages/trade/option/option_common/option_texts.h"

namespace {

// Negative, so that it cannot meet a quote index, and different from -1, which marks the enquiry
// itself.
constexpr int kQuoteTitles = -2;
constexpr int kQuoteLead = 20;

}  // namespace

// The twelve columns stand in the order of the Column enum; cell() picks its content by that enum,
// so both must change together.
OptionQueryModel::OptionQueryModel(QObject* parent)
    : OptionTableModel(
          {
              {QString(), 30},
              {QStringLiteral("标的名称"), 0, 3},
              {QStringLiteral("标的代码"), 0, 3},
              {QStringLiteral("名义本金"), 0, 4},
              {QStringLiteral("类型"), 60},
              {QStringLiteral("风格"), 60},
              {QStringLiteral("行权起始日"), 90, 0, Qt::AlignCenter, true},
              {QStringLiteral("询价时间"), 0, 4},
              {QStringLiteral("最后回复时间"), 0, 4},
              {QStringLiteral("备注"), 0, 4},
              {QStringLiteral("状态"), 60},
              {QStringLiteral("操作"), 0, 5},
          },
          parent) {}

// An opened enquiry with two quotes followed by a closed one gives five entries with the quote
// values -1, -2, 0, 1 and -1. An opened enquiry whose quotes have not arrived shows the titles
// alone.
void OptionQueryModel::setRows(const QList<std::shared_ptr<EnquiryList>>& enquiries) {
  replaceRows([&] {
    entries_.clear();
    for (const std::shared_ptr<EnquiryList>& enquiry : enquiries) {
      entries_.append({enquiry, -1});
      if (!enquiry->isExpanded) continue;
      entries_.append({enquiry, kQuoteTitles});
      for (int i = 0; i < enquiry->itemList.size(); ++i) entries_.append({enquiry, i});
    }
  });
}

int OptionQueryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(entries_.size()); }

OptionCell OptionQueryModel::cell(int row, int column) const {
  const EnquiryList& e = *entries_[row].enquiry;
  switch (column) {
    case Arrow: return {.arrow = e.isExpanded ? OptionCell::Arrow::Up : OptionCell::Arrow::Down};
    case Name: return {e.stockName};
    case Code: return {e.stockCode};
    case Principal: return {OptionTexts::enquiryPrincipal(e.principal, e.cny)};
    case Type: return {e.optionCateStr};
    case Style: return {e.optionStyleStr};
    case ExerciseDate: return {e.exerciseDate};
    case Created: return {e.createDate};
    case Replied: return {e.replyDate};
    case Remark: return {.text = e.remark, .toolTip = e.remark};
    case Status: return {e.statusStr};
    case Operation: {
      // The page tells the links apart by position: 0 is "重新询价", and "刷新" can only be 1. A new
      // link has to go at the end, with its own case in onLink().
      QStringList links{QStringLiteral("重新询价")};
      if (OptionTexts::canRefresh(e)) links << QStringLiteral("刷新");
      return {.linkKeys = links};
    }
    default: return {};
  }
}

std::optional<OptionSubRow> OptionQueryModel::subRow(int row) const {
  const Entry& entry = entries_[row];
  // No sub row means that this is an enquiry row, filled column by column from cell().
  if (entry.quote == -1) return std::nullopt;
  if (entry.quote == kQuoteTitles) {
    OptionSubRow titles{kQuoteLead, {}};
    for (const char* key : {"标的名称", "标的代码", "名义本金", "期权结构", "期限", "费率", "是否下单", "操作"})
      titles.cells.append({.text = QString::fromUtf8(key), .title = true});
    return titles;
  }
  const EnquiryList& q = entry.enquiry->itemList[entry.quote];
  // Eight cells in the order of the titles above. The last starts empty and gets its link below
  // only when isOrder is 1, so its place must stay equal to kQuoteOrderCell.
  OptionSubRow quote{kQuoteLead,
                     {{q.stockName},
                      {q.stockCode},
                      {OptionTexts::enquiryPrincipal(q.principal, q.cny)},
                      {q.structs},
                      {q.timeLimit},
                      {q.optionRate},
                      {OptionTexts::quoteOrderFlag(q)},
                      {}}};
  if (q.isOrder == 1) quote.cells[kQuoteOrderCell].linkKeys = {QStringLiteral("下单")};
  return quote;
}
