// WAVE files, read from a file as the audio loader does.
#include "FuzzSupport.h"
#include "engine/audio/WavFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::LoadWav(Engine::Fuzz::AsFile(data, size, ".wav"));
    return 0;
}
