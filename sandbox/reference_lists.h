// The fixed lists of the business API: markets, exchange rates and the
// account-opening option lists (bank types, countries and areas).
#pragma once

#include "json.h"

namespace sandbox {

// [{id, name, code, type, businessType, delayedState}] of the six exchanges.
Json marketsList();
// [{name, value}] of the stock exchange rates.
Json ratesList();
// {banktype: [...], countrytype: [...]}
Json accountOpeningLists();

}  // namespace sandbox
