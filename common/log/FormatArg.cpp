#include "common/log/FormatArg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Object.h"

namespace Brimlow::Utils {
namespace {

constexpr int kDefaultDecimals = 2;  // F, N and P without a precision

// "F2" -> letter 'F', precision 2; a letter alone -> precision -1. False for anything else.
bool ParseSpec(std::string_view spec, char& letter, int& precision) {
    // Three characters at most limits the precision to 99. The letter is not checked here;
    // AppendInteger and AppendFloating reject the ones they do not take.
    if (spec.empty() || spec.size() > 3) return false;
    letter = spec[0];
    precision = -1;
    if (spec.size() == 1) return true;
    precision = 0;
    for (char c : spec.substr(1)) {
        if (c < '0' || c > '9') return false;
        precision = precision * 10 + (c - '0');
    }
    return true;
}

// `format` must take a '*' precision followed by a double, in that order.
std::string Printf(const char* format, int precision, double value) {
    char buffer[512];
    int n = std::snprintf(buffer, sizeof buffer, format, precision, value);
    if (n < 0) return {};
    // snprintf returns the length without the terminator, so a result equal to the buffer size was
    // already cut short and needs the larger string.
    if (static_cast<std::size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<std::size_t>(n));
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format, precision, value);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

// Thousands separators in the integer part of an unsigned decimal text ("1234.5" -> "1,234.5").
std::string Grouped(const std::string& digits) {
    std::size_t end = digits.find('.');
    if (end == std::string::npos) end = digits.size();
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the integer digits left are a multiple of three. For
        // "1234.5", `end` is 4, so it lands at i = 1. The other tests prevent a leading comma and
        // leave decimals ungrouped.
        if (i > 0 && i < end && (end - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Fixed-point text from a sign and the unsigned decimal digits of the value.
std::string Fixed(bool negative, std::string digits, bool grouped) {
    // Grouping comes before the sign, since a '-' would count as a digit: "-123456" would become
    // "-,123,456".
    if (grouped) digits = Grouped(digits);
    return negative ? "-" + digits : digits;
}

std::string ZeroDecimals(int decimals) {
    return decimals > 0 ? "." + std::string(decimals, '0') : "";
}

std::string PadZeros(std::string digits, int precision) {
    // A precision of -1 adds nothing, and the test keeps the insert count positive. "5" with
    // precision 3 becomes "005".
    if (precision > static_cast<int>(digits.size())) digits.insert(0, precision - digits.size(), '0');
    return digits;
}

const char* NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// The fewest significant digits that read back as the same value; fixed-point notation for
// decimal exponents from -4 up to (but excluding) the type's precision (7 or 15 digits).
std::string Shortest(double value, bool single) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    // Negative zero compares equal to 0.0, so its sign has to be read with signbit.
    if (value == 0.0) return std::signbit(value) ? "-0" : "0";
    std::string scientific;
    int digits = 1;
    for (; digits <= 17; ++digits) {
        scientific = Printf("%.*e", digits - 1, value);
        // A float is compared as a float: 0.1f widened to double is not 0.1, yet one digit already
        // reads back as the same float, giving "0.1" rather than a long tail.
        bool same = single ? std::strtof(scientific.c_str(), nullptr) == static_cast<float>(value)
                           : std::strtod(scientific.c_str(), nullptr) == value;
        if (same) break;
    }
    if (digits > 17) digits = 17;
    int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    if (exponent > -5 && exponent < (single ? 7 : 15)) {
        // Decimals are the significant digits left after the integer part. 1234.5 needs 5 digits
        // at exponent 3, so 5 - 1 - 3 = 1 decimal; 1500 needs 2 digits, and the negative result is
        // raised to 0.
        return Printf("%.*f", std::max(0, digits - 1 - exponent), value);
    }
    return Printf("%.*E", digits - 1, value);
}

}  // namespace

FormatArg::FormatArg(const char* text) {
    // Null keeps Kind::Null, which formats as empty text; a string_view cannot be built from a
    // null pointer.
    if (!text) return;
    _kind = Kind::Text;
    _text = text;
}

FormatArg::FormatArg(const Engine::Object* object) {
    // Kind::Object therefore implies a non-null pointer, which AppendFormatted relies on. The name
    // is read at formatting time, so the object must still be alive then.
    if (!object) return;
    _kind = Kind::Object;
    _object = object;
}

std::string FormatArg::ToText() const {
    std::string out;
    // The result can be ignored because every kind accepts an empty specifier.
    AppendFormatted({}, out);
    return out;
}

bool FormatArg::AppendFormatted(std::string_view spec, std::string& out) const {
    char letter = 0;
    int precision = -1;
    bool numeric = _kind == Kind::Signed || _kind == Kind::Unsigned || _kind == Kind::Single || _kind == Kind::Double;
    if (numeric && !spec.empty() && !ParseSpec(spec, letter, precision)) return false;
    switch (_kind) {
        case Kind::Null:
            return true;
        case Kind::Text:
            out += _text;
            return true;
        case Kind::Bool:
            out += _bool ? "True" : "False";
            return true;
        case Kind::Char:
            out += _char;
            return true;
        case Kind::Object:
            out += _object->name();
            return true;
        case Kind::Signed:
        case Kind::Unsigned:
            return AppendInteger(letter, precision, out);
        case Kind::Single:
        case Kind::Double:
            return AppendFloating(letter, precision, out);
    }
    return false;
}

bool FormatArg::AppendInteger(char letter, int precision, std::string& out) const {
    bool negative = _kind == Kind::Signed && _signed < 0;
    // Magnitude without overflow for the most negative value.
    std::uint64_t magnitude = _kind == Kind::Unsigned ? _unsigned
                              : negative              ? 0 - static_cast<std::uint64_t>(_signed)
                                                      : static_cast<std::uint64_t>(_signed);
    std::string digits = std::to_string(magnitude);
    int decimals = precision < 0 ? kDefaultDecimals : precision;
    switch (letter) {
        case 0:
            out += Fixed(negative, digits, false);
            return true;
        case 'D':
        case 'd':
            out += Fixed(negative, PadZeros(digits, precision), false);
            return true;
        case 'F':
        case 'f':
            out += Fixed(negative, digits + ZeroDecimals(decimals), false);
            return true;
        case 'N':
        case 'n':
            out += Fixed(negative, digits + ZeroDecimals(decimals), true);
            return true;
        case 'P':
        case 'p':
            out += Fixed(negative, digits + "00" + ZeroDecimals(decimals), true) + " %";
            return true;
        case 'G':
        case 'g':
            if (precision <= 0 || static_cast<int>(digits.size()) <= precision) {
                out += Fixed(negative, digits, false);
            } else {
                double value = negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
                out += Printf(letter == 'G' ? "%.*G" : "%.*g", precision, value);
            }
            return true;
        case 'X':
        case 'x': {
            std::uint64_t bits = _kind == Kind::Unsigned ? _unsigned : static_cast<std::uint64_t>(_signed);
            if (_width < sizeof bits) bits &= (std::uint64_t{1} << (8 * _width)) - 1;
            char hex[17];
            std::snprintf(hex, sizeof hex, letter == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
            out += PadZeros(hex, precision);
            return true;
        }
        default:
            return false;
    }
}

bool FormatArg::AppendFloating(char letter, int precision, std::string& out) const {
    bool single = _kind == Kind::Single;
    int decimals = precision < 0 ? kDefaultDecimals : precision;
    switch (letter) {
        case 0:
            out += Shortest(_double, single);
            return true;
        case 'F':
        case 'f':
        case 'N':
        case 'n':
        case 'P':
        case 'p': {
            bool percent = letter == 'P' || letter == 'p';
            double value = percent ? _double * 100.0 : _double;
            if (!std::isfinite(value)) {
                out += NonFiniteText(value);
                return true;
            }
            std::string text = Printf("%.*f", decimals, std::fabs(value));
            bool grouped = letter != 'F' && letter != 'f';
            out += Fixed(std::signbit(value), text, grouped) + (percent ? " %" : "");
            return true;
        }
        case 'G':
        case 'g':
            if (precision <= 0 || !std::isfinite(_double)) {
                out += Shortest(_double, single);
            } else {
                out += Printf(letter == 'G' ? "%.*G" : "%.*g", precision, _double);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace Brimlow::Utils
