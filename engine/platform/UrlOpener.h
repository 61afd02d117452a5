#pragma once
// UrlOpener: hands a web link to the system's handler (a browser, or a store
// application registered for the link). Only http and https links are
// opened; anything else (another scheme, a relative or malformed address,
// control characters or spaces) is refused with a warning and opens nothing.
//
// The link is never given to a shell: with a window it is passed as one
// argument to `xdg-open`, started directly. A headless engine opens nothing
// and only logs the link. Every accepted link is recorded, and tests (or a
// tool) may put their own handler in place of the system's.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dm {

class UrlOpener {
public:
    using Handler = std::function<void(const std::string& url)>;

    // Opens an http or https link; false (with a warning) when it is refused.
    static bool Open(const std::string& url);
    // An absolute http or https address with a host and nothing that a
    // handler could read as something else (spaces, control bytes).
    static bool IsWebLink(std::string_view url);

    // Takes the place of the system's handler; an empty handler restores it.
    static void SetHandler(Handler handler);
    // The links accepted since the start of the run or the last ClearOpened.
    static const std::vector<std::string>& Opened();
    static void ClearOpened();
};

}  // namespace dm
