/*
 * Turns JSON records into the level catalogue and its levels, down to buildings, waves and bots,
 * and reads the level file that each level names. Faults are reported on the field where they are
 * found and parsing goes on, so a returned object is no sign that its record was good. The
 * catalogue gets its levels through the reader, and a level gets its bots the same way.
 */
#include "game/flow/levels/LevelConfig.h"

#include "engine/content/AssetJson.h"
#include "game/base/records/RecordFields.h"
#include "game/base/records/RecordRegistry.h"
#include "game/flow/levels/LevelDocument.h"

namespace Rooftop::Flow {
namespace {

constexpr const char* kBotRecord = "BotConfig";

// The level file named by `name` (content/levels/<name>.json): its own faults are reported under
// its name, and the referring field says the file is unusable.
std::shared_ptr<const LevelDocument> ReadLevelFile(const Engine::JsonField& field, const std::string& name,
                                                   RecordReader& reader) {
    // Checked before the name is joined into a path, so a refused name never leads to a file read.
    if (!IsPlainName(name)) {
        field.Fail("expected the name of a level file in levels/");
        return nullptr;
    }
    const std::string path = reader.contentRoot() + "/levels/" + name + ".json";
    std::shared_ptr<const LevelDocument> document;
    // The callback writes to the local document, which stays null when FromJson yields nothing;
    // that is why the read's result and the pointer are both tested.
    const bool ok = reader.ReadContentFile(
        path, [&](const Engine::JsonField& root) { document = LevelDocument::FromJson(root, path); });
    if (!ok || !document) {
        field.Fail("expected a usable level file levels/" + name + ".json");
        return nullptr;
    }
    return document;
}

}  // namespace

// Counts list entries, not distinct bots: waves of 2 and 3 entries give 5, even if all of them
// name one record.
int LevelConfig::ZombiesOnBuilding(int index) const {
    if (index < 0 || index >= static_cast<int>(Buildings.size())) return 0;
    int count = 0;
    for (const WaveConfig& wave : Buildings[static_cast<std::size_t>(index)].Waves)
        count += static_cast<int>(wave.Bots.size());
    return count;
}

std::shared_ptr<LevelConfig> LevelConfig::FromJson(const Engine::JsonField& fields, RecordReader& reader) {
    fields.ExpectOnly(
        {"LevelTemplate", "RewardAmount", "FriendlyBotConfig", "QueueTime", "ClimbQueueTime", "Buildings"});
    auto level = std::make_shared<LevelConfig>();
    level->LevelTemplate = fields.RequiredString("LevelTemplate");
    level->RewardAmount = NonNegativeInt(fields, "RewardAmount", 0);
    // The cast is unchecked, so the record type named by kBotRecord has to produce BotConfig
    // objects.
    level->FriendlyBotConfig =
        std::static_pointer_cast<Combat::BotConfig>(reader.ReferenceByType(kBotRecord, fields["FriendlyBotConfig"]));
    level->QueueTime = PositiveNumber(fields, "QueueTime", 1.0f);
    level->ClimbQueueTime = PositiveNumber(fields, "ClimbQueueTime", 3.0f);
    Engine::JsonField buildings = fields.RequiredArray("Buildings");
    // The isArray test keeps this message for arrays that are really empty; a field of another
    // kind is not called empty too.
    if (buildings.isArray() && buildings.size() == 0) buildings.Fail("expected at least one building stop");
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        Engine::JsonField b = buildings.At(i);
        b.ExpectOnly({"Waves"});
        LevelBuildingConfig building;
        Engine::JsonField waves = b.RequiredArray("Waves");
        if (waves.isArray() && waves.size() == 0) waves.Fail("expected at least one wave");
        for (std::size_t w = 0; w < waves.size(); ++w) {
            Engine::JsonField waveField = waves.At(w);
            waveField.ExpectOnly({"NextWaveSpawnTime", "Bots"});
            WaveConfig wave;
            wave.NextWaveSpawnTime = PositiveNumber(waveField, "NextWaveSpawnTime", 0.5f);
            Engine::JsonField bots = waveField.RequiredArray("Bots");
            if (bots.isArray() && bots.size() == 0) bots.Fail("expected at least one bot");
            for (std::size_t k = 0; k < bots.size(); ++k) {
                // Pushed without a null test, so a wave keeps one entry for each element of its
                // JSON array.
                wave.Bots.push_back(
                    std::static_pointer_cast<Combat::BotConfig>(reader.ReferenceByType(kBotRecord, bots.At(k))));
            }
            building.Waves.push_back(std::move(wave));
        }
        level->Buildings.push_back(std::move(building));
    }
    // With an empty name no file is tried, and Document stays null.
    if (!level->LevelTemplate.empty()) {
        level->Document = ReadLevelFile(fields["LevelTemplate"], level->LevelTemplate, reader);
    }
    return level;
}

std::shared_ptr<LevelsConfig> LevelsConfig::FromJson(const Engine::JsonField& fields, RecordReader& reader) {
    fields.ExpectOnly({"LevelFinishTime", "TimelineFinishLoopMultiplier", "Levels"});
    auto catalogue = std::make_shared<LevelsConfig>();
    catalogue->LevelFinishTime = PositiveNumber(fields, "LevelFinishTime", 2.0f);
    catalogue->TimelineFinishLoopMultiplier = PositiveNumber(fields, "TimelineFinishLoopMultiplier", 4.0f);
    Engine::JsonField levels = fields.RequiredArray("Levels");
    if (levels.isArray() && levels.size() == 0) levels.Fail("expected at least one level");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Null references are skipped and later levels move up: if the second of three fails, the
        // third takes index 1.
        if (auto level = reader.Reference<LevelConfig>(levels.At(i))) catalogue->Levels.push_back(std::move(level));
    }
    return catalogue;
}

}  // namespace Rooftop::Flow
