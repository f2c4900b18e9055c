/*
 * Registers the game's record types with a registry, loads a content folder into it and gathers
 * what the scene needs. GameRecords and LoadGameContent both go through RegisterGameRecords first,
 * so the types are known before records are read. Loading then picks levels, upgrades, sounds and
 * gun out of the registry, reads the intro flight and checks each level with it. A fault does not
 * end the load: it joins the registry's error list, and the growth of that list decides the
 * result.
 */
#include "game/flow/records/GameContent.h"

#include "engine/core/Runtime.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/base/records/RecordRegistry.h"
#include "game/base/records/UpgradeConfig.h"
#include "game/combat/bots/BotConfig.h"
#include "game/combat/bots/BotRig.h"
#include "game/combat/gun/GunConfig.h"
#include "game/combat/templates/CombatRecords.h"
#include "game/flow/audio/AudioConfig.h"
#include "game/flow/levels/LevelConfig.h"
#include "game/flow/levels/LevelRules.h"

namespace Rooftop::Flow {
namespace {

constexpr const char* kIntroFlight = "flights/intro.json";

// The three tracks, one per type, in the order Damage, Radius, Speed.
void CollectUpgrades(RecordRegistry& registry, GameContent& content) {
    for (UpgradeType type : {UpgradeType::Damage, UpgradeType::Radius, UpgradeType::Speed}) {
        std::shared_ptr<UpgradeConfig> found;
        for (const auto& track : registry.All<UpgradeConfig>()) {
            // The first track of a type wins; a later duplicate is passed over here without a
            // report.
            if (track->Type == type && !found) found = track;
        }
        if (!found) {
            // Indexed by the enum's value, so the names must stand in the enumerators' numeric
            // order.
            static const char* names[] = {"Damage", "Radius", "Speed"};
            registry.Report(registry.contentRoot() + "/records", UpgradeConfig::RecordType,
                            std::string("expected an upgrade track of Type \"") + names[static_cast<int>(type)] + "\"");
            // Nothing is pushed for a missing type, so later tracks move up: without a Radius
            // track, Speed lands at index 1. Code that indexes by type needs a load that returned
            // true.
            continue;
        }
        content.Upgrades.push_back(found);
    }
}

std::shared_ptr<const Engine::TimelineAsset> LoadIntro(RecordRegistry& registry) {
    const std::string path = registry.contentRoot() + "/" + kIntroFlight;
    std::shared_ptr<const Engine::TimelineAsset> intro;
    RecordReader reader(registry, path, "intro");
    reader.ReadContentFile(path, [&](const Engine::JsonField& root) {
        intro = Engine::TimelineAsset::FromJson(root, Engine::AssetSource::File(path));
    });
    // An intro without a flight track is reported but still returned. A null intro skips this test
    // and is returned as null.
    if (intro && !FlightTrack(*intro))
        registry.Report(path, "outputs", "expected an animation track moving the player rig");
    return intro;
}

}  // namespace

void RegisterGameRecords(RecordRegistry& registry) {
    // LevelsConfig is the last type registered below, so its presence stands for the whole list
    // having run. Keep it last.
    if (registry.HasType(LevelsConfig::RecordType)) return;  // registered already: the bot rig is read once
    // Templates first: records name them (the bot rig's fire vest names a combat effect).
    Combat::RegisterCombatRecords(registry);
    std::vector<std::string> rigFaults;
    Combat::RegisterBotTemplates(&rigFaults);
    registry.Collect(rigFaults);
    Combat::RegisterBotRecords(registry);
    registry.RegisterType<UpgradeConfig>();
    registry.RegisterType<AudioConfig>();
    registry.RegisterType<LevelConfig>();
    registry.RegisterType<LevelsConfig>();
}

RecordRegistry& GameRecords() {
    RecordRegistry& registry = Engine::Service<RecordRegistry>();
    RegisterGameRecords(registry);
    return registry;
}

bool LoadGameContent(RecordRegistry& registry, const std::string& contentRoot, GameContent& content) {
    // Counted before the registration: the templates it builds read content of their own.
    const std::size_t before = registry.Errors().size();
    RegisterGameRecords(registry);
    registry.LoadFolder(contentRoot);
    content.Levels = registry.Get<LevelsConfig>(LevelsConfig::MainId);
    if (!content.Levels) {
        registry.Report(contentRoot + "/records", std::string(LevelsConfig::RecordType) + "." + LevelsConfig::MainId,
                        "expected the level catalogue \"Main\" with at least one level");
    }
    CollectUpgrades(registry, content);
    content.Sounds = registry.All<AudioConfig>();
    const std::vector<std::string> guns = registry.Ids(Combat::GunConfig::RecordType);
    // A missing gun is a fault only where the GunConfig type is registered; otherwise content.Gun
    // is left as it was, without a report.
    if (!guns.empty())
        content.Gun = registry.Get<Combat::GunConfig>(guns.front());
    else if (registry.HasType(Combat::GunConfig::RecordType)) {
        registry.Report(contentRoot + "/records", Combat::GunConfig::RecordType, "expected the player's gun record");
    }
    content.Intro = LoadIntro(registry);
    for (const std::string& id : registry.Ids(LevelConfig::RecordType)) {
        // The intro must be loaded before this loop, and the pointer passed is null when that load
        // gave nothing.
        CheckLevel(*registry.Get<LevelConfig>(id), id, content.Intro.get(), registry);
    }
    // Only errors added during this call count: a registry that came in with 3 errors and leaves
    // with 3 gives true.
    return registry.Errors().size() == before;
}

}  // namespace Rooftop::Flow
