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
constexpr int kMaxPileCells = 12;
// The car's bed is seven columns wide: no pile, and so no block stacked from
// piles, is wider.
constexpr int kCarColumns = 7;
// Rows of boxes that every screen shows above the car's bed (the box-level
// scene is laid out for them). A block delivered onto car boxes stands one
// row higher, on top of them.
constexpr int kRowsAboveCar = 5;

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

// A pile of n cells in at most `rows` rows: rows of this width from the
// bottom up, the top one shorter.
int PileWidth(int n, int rows) { return (n + rows - 1) / rows; }
int PileRows(int n, int width) { return (n + width - 1) / width; }

// The width of each pile, its piles kept low: every pile starts as one row, and
// the widest is raised a row at a time until the piles fit the ten columns
// with a free column between them and none is wider than the car. Stacked
// one on another, the piles must stay within `maxRows`. Empty when they
// cannot.
std::vector<int> LayOut(const std::vector<int>& piles, int maxRows) {
    std::vector<int> rows(piles.size(), 1);
    std::vector<int> widths(piles.size());
    for (;;) {
        int span = static_cast<int>(piles.size()) - 1;
        int stacked = 0;
        std::size_t widest = 0;
        for (std::size_t i = 0; i < piles.size(); ++i) {
            widths[i] = PileWidth(piles[i], rows[i]);
            span += widths[i];
            stacked += PileRows(piles[i], widths[i]);
            if (widths[i] > widths[widest]) widest = i;
        }
        if (stacked > maxRows) return {};
        if (span <= kColumns && widths[widest] <= kCarColumns) return widths;
        if (widths[widest] == 1) return {};
        ++rows[widest];
    }
}

// What a question asks of the hands: island 1 brings the moves in one at a
// time, the other islands mix them from their first level on.
enum class Moves { DragOnly, Join, Cut, Any };

Moves MovesFor(int theme, int step) {
    if (theme != 1) return Moves::Any;
    if (step < 2) return Moves::DragOnly;
    if (step < 4) return Moves::Join;
    if (step < 6) return Moves::Cut;
    return Moves::Any;
}

Json MakeQuestion(int theme, int step, int question, Rng& rng) {
    const int hi = MaxTotal(theme, step);
    const int lo = std::max(2, hi / 2);
    const int right = rng.Between(lo, hi);

    // The car starts empty in the first two box levels of the first island and
    // in the first question of every level; later it holds up to half the total.
    int car = 0;
    if (question > 1 && !(theme == 1 && step < 2)) car = rng.Between(0, std::min(right / 2, 5));
    const int needed = right - car;

    // A block delivered onto car boxes stands on them: the piles, stacked,
    // must then leave that row free.
    const int maxRows = kRowsAboveCar - (car > 0 ? 1 : 0);
    const Moves moves = MovesFor(theme, step);

    // Piles: more of them and more spare boxes as the levels rise.
    std::vector<int> piles;
    std::vector<int> widths;
    for (int attempt = 0;; ++attempt) {
        if (attempt > 1000) {
            std::cerr << "levelgen: cannot lay out question\n";
            std::exit(1);
        }
        int count = 1;
        int spare = 0;
        switch (moves) {
            case Moves::DragOnly: break;  // one pile of just the missing number
            case Moves::Join: count = needed >= 2 ? 2 : 1; break;
            case Moves::Cut: spare = rng.Between(1, 2); break;
            case Moves::Any: {
                const int maxPiles = std::min(3, 1 + step / 4 + (theme >= 4 ? 1 : 0));
                count = rng.Between(std::max(1, std::min(2, maxPiles)), maxPiles);
                spare = rng.Between(step < 2 ? 0 : 1, std::min(6, 1 + step / 2));
                break;
            }
        }
        const int total = needed + spare;
        if (total < count || total > count * kMaxPileCells) continue;
        piles.assign(count, 1);
        for (int i = count; i < total; ++i) {
            int k = rng.Between(0, count - 1);
            while (piles[k] >= kMaxPileCells) k = (k + 1) % count;
            ++piles[k];
        }
        widths = LayOut(piles, maxRows);
        if (!widths.empty()) break;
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

    int span = static_cast<int>(piles.size()) - 1;
    for (int w : widths) span += w;
    int column = (kColumns - span) / 2;
    Json boxes = Json::array();
    for (std::size_t p = 0; p < piles.size(); ++p) {
        const int n = piles[p];
        const int w = widths[p];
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
