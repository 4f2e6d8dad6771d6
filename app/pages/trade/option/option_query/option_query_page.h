// The enquiry list, the "询价" tab of the trade screen in options mode: the
// filter bar (name or code, status, enquiry date, query, reset, template
// link, Excel import) over the enquiries, each of which opens into the
// quotes the house answered with. Building the first page registers the
// OptionQueryLogic; later pages use the registered one.
#pragma once

#include <QWidget>

#include "pages/trade/option/option_query/option_query_logic.h"

class OptionDropBox;
class OptionFilterBar;
class OptionQueryModel;
class OptionTableView;

class OptionQueryPage : public QWidget {
  Q_OBJECT
 public:
  explicit OptionQueryPage(QWidget* parent = nullptr);

  OptionQueryLogic& logic() const { return logic_; }
  OptionTableView* table() const { return table_; }
  OptionDropBox* statusBox() const { return statusBox_; }
  OptionDropBox* timeBox() const { return timeBox_; }

 private:
  void refresh();
  void onLink(int row, int column, int link);

  OptionQueryLogic& logic_;
  OptionFilterBar* bar_;
  OptionDropBox* statusBox_;
  OptionDropBox* timeBox_;
  OptionQueryModel* model_;
  OptionTableView* table_;
};
