#pragma once
// The four graphics quality levels. Their names are also the names of the engine's quality
// configurations and the keys of the per-level graphics settings.

#include <cstdint>
#include <optional>
#include <string>

namespace Brimlow::GameGraphics {

enum class Quality : std::int32_t { Low = 0, Medium = 1, High = 2, Ultra = 3 };

// "Low".."Ultra"; empty for a value outside the enumeration (a corrupt stored number).
std::string QualityName(Quality quality);
// The level of a stored or typed number; nothing outside 0..3.
std::optional<Quality> QualityFromNumber(int number);

}  // namespace Brimlow::GameGraphics
