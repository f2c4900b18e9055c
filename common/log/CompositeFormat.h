#pragma once
// Composite formatting as the log calls are written: "{index[,alignment][:format]}" items, "{{"
// and "}}" for literal braces ("{0} of {1}", "{0:F2}", "{1,-8}"). A format that does not match its
// arguments (an index out of range, a stray brace, a specifier the value does not take) gives
// no text, so the caller can fall back to the raw format.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "common/log/FormatArg.h"

namespace Brimlow::Utils {

// Widest alignment accepted, in characters (a larger one is a malformed format).
constexpr int kMaxFormatAlignment = 1000;

std::optional<std::string> FormatComposite(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace Brimlow::Utils
