// The game's record files and level files, read and checked as the game's content check does. The
// first byte picks what the rest is: 0 a record file among the game's own records, 1 the level
// file of a level record. Besides never crashing, every fault must name its file and where in it
// ("<file>: <JSON path>: <what>", or the place a syntax error breaks); one that does not aborts,
// so that libFuzzer keeps it as a finding.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/base/records/RecordRegistry.h"
#include "game/flow/levels/LevelConfig.h"
#include "game/flow/levels/LevelRules.h"
#include "game/flow/records/GameContent.h"
#include "support/TempFolder.h"

namespace {

// A content folder of this process whose one level record reads levels/fuzz.json.
const std::string& ScratchContent() {
    static const Engine::Testing::TempFolder folder("rooftop-fuzz-content");
    static const std::string root = folder.Path().string();
    return root;
}

constexpr const char* kLevelRecord = R"({
  "BotConfig": { "Survivor": { "Type": "Friendly", "HP": 10 },
                 "Walker": { "Type": "Zombie", "HP": 10, "Speed": 2.5, "Damage": 2 } },
  "LevelConfig": { "Fuzz": { "LevelTemplate": "fuzz", "FriendlyBotConfig": "Survivor",
                             "Buildings": [ { "Waves": [ { "Bots": ["Walker", "Walker"] } ] } ] } } })";

// "<file>: <where>: <what>" for one of `files`. A fault of the whole file has no field: a syntax
// error says where it breaks, and a file a record names that cannot be read is named itself (the
// naming field is reported on a line of its own).
// `files` are file names or, ending in '/', the folders of the files allowed.
bool NamesFileAndField(const std::string& line, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        if (line.rfind(file, 0) != 0) continue;
        const std::size_t end = line.find(": ", file.size());
        if (end == std::string::npos || (file.back() != '/' && end != file.size())) continue;
        const std::string rest = line.substr(end + 2);
        return rest.rfind("invalid JSON", 0) == 0 || rest.rfind("expected a readable file", 0) == 0 ||
               rest.find(": ") != std::string::npos;
    }
    return false;
}

void RequireNamed(const Rooftop::Flow::RecordRegistry& registry, const std::vector<std::string>& files) {
    for (const std::string& line : registry.Errors()) {
        if (NamesFileAndField(line, files)) continue;
        std::fprintf(stderr, "a fault that does not name its file and field: %s\n", line.c_str());
        std::abort();
    }
}

void FuzzRecordFile(const std::string& text) {
    Rooftop::Flow::RecordRegistry registry;
    Rooftop::Flow::RegisterGameRecords(registry);
    registry.SetContentRoot(ROOFTOP_CONTENT);  // the level files its level records name
    const std::string label = std::string(ROOFTOP_CONTENT) + "/records/fuzz.json";
    registry.AddDocument(text, label);
    registry.Build();
    // Faults of the level files a mutated record names are reported under those files.
    RequireNamed(registry, {label, std::string(ROOFTOP_CONTENT) + "/levels/"});
}

void FuzzLevelFile(const std::string& text) {
    const std::string file = ScratchContent() + "/levels/fuzz.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    Rooftop::Flow::RecordRegistry registry;
    Rooftop::Flow::RegisterGameRecords(registry);
    registry.SetContentRoot(ScratchContent());
    const std::string label = ScratchContent() + "/records/level.json";
    registry.AddDocument(kLevelRecord, label);
    registry.Build();
    if (auto level = registry.Get<Rooftop::Flow::LevelConfig>("Fuzz")) {
        Rooftop::Flow::CheckLevel(*level, "Fuzz", nullptr, registry);
    }
    RequireNamed(registry, {file, label});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Fuzz::Quiet();
    static Engine::Runtime runtime;
    // The bot records' rig is read from the runtime's content, as the game reads it.
    Engine::Resources::Registry().SetContentRoot(ROOFTOP_CONTENT);
    std::filesystem::create_directories(ScratchContent() + "/levels");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text = Engine::Fuzz::Text(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        FuzzRecordFile(text);
    } else {
        FuzzLevelFile(text);
    }
    return 0;
}
