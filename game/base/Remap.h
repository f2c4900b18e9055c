#pragma once
// The game's linear remap: a value from one range onto another, held within the target range.

namespace Rooftop {

// `val` from [from1, to1] onto [from2, to2], clamped to it; a zero-width source range gives from2.
float RemapClamped(float val, float from1, float to1, float from2, float to2);

}  // namespace Rooftop
