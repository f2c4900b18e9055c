#pragma once
// One argument of a composite format call, converted to text the way the C# formatting the game's
// log lines were written for does it: numbers take standard specifiers (F, N, D, X, P, G with an
// optional precision 0..99), texts, booleans, characters and scene objects ignore them.
// A FormatArg views its text argument: it is meant to live for the one call it is made for.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {
class Object;
}

namespace Brimlow::Utils {

class FormatArg {
public:
    FormatArg(std::nullptr_t) {}
    FormatArg(const char* text);
    FormatArg(std::string_view text) : _kind(Kind::Text), _text(text) {}
    FormatArg(const std::string& text) : _kind(Kind::Text), _text(text) {}
    FormatArg(bool value) : _kind(Kind::Bool), _bool(value) {}
    FormatArg(char value) : _kind(Kind::Char), _char(value) {}
    FormatArg(float value) : _kind(Kind::Single), _double(value) {}
    FormatArg(double value) : _kind(Kind::Double), _double(value) {}
    FormatArg(long double value) : _kind(Kind::Double), _double(static_cast<double>(value)) {}
    // Integers keep their width so that hexadecimal text of a negative value is its two's complement.
    template <class T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>, int> = 0>
    FormatArg(T value) : _width(sizeof(T)) {
        if constexpr (std::is_signed_v<T>) {
            _kind = Kind::Signed;
            _signed = value;
        } else {
            _kind = Kind::Unsigned;
            _unsigned = value;
        }
    }
    // A scene object reads as its name; a null one as nothing.
    FormatArg(const Engine::Object* object);
    template <class T, std::enable_if_t<std::is_base_of_v<Engine::Object, T>, int> = 0>
    FormatArg(const T* object) : FormatArg(static_cast<const Engine::Object*>(object)) {}
    // Any other pointer would silently read as a boolean.
    template <class T, std::enable_if_t<!std::is_base_of_v<Engine::Object, T>, int> = 0>
    FormatArg(const T* pointer) = delete;

    bool IsNull() const { return _kind == Kind::Null; }
    // The value's plain text form ("" for null, "True"/"False", shortest round-trip decimals).
    std::string ToText() const;
    // Appends the value formatted with `spec` (empty: plain text). False, appending nothing, when
    // the specifier is not one this value takes.
    bool AppendFormatted(std::string_view spec, std::string& out) const;

private:
    enum class Kind { Null, Text, Bool, Char, Signed, Unsigned, Single, Double, Object };
    bool AppendInteger(char letter, int precision, std::string& out) const;
    bool AppendFloating(char letter, int precision, std::string& out) const;

    Kind _kind = Kind::Null;
    std::size_t _width = 0;  // bytes of an integer argument
    std::string_view _text;
    const Engine::Object* _object = nullptr;
    bool _bool = false;
    char _char = 0;
    std::int64_t _signed = 0;
    std::uint64_t _unsigned = 0;
    double _double = 0.0;
};

}  // namespace Brimlow::Utils
