#include "common/log/CompositeFormat.h"

namespace Brimlow::Utils {
namespace {

// The limit is tested after each digit, so a long run of digits stops before `value` can overflow.
// No digits at all is a failure.
bool ReadNumber(std::string_view text, std::size_t& at, int limit, int& value) {
    std::size_t start = at;
    value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
        if (value > limit) return false;
        ++at;
    }
    return at > start;
}

void SkipSpaces(std::string_view text, std::size_t& at) {
    while (at < text.size() && text[at] == ' ') ++at;
}

// Parses one item after its '{' and appends it; `at` ends after the closing '}'.
bool AppendItem(std::string_view format, std::size_t& at, std::initializer_list<FormatArg> args, std::string& out) {
    int index = 0;
    if (!ReadNumber(format, at, static_cast<int>(args.size()), index) || index >= static_cast<int>(args.size())) {
        return false;
    }
    SkipSpaces(format, at);
    int width = 0;
    bool leftAligned = false;
    if (at < format.size() && format[at] == ',') {
        ++at;
        SkipSpaces(format, at);
        if (at < format.size() && format[at] == '-') {
            leftAligned = true;
            ++at;
        }
        if (!ReadNumber(format, at, kMaxFormatAlignment, width)) return false;
        SkipSpaces(format, at);
    }
    std::string_view spec;
    if (at < format.size() && format[at] == ':') {
        std::size_t end = format.find_first_of("{}", ++at);
        if (end == std::string_view::npos || format[end] == '{') return false;
        spec = format.substr(at, end - at);
        at = end;
    }
    if (at >= format.size() || format[at] != '}') return false;
    ++at;

    std::string text;
    if (!(args.begin() + index)->AppendFormatted(spec, text)) return false;
    std::size_t pad = static_cast<std::size_t>(width) > text.size() ? width - text.size() : 0;
    if (!leftAligned) out.append(pad, ' ');
    out += text;
    if (leftAligned) out.append(pad, ' ');
    return true;
}

}  // namespace

std::optional<std::string> FormatComposite(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t at = 0;
    while (at < format.size()) {
        char c = format[at];
        // A doubled brace is one literal: "{{0}}" yields "{0}" without reading an argument.
        bool doubled = at + 1 < format.size() && format[at + 1] == c;
        if (c == '{' && !doubled) {
            ++at;
            if (!AppendItem(format, at, args, out)) return std::nullopt;
        } else if (c == '}' && !doubled) {
            return std::nullopt;
        } else {
            out += c;
            at += (c == '{' || c == '}') ? 2 : 1;
        }
    }
    return out;
}

}  // namespace Brimlow::Utils
