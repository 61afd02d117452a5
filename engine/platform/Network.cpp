/*
 * Keeps one process-wide reachability flag, true until SetReachable changes it.
 */
#include "engine/platform/Network.h"

namespace dm {
namespace {
bool g_reachable = true;
}

bool Network::IsReachable() { return g_reachable; }
void Network::SetReachable(bool reachable) { g_reachable = reachable; }

}  // namespace dm
