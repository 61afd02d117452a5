/*
 * Turns marked-up text into runs of one style and breaks those runs into measured lines. Parse
 * comes first and gives runs with no widths yet. Layout cuts them into words, spaces and line
 * breaks, then fills lines greedily with widths taken from Font. Both walk the text as UTF-8 and
 * step over malformed bytes one at a time instead of failing. No state is kept between calls here,
 * so a caller that wants to reuse a layout has to store it.
 */
#include "engine/render/GuiRichText.h"

#include "engine/render/Font.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace dm {

namespace {

// Length in bytes of the UTF-8 sequence that starts at s[i] (1 for a stray byte).
std::size_t CodePointLength(std::string_view s, std::size_t i) {
    // The high bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes; a lone
    // continuation byte such as 0x80 matches no pattern and counts as one.
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text counts as a single byte, so callers can take n
    // bytes without running past the end, and their loops still advance.
    if (i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// Expects n from CodePointLength, which has checked that the bytes exist. The bytes E4 B8 AD give
// 0x4000 | 0xE00 | 0x2D = 0x4E2D. A stray byte comes back as its own value.
char32_t DecodeAt(std::string_view s, std::size_t i, std::size_t n) {
    const auto b = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k])); };
    switch (n) {
        case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        case 4: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        default: return b(0);
    }
}

// Scripts written without spaces: a line may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes out only on success. Hex digits may be in either case, but names must match exactly:
// "Red" is refused, and its tag then shows as text.
bool ParseColor(std::string_view v, Color& out) {
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        // An even length also keeps v[i + 1] inside the view in the loop below.
        if (v.size() != 6 && v.size() != 8) return false;
        // Alpha starts at 1, so six digits give an opaque colour: #ff8000 becomes 1, 128 / 255, 0,
        // 1.
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); i += 2) {
            const int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
            if (hi < 0 || lo < 0) return false;
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0, 1}},       {"blue", {0, 0, 1, 1}},    {"cyan", {0, 1, 1, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"green", {0, 0.5f, 0, 1}},
        {"magenta", {1, 0, 1, 1}},     {"orange", {1, 0.65f, 0, 1}}, {"red", {1, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
    };
    for (const Named& n : kNames)
        if (n.name == v) {
            out = n.color;
            return true;
        }
    return false;
}

// The smallest piece the line breaker places. It belongs to one run, whose index supplies the
// style, so "wo<b>rd</b>" makes two atoms, the second with breakBefore off so that both wrap as
// one word.
struct Atom {
    enum Kind { Word, Space, Newline } kind = Word;
    std::size_t run = 0;
    std::string text;
    bool breakBefore = true;  // a line may end before this atom
    // Such an atom holds a single character and is not joined to its neighbours.
    bool cjk = false;
};

float Width(std::string_view text, int size) { return static_cast<float>(Font::Measure(text, size).x); }
float LineHeightOf(int size) { return static_cast<float>(Font::LineHeight(size)); }

}  // namespace

