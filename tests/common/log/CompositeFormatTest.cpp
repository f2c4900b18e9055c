/*
 * Checks a formatter that fills items of the form {index,alignment:specifier} from a list of
 * arguments. It returns an optional string: the finished text, or nothing when the format and its
 * arguments don't fit together. That empty result lets a caller fall back to the raw text without
 * handling an exception. Valid formats are compared in one table, malformed ones are listed with
 * the rule each one breaks.
 */
#include "common/log/CompositeFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace Brimlow::Utils {
namespace {

TEST(CompositeFormatTest, FormatsItemsLikeTheLogCallsExpect) {
    struct Case {
        std::string expected;
        std::optional<std::string> actual;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Without a specifier a number takes its shortest exact form, and the switch to an exponent
    // depends on the type: 1E+07 for a float, while the double 100 stays plain and 1e15 becomes
    // 1E+15. D pads the digits after the sign, so -7 becomes -007. X shows a negative int in two's
    // complement, so -1 is FFFFFFFF. P multiplies by 100, and a negative alignment pads on the
    // right.
    const Case cases[] = {
        {"Couldn't get resource Gui/Modal", FormatComposite("Couldn't get resource {0}", {"Gui/Modal"})},
        {"b a b", FormatComposite("{1} {0} {1}", {"a", "b"})},
        {"{0} }", FormatComposite("{{0}} }}", {})},
        {"True False", FormatComposite("{0} {1}", {true, false})},
        {"-42 18446744073709551615", FormatComposite("{0} {1}", {-42, std::numeric_limits<std::uint64_t>::max()})},
        {"0.1 1.5 100 1E+15 1E-05 0.0001",
         FormatComposite("{0} {1} {2} {3} {4} {5}", {0.1, 1.5f, 100.0, 1e15, 1e-5, 1e-4})},
        {"0.1 1.6777216E+07 1E+07", FormatComposite("{0} {1} {2}", {0.1f, 16777216.0f, 1e7f})},
        {"3.14 -0.50 42.00", FormatComposite("{0:F2} {1:F2} {2:F2}", {3.14159, -0.5f, 42})},
        {"3", FormatComposite("{0:F0}", {2.5000001})},
        {"1,234,567.89 -1,000", FormatComposite("{0:N2} {1:N0}", {1234567.891, -1000})},
        {"00042 -007", FormatComposite("{0:D5} {1:D3}", {42, -7})},
        {"FF ff FFFFFFFF 00FF", FormatComposite("{0:X} {1:x} {2:X} {3:X4}", {255, 255, -1, std::uint8_t{255}})},
        {"12.50 % 300 %", FormatComposite("{0:P} {1:P0}", {0.125, 3})},
        {"1.23E+04 12345", FormatComposite("{0:G3} {1:G}", {12345.0, 12345})},
        {"NaN Infinity -Infinity", FormatComposite("{0} {1:F2} {2:N}", {nan, inf, -inf})},
        {"[  ab|ab  ]", FormatComposite("[{0,4}|{0,-4}]", {"ab"})},
        {"[ 3.50]", FormatComposite("[{0,5:F2}]", {3.5})},
        {"text ignores F2: x", FormatComposite("text ignores F2: {0:F2}", {"x"})},
        {"null: []", FormatComposite("null: [{0}]", {nullptr})},
    };
    for (const Case& c : cases) {
        // Ends the test on an empty result, because the next line dereferences the optional.
        ASSERT_TRUE(c.actual.has_value()) << c.expected;
        EXPECT_EQ(*c.actual, c.expected);
    }
}

// C++ converts pointers to bool implicitly, so without this rule a logged pointer would print as
// True or False.
static_assert(!std::is_constructible_v<FormatArg, const int*>, "a plain pointer must not read as a boolean");
static_assert(std::is_constructible_v<FormatArg, char*>, "a mutable C string is still text");

TEST(CompositeFormatTest, AFormatThatDoesNotMatchItsArgumentsGivesNoText) {
    const char* malformed[] = {
        "{1}",       // index out of range
        "{0",        // unclosed
        "0}",        // stray closing brace
        "{a}",       // not an index
        "{}",        // no index
        "{0:Q}",     // specifier a number does not take
        "{0:F123}",  // precision over 99
        "{0,x}",     // alignment not a number
        "{0,5000}",  // alignment too wide
        "{0:F{2}}",  // brace inside a specifier
    };
    // The single argument 1.5 makes index 0 valid and index 1 already too high.
    for (const char* format : malformed) EXPECT_FALSE(FormatComposite(format, {1.5}).has_value()) << format;
    // The table above accepts D for 42, so here the type of the argument decides and not the
    // specifier.
    EXPECT_FALSE(FormatComposite("{0:D}", {1.5}).has_value()) << "D takes integers only";
    EXPECT_FALSE(FormatComposite("{0:X}", {1.5}).has_value()) << "X takes integers only";
}

using CompositeFormatObjectTest = Engine::Testing::EngineTest;

TEST_F(CompositeFormatObjectTest, SceneObjectsReadAsTheirNames) {
    Engine::GameObject* go = Engine::GameObject::Create("Crate 3");
    // A typed null object gives empty text between the brackets, and a transform reads as the name
    // of its GameObject.
    const Engine::Object* none = nullptr;
    EXPECT_EQ(FormatComposite("{0} / {1} / [{2}]", {go, go->transform(), none}), "Crate 3 / Crate 3 / []");
}

}  // namespace
}  // namespace Brimlow::Utils
