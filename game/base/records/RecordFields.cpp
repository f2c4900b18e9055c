/*
 * Backs the record types' field reading with a file name check and two range checks that report a
 * bad number but still return it.
 */
#include "game/base/records/RecordFields.h"

namespace Rooftop::Flow {

bool IsPlainName(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

float PositiveNumber(const Engine::JsonField& object, const char* key, float fallback) {
    const float value = object.Number(key, fallback);
    // Negated so that NaN, which compares false with everything, is refused too.
    if (!(value > 0.0f)) object[key].Fail("expected a number above 0");
    return value;
}

int NonNegativeInt(const Engine::JsonField& object, const char* key, int fallback) {
    const int value = object.Int(key, fallback);
    if (value < 0) object[key].Fail("expected a whole number of 0 or more");
    return value;
}

}  // namespace Rooftop::Flow
