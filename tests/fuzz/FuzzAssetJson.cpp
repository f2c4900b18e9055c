// Clip libraries, animator controllers and timelines from JSON text; the first byte picks the reader.
// A runtime is running, as in the game: controllers look their clip libraries up in its cache.
#include "FuzzSupport.h"
#include "engine/animation/AnimationClipLibrary.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Runtime.h"
#include "engine/timeline/TimelineAsset.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Fuzz::Quiet();
    static Engine::Runtime runtime;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text = Engine::Fuzz::Text(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            Engine::AnimationClipLibrary::Parse(text, "fuzz");
            break;
        case 1:
            Engine::AnimatorController::Parse(text, "fuzz");
            break;
        default:
            Engine::TimelineAsset::Parse(text, "fuzz");
            break;
    }
    return 0;
}
