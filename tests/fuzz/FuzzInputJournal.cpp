// Input journals, read from a file as the replay does.
#include "FuzzSupport.h"
#include "engine/input/InputJournal.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::InputReplay::Load(Engine::Fuzz::AsFile(data, size, ".jsonl"));
    return 0;
}
