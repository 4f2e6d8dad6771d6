// The test controls of the two socket services ("__sandbox/socket/..."), and
// their part of the sandbox's reset.
#pragma once

namespace sandbox {

class Controls;
class MarketSocketServer;
class TradeSocketServer;

void registerSocketControls(Controls& controls, TradeSocketServer& trade, MarketSocketServer& market);

}  // namespace sandbox
