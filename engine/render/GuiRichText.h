#pragma once
// GuiRichText: the overlay's text, split into runs of one style and laid out
// in lines.
//
// Tags: <b>…</b>, <i>…</i>, <color=#rrggbb>, <color=#rrggbbaa> or
// <color=name> (black, blue, cyan, gray/grey, green, magenta, orange, red,
// white, yellow) …</color>, <size=n>…</size> (pixels). Tags of one kind nest;
// a closing tag without its opening one, an unknown tag or a bad value is
// shown as it stands. Italic is accepted and drawn upright: the engine's
// fonts have no slanted face.
#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace dm {

struct GuiTextRun {
    std::string text;
    Color color;
    int size = 0;
    bool bold = false;
    bool italic = false;
    float width = 0.0f;  // laid out: the measured width of the text

    bool SameStyle(const GuiTextRun& o) const {
        return color == o.color && size == o.size && bold == o.bold && italic == o.italic;
    }
};

struct GuiTextLine {
    std::vector<GuiTextRun> runs;
    float width = 0.0f;
    float height = 0.0f;
};

class GuiRichText {
public:
    // Runs of `text` in the base colour and size; with `rich` false the whole
    // text is one run, tags and all.
    static std::vector<GuiTextRun> Parse(std::string_view text, const Color& color, int size, bool rich);

    // Lines of the runs: a new line at each "\n" and, with `wrap`, wherever
    // the next word would pass `width`. Spaces at the end of a line take no
    // width, and a line begun by wrapping drops its leading spaces. An empty
    // text gives one empty line of the base size.
    static std::vector<GuiTextLine> Layout(const std::vector<GuiTextRun>& runs, int baseSize, float width, bool wrap);

    static float Height(const std::vector<GuiTextLine>& lines);
};

}  // namespace dm
