// The capital-flow tab's controller: the first tab of the "me" page lists
// the client's money movements of one kind in a date range of at most 30
// days. The first query (deposits of the last seven days) goes out when the
// controller is initialised; after that only "查询" queries.
//
// Queries are numbered: only the reply of the latest one is taken, and it
// brings its kind's label with it, so a slow reply of an earlier kind can
// never replace a later kind's records, and records are never drawn in
// another kind's layout (a failure keeps both the records and their label).
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "pages/mine/mine_capital_flow/capital_flow_state.h"
#include "platform/controller.h"
#include "platform/date_range_picker.h"
#include "utils/eventbus/event_bus.h"

class QWidget;

class CapitalFlowLogic : public platform::Controller {
  Q_OBJECT
 public:
  // The longest range a query may span, in whole days (1 to 31 January).
  static constexpr int kMaxSpanDays = 30;

  // `organUserType` tells whether the user is an institution user when the
  // drop-down opens (the main shell's by default).
  explicit CapitalFlowLogic(std::function<int()> organUserType = {});

  CapitalFlowState& state() { return state_; }

  void onInit() override;
  void onClose() override;

  // The drop-down's label keys as they would be shown now.
  QStringList kindLabels() const;
  // Opens the drop-down of kinds under `anchor` (the kind button).
  void showFlowRecord(QWidget* anchor);
  // Chooses a kind by its label key and position; sends nothing.
  void chooseKind(const QString& label, int index);
  void queryFlow();
  // A confirmed range from the picker: taken when it spans at most 30 days.
  void updateTime(const platform::DateRange& range);

  // Queries sent so far (the latest one's number).
  int queriesSent() const { return querySeq_; }

 private:
  void send(bool first);

  std::function<int()> organUserType_;
  CapitalFlowState state_;
  Subscription streamLoss_;
  int querySeq_ = 0;
};
