#pragma once
// Markup in label text: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=red> (named colours)
// ... </color>, <b> ... </b>, <i> ... </i>, nested. A tag that is not one of these, or a closing
// tag without its opening, stays in the text as written. An unclosed tag lasts to the end.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct StyledChar {
    char32_t codepoint = 0;
    Color color;
    bool bold = false;
    bool italic = false;
};

class RichText {
public:
    // The characters with their styles; with `markup` false every character is literal.
    static std::vector<StyledChar> Parse(const std::u32string& text, Color base, bool bold, bool italic, bool markup);
    // The same into `out` (replaced), with `colors` as the scratch stack of colour tags; both
    // keep their storage from call to call.
    static void Parse(const std::u32string& text, Color base, bool bold, bool italic, bool markup,
                      std::vector<StyledChar>& out, std::vector<Color>& colors);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name; empty when not a colour.
    static std::optional<Color> ParseColor(const std::string& value);
};

}  // namespace Engine
