#include "engine/assets/Json.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace dm {

std::optional<nlohmann::json> Json::Parse(std::string_view text, const std::string& source, std::string& error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // The byte offset of the error, turned into a line and column.
        std::size_t at = e.byte == 0 ? 0 : e.byte - 1;
        if (at > text.size()) at = text.size();
        int line = 1, column = 1;
        for (std::size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string reason = e.what();
        if (auto p = reason.find("parse error"); p != std::string::npos) reason = reason.substr(p);
        error = fmt::format("{}:{}:{}: {}", source, line, column, reason);
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e400") is refused by the parser
        // with an out-of-range error, which has no position.
        std::string reason = e.what();
        if (auto p = reason.find("] "); p != std::string::npos) reason = reason.substr(p + 2);
        error = fmt::format("{}: {}", source, reason);
        return std::nullopt;
    }
}

bool Json::ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::optional<nlohmann::json> Json::ParseFile(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadFile(path, text)) {
        error = fmt::format("{}: cannot be read", path);
        return std::nullopt;
    }
    return Parse(text, path, error);
}

}  // namespace dm
