// The rows of the enquiry list's table: each enquiry, and under an opened
// one the quote titles and its quotes as sub rows across the width.
#pragma once

#include <QList>
#include <memory>

#include "pages/trade/option/option_common/option_table.h"
#include "services/bean/enquiry_list.h"

class OptionQueryModel : public OptionTableModel {
  Q_OBJECT
 public:
  // Columns of an enquiry row.
  enum Column { Arrow, Name, Code, Principal, Type, Style, ExerciseDate, Created, Replied, Remark, Status, Operation };
  // The quote sub row's cells; the last holds the "下单" link.
  static constexpr int kQuoteOrderCell = 7;

  struct Entry {
    std::shared_ptr<EnquiryList> enquiry;
    // -1 the enquiry itself, -2 the quote titles, else the quote's index.
    int quote = -1;
  };

  explicit OptionQueryModel(QObject* parent = nullptr);

  // Rebuilds the rows from the enquiries.
  void setRows(const QList<std::shared_ptr<EnquiryList>>& enquiries);
  const Entry& entry(int row) const { return entries_[row]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  OptionCell cell(int row, int column) const override;
  std::optional<OptionSubRow> subRow(int row) const override;

 private:
  QList<Entry> entries_;
};
