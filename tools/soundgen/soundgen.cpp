// dinomath_soundgen: writes a placeholder clip for every sound name of the
// game that has no real clip yet, so that every sound is audible (and has a
// length) from the first day.
//
//   dinomath_soundgen LIST.json OUT_DIR [CLIPS_DIR]
//
// LIST.json holds the names in three lists: "effects" (short tones),
// "loops" (steady tones that repeat without a click) and "music" (longer
// loopable tunes). Each name gets OUT_DIR/<name>.wav, 16-bit mono at
// 22050 Hz, with a tone and a length derived from the name alone, so every
// build writes the same bytes.
//
// A real clip is never touched: a name is skipped when CLIPS_DIR (the folder
// of the real clips, OUT_DIR unless given) has <name>.ogg or a <name>.wav
// that is not one of ours. Ours carry a marker chunk; a placeholder in
// OUT_DIR that a real clip has replaced is removed, since the .wav would
// otherwise be found first, or be installed beside the real clip.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 22050;
constexpr const char kMarker[] = "dinomath_soundgen placeholder";

enum class Kind { Effect, Loop, Music };

std::uint32_t Hash(const std::string& s) {  // FNV-1a
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

bool ValidName(const std::string& n) {
    if (n.empty() || n.size() > 64) return false;
    for (char c : n)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::vector<float> Effect(std::uint32_t h) {
    const double freq = 300.0 + h % 900;
    const double seconds = 0.2 + ((h >> 10) % 17) * 0.05;  // 0.2 to 1.0 s
    const int n = static_cast<int>(std::lround(seconds * kRate));
    const int attack = kRate / 100;
    std::vector<float> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, static_cast<double>(i) / attack) * (1.0 - static_cast<double>(i) / n);
        const double w = 2 * std::numbers::pi * freq * t;
        out[static_cast<std::size_t>(i)] = static_cast<float>(0.4 * env * (std::sin(w) + 0.3 * std::sin(2 * w)));
    }
    return out;
}

// A whole number of cycles over the clip, at a steady level: it loops cleanly.
std::vector<float> Loop(std::uint32_t h) {
    const double seconds = 0.5 + ((h >> 10) % 11) * 0.05;  // 0.5 to 1.0 s
    const int n = static_cast<int>(std::lround(seconds * kRate));
    const double cycles = std::round((200.0 + h % 500) * n / kRate);
    std::vector<float> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * cycles * i / n));
    return out;
}

// Eight notes of half a second from a pentatonic scale, each a whole number
// of cycles long and faded at its ends: 4 s that loop cleanly.
std::vector<float> Music(std::uint32_t h) {
    static const double kScale[] = {262, 294, 330, 392, 440, 524, 588, 660};
    const int note = kRate / 2;
    const int fade = kRate / 100;
    std::vector<float> out;
    std::uint32_t bits = h;
    for (int k = 0; k < 8; ++k) {
        const double cycles = std::round(kScale[bits % 8] / 2);
        bits = bits / 8 + (bits % 8) * 0x9E3779B9u;
        for (int i = 0; i < note; ++i) {
            const double env = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(note - i) / fade});
            out.push_back(static_cast<float>(0.3 * env * std::sin(2 * std::numbers::pi * cycles * i / note)));
        }
    }
    return out;
}

void Put16(std::string& s, int v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::string Wav(const std::vector<float>& samples) {
    std::string info = "INFO";
    info += "ISFT";
    const std::string marker(kMarker, sizeof(kMarker));  // with its terminating zero
    Put32(info, static_cast<std::uint32_t>(marker.size()));
    info += marker;
    if (info.size() % 2) info.push_back('\0');

    std::string body = "WAVE";
    body += "fmt ";
    Put32(body, 16);
    Put16(body, 1);  // PCM
    Put16(body, 1);  // mono
    Put32(body, kRate);
    Put32(body, kRate * 2);
    Put16(body, 2);
    Put16(body, 16);
    body += "LIST";
    Put32(body, static_cast<std::uint32_t>(info.size()));
    body += info;
    body += "data";
    Put32(body, static_cast<std::uint32_t>(samples.size() * 2));
    for (float f : samples) Put16(body, static_cast<int>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f)));

    std::string file = "RIFF";
    Put32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

bool ReadFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Ours: the marker sits in the header, before the samples.
bool IsPlaceholder(const fs::path& p) {
    std::string bytes;
    if (!ReadFile(p, bytes)) return false;
    return bytes.compare(0, 4, "RIFF") == 0 && bytes.substr(0, 128).find(kMarker) != std::string::npos;
}

bool WriteFile(const fs::path& p, const std::string& bytes) {
    const fs::path tmp = p.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    std::error_code ec;
    fs::rename(tmp, p, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: dinomath_soundgen LIST.json OUT_DIR [CLIPS_DIR]\n");
        return 2;
    }
    const fs::path listPath = argv[1];
    const fs::path outDir = argv[2];
    const fs::path clipsDir = argc == 4 ? fs::path(argv[3]) : outDir;
    std::string text;
    if (!ReadFile(listPath, text)) {
        std::fprintf(stderr, "dinomath_soundgen: cannot read %s\n", listPath.c_str());
        return 1;
    }
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_object()) {
        std::fprintf(stderr, "dinomath_soundgen: %s is not a JSON object\n", listPath.c_str());
        return 1;
    }
    std::vector<std::pair<std::string, Kind>> names;
    const std::pair<const char*, Kind> groups[] = {{"effects", Kind::Effect}, {"loops", Kind::Loop}, {"music", Kind::Music}};
    for (const auto& [key, kind] : groups) {
        if (!list.contains(key)) continue;
        if (!list[key].is_array()) {
            std::fprintf(stderr, "dinomath_soundgen: \"%s\" must be a list of names\n", key);
            return 1;
        }
        for (const auto& n : list[key]) {
            if (!n.is_string() || !ValidName(n.get<std::string>())) {
                std::fprintf(stderr, "dinomath_soundgen: bad sound name %s in \"%s\" (lower-case letters, digits, _)\n",
                             n.dump().c_str(), key);
                return 1;
            }
            names.emplace_back(n.get<std::string>(), kind);
        }
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    int written = 0, current = 0, real = 0;
    for (const auto& [name, kind] : names) {
        const fs::path wav = outDir / (name + ".wav");
        const fs::path realWav = clipsDir / (name + ".wav");
        const bool haveWav = fs::exists(wav);
        if (fs::exists(clipsDir / (name + ".ogg")) || (fs::exists(realWav) && !IsPlaceholder(realWav))) {
            ++real;
            if (haveWav && IsPlaceholder(wav)) fs::remove(wav, ec);
            continue;
        }
        if (haveWav && !IsPlaceholder(wav)) {
            ++real;
            continue;
        }
        const std::uint32_t h = Hash(name);
        const std::string bytes = Wav(kind == Kind::Effect ? Effect(h) : kind == Kind::Loop ? Loop(h) : Music(h));
        std::string old;
        if (haveWav && ReadFile(wav, old) && old == bytes) {
            ++current;
            continue;
        }
        if (!WriteFile(wav, bytes)) {
            std::fprintf(stderr, "dinomath_soundgen: cannot write %s\n", wav.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("dinomath_soundgen: %d placeholder sounds written, %d up to date, %d real clips kept\n", written, current,
                real);
    return 0;
}
