// The detail dialog keeps no data of its own: it shows the row it was given.
#pragma once

struct TradeAlgorithmDetailState {};
