// The enquiry list's controller, registered by the first OptionQueryPage and
// kept while the main window lives: it loads the enquiries with the filters,
// opens a row into its quotes, refreshes one row, sends a row back to the
// enquiry form, opens the order dialog for a quote, imports an Excel sheet
// of enquiries and opens the template link. A submission in the enquiry form
// (EventOptionQuery) reloads the list without the loading indicator.
#pragma once

#include <memory>

#include "pages/trade/option/option_query/option_query_state.h"
#include "platform/controller.h"
#include "utils/eventbus/event_bus.h"

class OptionQueryLogic : public platform::Controller {
  Q_OBJECT
 public:
  OptionQueryLogic();

  OptionQueryState& state() { return state_; }

  void onInit() override;
  void onClose() override;

  void getData(bool loading = true);
  // "查询": the filters apply only here and in reset().
  void search();
  void reset();
  // A pick-list choice; nothing loads until "查询".
  void selectStatus(int index);
  void selectTime(int index);
  void getStartAndEndTime();

  void chooseExpand(const std::shared_ptr<EnquiryList>& row);
  void reloadOneData(const std::shared_ptr<EnquiryList>& row);
  void reEnquiry(const std::shared_ptr<EnquiryList>& row);
  void order(const EnquiryList& quote);
  void excelImport();
  void templateDownload();

  static const QString kTemplatePath;

 private:
  // The quotes of `row`, which must still be listed when they arrive.
  void loadQuotes(const std::shared_ptr<EnquiryList>& row);
  bool listed(const std::shared_ptr<EnquiryList>& row) const;

  OptionQueryState state_;
  Subscription querySubscription_;
  Subscription orderSubscription_;
};
