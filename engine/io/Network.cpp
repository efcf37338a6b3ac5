/*
 * Holds one process-wide value in an atomic, so threads can read and switch it without a lock.
 */
#include "engine/io/Network.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<Reachability> reachability{Reachability::LocalNetwork};
}

Reachability Network::GetReachability() {
    return reachability.load();
}
void Network::SetReachability(Reachability r) {
    reachability.store(r);
}

}  // namespace engine
