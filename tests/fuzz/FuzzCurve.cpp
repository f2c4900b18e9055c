// Animation curves from JSON, then evaluated across and beyond their keys.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/curves/AnimationCurve.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // With exceptions switched off, malformed text comes back as a discarded value, so it ends at
    // the next check.
    nlohmann::json node = nlohmann::json::parse(data, data + size, nullptr, false);
    if (node.is_discarded()) return 0;
    auto curve = Engine::AnimationCurve::FromJson(node, "fuzz");
    if (!curve) return 0;
    // A step of 0.25 is exact in binary, so t reaches 2.0 itself.
    for (float t = -2.0f; t <= 2.0f; t += 0.25f) curve->Evaluate(t);
    return 0;
}
