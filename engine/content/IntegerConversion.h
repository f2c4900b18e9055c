#pragma once
// Turning a number from content (or one computed from it) into an integer. Casting a float or a
// double that is not finite or lies outside the integer's range is undefined behaviour, so every
// such conversion goes through these: exact when the number must be whole, saturating otherwise.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

namespace Engine {

namespace IntegerConversionDetail {
// [lower, upper): the doubles whose truncation fits Int. Both bounds are powers of two, exact in a double.
template <class Int>
constexpr double Upper() {
    double upper = 1.0;
    for (int i = 0; i < std::numeric_limits<Int>::digits; ++i) upper *= 2.0;
    return upper;
}
template <class Int>
constexpr double Lower() {
    return std::is_signed_v<Int> ? -Upper<Int>() : 0.0;
}
}  // namespace IntegerConversionDetail

// `value` as an Int when it is a whole number within Int's range; nothing for a fraction, an
// infinity, NaN or a number too large.
template <class Int>
std::optional<Int> ExactInteger(double value) {
    static_assert(std::is_integral_v<Int>);
    if (!(value >= IntegerConversionDetail::Lower<Int>() && value < IntegerConversionDetail::Upper<Int>()))
        return std::nullopt;
    if (value != std::trunc(value)) return std::nullopt;
    return static_cast<Int>(value);
}

// `value` truncated toward zero and clamped into Int's range; NaN gives 0.
template <class Int>
Int SaturatingInteger(double value) {
    static_assert(std::is_integral_v<Int>);
    if (std::isnan(value)) return 0;
    if (value >= IntegerConversionDetail::Upper<Int>()) return std::numeric_limits<Int>::max();
    if (value <= IntegerConversionDetail::Lower<Int>()) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

// A wider integer clamped into Int's range (a sum of two ints, for one).
template <class Int>
Int SaturatingNarrow(std::int64_t value) {
    static_assert(std::is_integral_v<Int> && sizeof(Int) < sizeof(std::int64_t));
    if (value > static_cast<std::int64_t>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    if (value < static_cast<std::int64_t>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

}  // namespace Engine
