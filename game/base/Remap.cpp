#include "game/base/Remap.h"

namespace Rooftop {

float RemapClamped(float val, float from1, float to1, float from2, float to2) {
    if (to1 == from1) return from2;  // a zero-width range has no slope: the lower target
    const float result = (val - from1) / (to1 - from1) * (to2 - from2) + from2;
    if (result < from2) return from2;
    if (result > to2) return to2;
    return result;
}

}  // namespace Rooftop
