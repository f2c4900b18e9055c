/*
 * Turns marked-up text into a flat list of characters that each carry their colour, bold and
 * italic state. Parse walks the text once, keeps a stack of colours and two depth counters, and
 * asks ReadTag for a tag at each '<' when markup is on. Colour values go through ParseColor, which
 * accepts hex digits or a name from the table. Text that does not form a usable tag is copied out
 * unchanged.
 */
#include "engine/ui/text/RichText.h"

#include <cctype>
#include <cstring>

#include "engine/ui/text/Utf8.h"

namespace Engine {
namespace {

struct NamedColor {
    const char* name;
    std::uint32_t rgba;
};
// Values are packed as 0xRRGGBBAA. Names must be lower case here, because ParseColor lowers its
// input before comparing.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
};

Color FromRgba(std::uint32_t v) {
    return {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f};
}

// A tag read at some '<': its name ("color", "/b"...), its value after '=', and the index after '>'.
struct Tag {
    std::string name;
    std::string value;
    std::size_t end = 0;
};

std::optional<Tag> ReadTag(const std::u32string& text, std::size_t at) {
    std::size_t close = text.find(U'>', at);
    // "<>" and a '<' with no '>' after it are not tags. The search stops at the first '>', so in
    // "a <x <b>" the first '<' yields the body "x <b", which Parse rejects; it then tries the
    // second '<' afresh.
    if (close == std::u32string::npos || close == at + 1) return std::nullopt;
    std::string body = Utf8::Encode(text.substr(at + 1, close - at - 1));
    Tag tag;
    tag.end = close + 1;
    std::size_t eq = body.find('=');
    tag.name = body.substr(0, eq);
    if (eq != std::string::npos) tag.value = body.substr(eq + 1);
    for (char& c : tag.name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Matching quotes around the value are dropped, so "red" in either kind of quote equals red.
    // The size test keeps a lone quote from counting as both ends.
    if (tag.value.size() >= 2 && (tag.value.front() == '"' || tag.value.front() == '\'') &&
        tag.value.back() == tag.value.front()) {
        tag.value = tag.value.substr(1, tag.value.size() - 2);
    }
    return tag;
}

}  // namespace

std::optional<Color> RichText::ParseColor(const std::string& value) {
    if (!value.empty() && value[0] == '#') {
        std::string hex = value.substr(1);
        for (char c : hex) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        }
        // Short forms are widened step by step: "f80" becomes "ff8800", then "ff8800ff" with full
        // alpha.
        if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
        if (hex.size() == 6) hex += "ff";
        if (hex.size() != 8) return std::nullopt;
        // Exactly eight checked hex digits are left, so stoul cannot throw and the value fits 32
        // bits.
        return FromRgba(static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16)));
    }
    std::string lower = value;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const NamedColor& n : kNamedColors) {
        if (lower == n.name) return FromRgba(n.rgba);
    }
    return std::nullopt;
}

std::vector<StyledChar> RichText::Parse(const std::u32string& text, Color base, bool bold, bool italic, bool markup) {
    std::vector<StyledChar> out;
    std::vector<Color> colors;
    Parse(text, base, bold, italic, markup, out, colors);
    return out;
}

void RichText::Parse(const std::u32string& text, Color base, bool bold, bool italic, bool markup,
                     std::vector<StyledChar>& out, std::vector<Color>& colors) {
    out.clear();
    out.reserve(text.size());
    colors.clear();
    // The base colour stays at the bottom of the stack: a closing tag pops only while more than
    // one entry is left, so colors.back() is valid throughout.
    colors.push_back(base);
    int boldDepth = 0, italicDepth = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (markup && text[i] == U'<') {
            if (std::optional<Tag> tag = ReadTag(text, i)) {
                bool known = true;
                if (tag->name == "color" && !tag->value.empty()) {
                    std::optional<Color> c = ParseColor(tag->value);
                    if (c) {
                        // Tag alpha is scaled by the base alpha, so a faded label fades its
                        // coloured parts too: 0.5 in the tag and 0.5 in the base give 0.25.
                        c->a *= base.a;
                        colors.push_back(*c);
                    }
                    known = c.has_value();
                } else if (tag->name == "/color" && colors.size() > 1 && tag->value.empty()) {
                    colors.pop_back();
                } else if (tag->name == "b" && tag->value.empty()) {
                    // A depth rather than a flag, so in "<b><b>x</b>y</b>" the y is still bold.
                    ++boldDepth;
                } else if (tag->name == "/b" && boldDepth > 0) {
                    --boldDepth;
                } else if (tag->name == "i" && tag->value.empty()) {
                    ++italicDepth;
                } else if (tag->name == "/i" && italicDepth > 0) {
                    --italicDepth;
                } else {
                    known = false;
                }
                if (known) {
                    i = tag->end;
                    continue;
                }
            }
        }
        // A rejected tag gives up only its '<' here; the rest is scanned as ordinary text. Bold or
        // italic passed in by the caller cannot be switched off by a closing tag.
        out.push_back({text[i], colors.back(), bold || boldDepth > 0, italic || italicDepth > 0});
        ++i;
    }
}

}  // namespace Engine
