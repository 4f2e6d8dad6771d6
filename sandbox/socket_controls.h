// The test controls of the two socket services ("__sandbox/socket/..."), and
// their part of the sandbox's reset.
#pragma once

namespace sandbox {

class Controls;
class MarketSocketServer;
class SocketConnections;
class TradeSocketServer;

// `connections` is the table both services keep their connections in.
void registerSocketControls(Controls& controls, SocketConnections& connections, TradeSocketServer& trade,
                            MarketSocketServer& market);

}  // namespace sandbox