std::vector<GuiTextRun> GuiRichText::Parse(std::string_view text, const Color& color, int size, bool rich) {
    std::vector<GuiTextRun> runs;
    if (!rich) {
        if (!text.empty()) runs.push_back({std::string(text), color, size});
        return runs;
    }
    // The base style sits at the bottom of both stacks. A closing tag needs at least two entries,
    // so back() stays valid.
    std::vector<Color> colors{color};
    std::vector<int> sizes{size};
    int bold = 0, italic = 0;
    std::string pending;
    // Stamps the collected text with the style in force, so it has to run before a tag changes
    // that style. Neighbours of equal style merge: "a<b></b>b" ends as the one run "ab".
    auto flush = [&] {
        if (pending.empty()) return;
        GuiTextRun r{std::move(pending), colors.back(), sizes.back(), bold > 0, italic > 0};
        // A moved-from string has unspecified contents, so it is emptied before more text is
        // added.
        pending.clear();
        if (!runs.empty() && runs.back().SameStyle(r)) runs.back().text += r.text;
        else runs.push_back(std::move(r));
    };
    // Applies the tag between '<' and '>'; false: not a tag we know, show it.
    auto apply = [&](std::string_view tag) {
        if (tag == "b" || tag == "i") {
            flush();
            ++(tag == "b" ? bold : italic);
            return true;
        }
        if (tag == "/b" || tag == "/i") {
            int& depth = tag == "/b" ? bold : italic;
            if (depth == 0) return false;
            flush();
            --depth;
            return true;
        }
        if (tag == "/color" || tag == "/size") {
            const bool isColor = tag == "/color";
            if ((isColor ? colors.size() : sizes.size()) < 2) return false;
            flush();
            if (isColor) colors.pop_back();
            else sizes.pop_back();
            return true;
        }
        if (tag.starts_with("color=")) {
            Color c;
            // Refusing before flush leaves the collected text and the stacks untouched, and the
            // tag's characters simply join the text.
            if (!ParseColor(tag.substr(6), c)) return false;
            flush();
            colors.push_back(c);
            return true;
        }
        if (tag.starts_with("size=")) {
            const std::string_view v = tag.substr(5);
            int n = 0;
            // The number must fill the whole value, so "12px", an empty value and one too large
            // for int are refused. A positive number outside the font's limits is clamped instead.
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || end != v.data() + v.size() || n <= 0) return false;
            flush();
            sizes.push_back(std::clamp(n, Font::kMinPixelSize, Font::kMaxPixelSize));
            return true;
        }
        return false;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            const std::size_t nextOpen = text.find('<', i + 1);
            // A '<' met before the closing '>' means the first one was plain text: in "a < b
            // <i>c</i>" the first is shown and scanning resumes right after it. With no further
            // '<', nextOpen is npos, which is larger than any position.
            if (close != std::string_view::npos && close < nextOpen && apply(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // Copying byte by byte keeps UTF-8 intact, since '<' and '>' do not occur inside a
        // multi-byte sequence.
        pending += text[i++];
    }
    flush();
    return runs;
}

std::vector<GuiTextLine> GuiRichText::Layout(const std::vector<GuiTextRun>& runs, int baseSize, float width, bool wrap) {
    // Cut the runs into words, spaces and line breaks.
    std::vector<Atom> atoms;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string_view s = runs[r].text;
        std::size_t i = 0;
        while (i < s.size()) {
            const std::size_t n = CodePointLength(s, i);
            const char32_t c = DecodeAt(s, i, n);
            const Atom::Kind kind = c == '\n' ? Atom::Newline : (c == ' ' || c == '\t') ? Atom::Space : Atom::Word;
            const bool cjk = kind == Atom::Word && BreaksAnywhere(c);
            Atom* last = atoms.empty() ? nullptr : &atoms.back();
            // Atoms grow only within one run, so that each has one style to be measured in.
            // Newlines do not merge: "\n\n" stays two atoms and leaves an empty line.
            const bool extend = last && last->run == r && kind != Atom::Newline && last->kind == kind && !cjk && !last->cjk;
            if (extend) {
                last->text.append(s.substr(i, n));
            } else {
                Atom a{kind, r, std::string(s.substr(i, n)), true, cjk};
                // A word that goes on in the next run (a tag in mid-word) does not break there.
                if (kind == Atom::Word && last && last->kind == Atom::Word && !cjk && !last->cjk) a.breakBefore = false;
                atoms.push_back(std::move(a));
            }
            i += n;
        }
    }

    // Starting with one line keeps lines.back() valid throughout and gives an empty text its
    // single line.
    std::vector<GuiTextLine> lines(1);
    float trailing = 0.0f;  // width of the spaces that end the current line
    bool wrapped = false;   // the current line was begun by wrapping
    // Closes the current line and opens the next. After a "\n" the trailing spaces stay in the
    // runs but not in the line's width; after a wrap they leave the runs too.
    auto finish = [&](bool byWrap) {
        GuiTextLine& line = lines.back();
        line.width -= trailing;
        // The spaces that end a wrapped line are not drawn.
        if (byWrap) {
            while (!line.runs.empty()) {
                GuiTextRun& r = line.runs.back();
                const std::size_t keep = r.text.find_last_not_of(" \t");
                // The spaces may spread over several styles, so a run of nothing else is dropped
                // and trimming goes on in the run before it.
                if (keep == std::string::npos) {
                    line.runs.pop_back();
                    continue;
                }
                if (keep + 1 < r.text.size()) {
                    r.width -= Width(std::string_view(r.text).substr(keep + 1), r.size);
                    r.text.resize(keep + 1);
                }
                break;
            }
        }
        // Height is still 0 when nothing was appended, as for a blank line.
        if (line.height == 0.0f) line.height = LineHeightOf(baseSize);
        trailing = 0.0f;
        wrapped = byWrap;
        // This may move the lines in memory, so the reference taken above must not be used after
        // it.
        lines.emplace_back();
    };
    // Adds text to the current line, joining the last run when the style matches. The tallest run
    // sets the line's height.
    auto append = [&](std::size_t run, std::string_view text, float w) {
        GuiTextLine& line = lines.back();
        if (!line.runs.empty() && line.runs.back().SameStyle(runs[run])) {
            line.runs.back().text.append(text);
        } else {
            GuiTextRun r = runs[run];
            r.text = std::string(text);
            r.width = 0.0f;
            line.runs.push_back(std::move(r));
        }
        line.runs.back().width += w;
        line.width += w;
        line.height = std::max(line.height, LineHeightOf(runs[run].size));
    };

    for (std::size_t a = 0; a < atoms.size();) {
        const Atom& atom = atoms[a];
        if (atom.kind == Atom::Newline) {
            finish(false);
            ++a;
            continue;
        }
        if (atom.kind == Atom::Space) {
            // Leading spaces are dropped only after a wrap; an indent at the start of the text or
            // after a "\n" is kept. Spaces do not cause a wrap themselves.
            if (!(wrapped && lines.back().runs.empty())) {
                const float w = Width(atom.text, runs[atom.run].size);
                append(atom.run, atom.text, w);
                trailing += w;
            }
            ++a;
            continue;
        }
        // A word: this atom and the atoms that continue it.
        std::size_t end = a + 1;
        while (end < atoms.size() && atoms[end].kind == Atom::Word && !atoms[end].breakBefore) ++end;
        std::vector<float> widths;
        float total = 0.0f;
        for (std::size_t k = a; k < end; ++k) {
            widths.push_back(Width(atoms[k].text, runs[atoms[k].run].size));
            total += widths.back();
        }
        // The line's width still includes the spaces before the word. With a width of 100, text of
        // 60, a space of 10 and a word of 35 make 105, so the word wraps and the closed line
        // measures 60.
        if (wrap && !lines.back().runs.empty() && lines.back().width + total > width) finish(true);
        if (wrap && total > width) {
            // Longer than the whole width: break it between characters.
            for (std::size_t k = a; k < end; ++k) {
                const std::string_view s = atoms[k].text;
                const int size = runs[atoms[k].run].size;
                for (std::size_t i = 0; i < s.size();) {
                    const std::size_t n = CodePointLength(s, i);
                    const float w = Width(s.substr(i, n), size);
                    // An empty line accepts a character of any width, so a width narrower than one
                    // character still gives a character a line and not a run of empty lines.
                    if (!lines.back().runs.empty() && lines.back().width + w > width) finish(true);
                    append(atoms[k].run, s.substr(i, n), w);
                    i += n;
                }
            }
        } else {
            for (std::size_t k = a; k < end; ++k) append(atoms[k].run, atoms[k].text, widths[k - a]);
        }
        // Spaces before a placed word are now inside the line and count towards its width.
        trailing = 0.0f;
        a = end;
    }
    // The last line.
    GuiTextLine& last = lines.back();
    // Does what finish does for a "\n", but without opening another line.
    last.width -= trailing;
    if (last.height == 0.0f) last.height = LineHeightOf(baseSize);
    return lines;
}

float GuiRichText::Height(const std::vector<GuiTextLine>& lines) {
    float h = 0.0f;
    for (const GuiTextLine& l : lines) h += l.height;
    return h;
}

}  // namespace dm
