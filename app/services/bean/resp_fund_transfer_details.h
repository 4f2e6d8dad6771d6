// The transfer and dividend queries of the capital flow answer the same
// record as the other capital-flow queries, under this name.
#pragma once

#include "services/bean/resp_fund_details.h"

using RespFundTransferDetails = RespFundDetails;
