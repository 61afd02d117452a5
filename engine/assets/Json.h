#pragma once
// JSON helpers: parsing with a readable error (file, line and column).
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace dm {

class Json {
public:
    // Parses text; on failure `error` says "<source>:<line>:<column>: <reason>".
    static std::optional<nlohmann::json> Parse(std::string_view text, const std::string& source, std::string& error);
    // Reads and parses a file; the error covers a file that cannot be read.
    static std::optional<nlohmann::json> ParseFile(const std::string& path, std::string& error);
    static bool ReadFile(const std::string& path, std::string& out);
};

}  // namespace dm
