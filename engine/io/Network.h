#pragma once
// The device's network reachability, as a setting: the desktop build has no
// radio to ask, so it defaults to LocalNetwork and tests switch it. With None,
// HTTP requests fail as connection errors without touching the network.
namespace engine {

enum class Reachability { None, Carrier, LocalNetwork };

class Network {
public:
    static Reachability GetReachability();
    static void SetReachability(Reachability r);
    static bool IsReachable() { return GetReachability() != Reachability::None; }
};

}  // namespace engine
