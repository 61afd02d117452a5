#pragma once
// The download cache: the answers of cached web requests, kept on disk by URL
// and version number. A file is named by a hash of its URL, never by the URL;
// a side file records the URL and version it holds.
#include <cstdint>
#include <string>

namespace dm {

class DownloadCache {
public:
    // Application::persistentDataPath()/cache unless set; "" goes back to that.
    static std::string folder();
    static void SetFolder(const std::string& dir);

    // The stored copy of this URL at this version, if there is one.
    static bool Find(const std::string& url, std::uint32_t version, std::string& bytes);
    // Stores a copy, replacing whatever version of the URL was there.
    static bool Store(const std::string& url, std::uint32_t version, const std::string& bytes);
    // Removes every stored copy; false when some could not be removed.
    static bool Clear();

    // The file stem of a URL's entry (hexadecimal hash).
    static std::string KeyOf(const std::string& url);
};

}  // namespace dm
