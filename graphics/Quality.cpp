/*
 * Turns levels into names and numbers into levels, checking the range before the cast because the
 * cast alone would accept numbers that name no level.
 */
#include "graphics/Quality.h"

namespace Brimlow::GameGraphics {

std::string QualityName(Quality quality) {
    switch (quality) {
        case Quality::Low:
            return "Low";
        case Quality::Medium:
            return "Medium";
        case Quality::High:
            return "High";
        case Quality::Ultra:
            return "Ultra";
    }
    return {};
}

std::optional<Quality> QualityFromNumber(int number) {
    if (number < 0 || number > 3) return std::nullopt;
    return static_cast<Quality>(number);
}

}  // namespace Brimlow::GameGraphics
