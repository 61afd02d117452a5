// Writes the level file "BoxLevelJson_<theme>_<level>.json" of every box level
// of the six islands from the rules in docs/levels.md. The draw is seeded per
// level, so the same tool always writes the same files.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

constexpr int kThemes = 6;
constexpr int kLevels = 15;
constexpr int kQuestions = 5;
constexpr float kPitch = 1.5f;
// The ten middle columns (-6.75 ... 6.75) exist on every landscape screen.
constexpr int kColumns = 10;
constexpr float kFirstColumn = -6.75f;
constexpr float kGround = -6.5f;  // lowest row: piles stand on it
constexpr int kMaxPileRows = 4;   // up to the low row -2
constexpr int kMaxPileCells = 12;

bool IsBattle(int level) { return level % 5 == 0; }

// 0 for the first box level of an island, 11 for the last.
int Step(int level) { return level - 1 - (level - 1) / 5; }

std::string Num(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    return std::string(buf, end);
}

std::string Pos(float x, float y) { return "(" + Num(x) + ", " + Num(y) + ")"; }

struct Rng {
    std::mt19937 engine;
    // mt19937's output is the same everywhere; the standard distributions are not.
    int Between(int lo, int hi) { return lo + static_cast<int>(engine() % static_cast<std::uint32_t>(hi - lo + 1)); }
};

// The largest total of a question: islands 1 and 2 stay within 10, the others
// reach 20; within an island it rises from 4 with the level.
int MaxTotal(int theme, int step) {
    int cap = theme <= 2 ? 10 : 20;
    return 4 + (cap - 4) * step / 11;
}

// Width of a pile of n cells: rows of this width, the last row may be shorter.
int PileWidth(int n) { return (n + kMaxPileRows - 1) / kMaxPileRows; }

Json MakeQuestion(int theme, int step, int question, Rng& rng) {
    const int hi = MaxTotal(theme, step);
    const int lo = std::max(2, hi / 2);
    const int right = rng.Between(lo, hi);

    // The car starts empty in the first two box levels of the first island and
    // in the first question of every level; later it holds up to half the total.
    int car = 0;
    if (question > 1 && !(theme == 1 && step < 2)) car = rng.Between(0, std::min(right / 2, 5));
    const int needed = right - car;

    // Piles: more of them and more spare boxes as the levels rise.
    std::vector<int> piles;
    for (int attempt = 0;; ++attempt) {
        const int maxPiles = std::min(3, 1 + step / 4 + (theme >= 4 ? 1 : 0));
        const int count = rng.Between(std::max(1, std::min(2, maxPiles)), maxPiles);
        const int spare = rng.Between(step < 2 ? 0 : 1, std::min(6, 1 + step / 2));
        const int total = needed + spare;
        if (total < count || total > count * kMaxPileCells) continue;
        piles.assign(count, 1);
        for (int i = count; i < total; ++i) {
            int k = rng.Between(0, count - 1);
            while (piles[k] >= kMaxPileCells) k = (k + 1) % count;
            ++piles[k];
        }
        int width = count - 1;  // one free column between piles
        for (int n : piles) width += PileWidth(n);
        if (width <= kColumns) break;
        if (attempt > 1000) {
            std::cerr << "levelgen: cannot lay out question\n";
            std::exit(1);
        }
    }

    Json q;
    q["RightNumber"] = right;
    Json carData;
    Json carBoxes = Json::array();
    // The car's boxes stand side by side, one per slot, from the car's left end.
    for (int i = 0; i < car; ++i) carBoxes.push_back(Pos(kPitch * static_cast<float>(i), 0.0f));
    carData["CarBoxesPosition"] = carBoxes;
    if (car > 0) carData["CarBoxesPilePosition"] = Pos(-3.0f, 0.75f);
    q["CarBoxesData"] = carData;

    int width = static_cast<int>(piles.size()) - 1;
    for (int n : piles) width += PileWidth(n);
    int column = (kColumns - width) / 2;
    Json boxes = Json::array();
    for (int n : piles) {
        const int w = PileWidth(n);
        Json pile;
        pile["BoxesPilePosition"] = Pos(kFirstColumn + kPitch * static_cast<float>(column), kGround);
        Json cells = Json::array();
        for (int i = 0; i < n; ++i) {
            cells.push_back(Pos(kPitch * static_cast<float>(i % w), kPitch * static_cast<float>(i / w)));
        }
        pile["BoxesPosition"] = cells;
        boxes.push_back(pile);
        column += w + 1;
    }
    q["BoxesDatas"] = boxes;
    return q;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: dinomath_levelgen <folder for BoxLevelJson_*.json>\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    int written = 0;
    for (int theme = 1; theme <= kThemes; ++theme) {
        for (int level = 1; level <= kLevels; ++level) {
            if (IsBattle(level)) continue;
            Rng rng{std::mt19937(static_cast<std::uint32_t>(20240 + theme * 100 + level))};
            Json file;
            for (int n = 1; n <= kQuestions; ++n) {
                file["Question_" + std::to_string(n)] = MakeQuestion(theme, Step(level), n, rng);
            }
            const auto path = out / ("BoxLevelJson_" + std::to_string(theme) + "_" + std::to_string(level) + ".json");
            std::ofstream stream(path, std::ios::binary | std::ios::trunc);
            stream << file.dump(2) << '\n';
            if (!stream) {
                std::cerr << "levelgen: cannot write " << path << '\n';
                return 1;
            }
            ++written;
        }
    }
    std::cout << "levelgen: wrote " << written << " level files to " << out << '\n';
    return 0;
}
