// The fixed lists of the business API: markets, exchange rates and the
// account-opening option lists (bank types, countries and areas).
#pragma once

#include <QString>

#include "json.h"

namespace sandbox {

// [{id, name, code, type, businessType, delayedState}] of the six exchanges.
Json marketsList();
// [{name, value}] of the stock exchange rates.
Json ratesList();
// HKD per unit of `currency` ("USD", "CNY", "CNH"; 1 for "HKD") at the rate
// of that list a client selling the currency gets, or buying it pays; the
// terminal values a long position at the first and a short one at the second.
double clientRateToHkd(const QString& currency, bool clientSells);
// {banktype: [...], countrytype: [...]}
Json accountOpeningLists();

}  // namespace sandbox
