// The option history's controller, registered by the first
// OptionHistoryPage and kept while the main window lives: it loads the
// ended contracts traded in a range of at most 30 days and opens a
// contract's detail in its history form.
#pragma once

#include "pages/trade/option/option_history/option_history_state.h"
#include "platform/controller.h"
#include "platform/date_range_picker.h"

class OptionHistoryLogic : public platform::Controller {
  Q_OBJECT
 public:
  OptionHistoryState& state() { return state_; }

  void onInit() override;

  // The last seven days, today included.
  void initTime();
  void queryHistoryOptionList();
  void resetCondition();
  // A picked range longer than 30 days is refused with a toast.
  void updateTime(const platform::DateRange& range);
  void optionDetail(qint64 id);

 private:
  OptionHistoryState state_;
};
