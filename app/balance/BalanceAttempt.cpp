/*
 * Plays one level headless from a fresh game and reports how it ended. FreshGame sets up the
 * runtime and starts the game, BuyLoadout brings the upgrades to the wanted steps, then the
 * autopilot and a one-level session run frame by frame until the session records a result.
 * CountLevels uses the same start only to read the catalogue's size.
 */
#include "app/balance/BalanceAttempt.h"

#include <memory>

#include "app/GameMode.h"
#include "app/autoplay/AutoPilot.h"
#include "app/autoplay/AutoplaySession.h"
#include "app/autoplay/UpgradeShopping.h"
#include "common/log/BrimlowLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/GameManager.h"
#include "game/flow/levels/LevelManager.h"
#include "game/scene/GameScene.h"

namespace Rooftop::Balance {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrameLimit = 60 * 300;  // a level that never ends is cut at five minutes

// Buys the loadout on the title screen, the way the buttons do.
void BuyLoadout(Flow::GameManager& game, const AttemptSpec& spec) {
    std::vector<Autoplay::ShopTrack> tracks = Autoplay::ButtonTracks(game);
    if (spec.With == Loadout::Top) {
        // Costs holds one entry per step and steps count from 1, so its size is the last step.
        for (Autoplay::ShopTrack& track : tracks) track.Level = static_cast<int>(track.Costs.size());
    }
    if (spec.With == Loadout::Progression) Autoplay::ShopAfterWins(tracks, spec.EarlierWins);
    // With the Starting loadout the tracks still hold the game's own levels, so nothing is bought.
    for (const Autoplay::ShopTrack& track : tracks) {
        while (game.UpgradeLevel(track.Type) < track.Level) game.PurchaseUpgrade(static_cast<int>(track.Type) + 1);
    }
}

// A headless game on an in-memory store, started at `level`; its parts in `scene`, null Game
// when it did not start.
struct FreshGame {
    // Members are built in declaration order, so the runtime exists before the store is opened,
    // and both before this body runs. The store is set before StartGame so that the game starts on
    // the in-memory records.
    FreshGame(const std::string& contentRoot, const std::string& dataDirectory, unsigned seed, int level)
        : runtime(Settings(contentRoot, dataDirectory, seed)), store(Engine::KeyValueStore::OpenInMemory()) {
        Engine::Application::SetTargetFrameRate(60);
        Brimlow::Utils::BrimlowLog::Initialize();
        Engine::PlayerPrefs::SetStore(store.get());
        runtime.Service<Engine::Renderer>().SetAssemblesHeadlessFrames(false);
        // A null Game is the sign of a failed start that both callers test.
        if (!App::StartGame(Engine::Resources::Registry().contentRoot(), level, false, &scene)) scene.Game = nullptr;
    }
    static Engine::RuntimeSettings Settings(const std::string& contentRoot, const std::string& dataDirectory,
                                            unsigned seed) {
        Engine::RuntimeSettings settings;
        settings.contentRoot = contentRoot;
        settings.seed = seed;
        settings.dataDirectory = dataDirectory;
        return settings;
    }
    Engine::Runtime runtime;
    std::unique_ptr<Engine::KeyValueStore> store;
    Flow::GameScene scene;
};

}  // namespace

int CountLevels(const std::string& contentRoot, const std::string& dataDirectory) {
    FreshGame game(contentRoot, dataDirectory, 1, 0);
    const Flow::LevelManager* levels = game.scene.Levels;
    return game.scene.Game && levels ? levels->LevelCount() : 0;
}

AttemptResult PlayAttempt(const std::string& contentRoot, const std::string& dataDirectory, const AttemptSpec& spec) {
    AttemptResult result;
    FreshGame game(contentRoot, dataDirectory, spec.Seed, spec.Level);
    Engine::Runtime& runtime = game.runtime;
    Flow::GameScene& scene = game.scene;
    if (!scene.Game) return result;
    BuyLoadout(*scene.Game, spec);
    // Read back from the game rather than taken from the spec, so the result carries the steps in
    // force.
    result.DamageStep = scene.Game->UpgradeLevel(Flow::UpgradeType::Damage);
    result.SpeedStep = scene.Game->UpgradeLevel(Flow::UpgradeType::Speed);

    Autoplay::AutoPilot pilot(scene, spec.Seed, StyleOf(spec.Who));
    Autoplay::AutoplaySession session(scene, 1, false);
    if (!pilot.ok()) return result;
    // The first result ends the loop; otherwise it stops on a quit or after 18000 frames, which at
    // 1/60 s each is 300 s of game time.
    for (int frame = 0; frame < kFrameLimit && session.Results().empty() && !runtime.quitting; ++frame) {
        runtime.Step(kFrame);
        session.AfterFrame(runtime.timings().frame, 0.0);
    }
    result.Played = true;
    // Such an attempt returns with Played true and zero seconds, coins and shots.
    if (session.Results().empty()) return result;  // cut: counted as not won
    const Autoplay::LevelResult& level = session.Results().front();
    result.Won = level.Won;
    result.Seconds = static_cast<float>(level.Seconds);
    result.Coins = level.Coins;
    result.Shots = level.Shots;
    result.LostTo = level.LostTo;
    return result;
}

}  // namespace Rooftop::Balance
