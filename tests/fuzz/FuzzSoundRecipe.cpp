// Sound recipes: parsed, and rendered when short enough to keep the fuzzer fast.
#include "FuzzSupport.h"
#include "engine/audio/SynthRecipeParser.h"
#include "engine/audio/Synthesizer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto recipe = Engine::ParseSynthRecipe(Engine::Fuzz::Text(data, size), "fuzz.json");
    if (!recipe) return 0;
    double samples = 0.0;
    for (const Engine::SynthPart& part : recipe->parts) samples += part.duration * part.repeat * recipe->sampleRate;
    if (samples < 2e6) Engine::Synthesize(*recipe);
    return 0;
}
