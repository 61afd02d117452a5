#pragma once
// Whether the device can reach the network. Desktop builds take it as
// reachable; tests and the developer tools force it either way. While it is
// unreachable, http and https requests fail at once; files still read.
namespace dm {

class Network {
public:
    static bool IsReachable();
    static void SetReachable(bool reachable);
};

}  // namespace dm
