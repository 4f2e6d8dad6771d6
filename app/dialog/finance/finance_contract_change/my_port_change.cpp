/*
 * Turns a click on a ratio row into an event on the finance bus, so the list needs no pointer to
 * the dialog that opened it.
 */
#include "dialog/finance/finance_contract_change/my_port_change.h"

#include "utils/eventbus/event_finance_select_result.h"

MyPortChange::MyPortChange(QList<ConfigurationItem> ratios, QWidget* parent)
    : ConfigurationPopList(std::move(ratios), kRowHeight, 14,
                           [](int, const ConfigurationItem& item) {
                             eventFinanceBus().fire(EventFinancePortResult{item.Content});
                           },
                           parent) {
  setObjectName(QStringLiteral("portChangeList"));
}
