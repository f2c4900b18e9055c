// The bot population of a level on real navigation: releases building by building, the queue of
// zombies served on ground and climb points at their own periods, the progress, the win delay,
// a survivor's death losing the level (even during the win delay), and the reset after a loss.

#include <gtest/gtest.h>

#include "engine/services/PlatformServices.h"

#include "game/bots/LevelFixture.h"

namespace Rooftop::Combat::Testing {
namespace {

using Engine::Vector3;
using Flow::PointType;

// Counts the no-payload win signal.
struct WinSignalLog {
    // Registers this object's address with the event bus, so a log has to stay where it was built
    // and be made before the signal it should catch.
    WinSignalLog() {
        Flow::EventManager::StartListening(Flow::BotManager::On_Last_Bot_Start_Dying_Event, this, &WinSignalLog::On);
    }
    // Takes the same event, object and method as the constructor, so no listener is left pointing
    // at a destroyed log when the test ends.
    ~WinSignalLog() {
        Flow::EventManager::StopListening(Flow::BotManager::On_Last_Bot_Start_Dying_Event, this, &WinSignalLog::On);
    }
    void On() { frames.push_back(Engine::Time::frameCount()); }
    std::vector<std::int64_t> frames;
};

// Points are given in level coordinates, so each is offset from `centre`: a building at x = 60 has
// its enemy points at x = 55, 65 and 55. The one wave holds three zombies for three enemy points,
// so a release places them all and queues none. The zombies share one config object.
BuildingSpec ThreeZombieBuilding(Vector3 centre, const std::shared_ptr<BotConfig>& zombie) {
    return {centre,
            {12, 4, 12},
            {{PointType::Friendly, centre},
             {PointType::Enemy, centre + Vector3(-5, 0, -5)},
             {PointType::Enemy, centre + Vector3(5, 0, -5)},
             {PointType::Enemy, centre + Vector3(-5, 0, 5)}},
            {{zombie, zombie, zombie}}};
}

class BotManagerTest : public LevelTest {};

// Follows a two-building level from the first release to the win. The second building's zombies
// wait for the timeline's marker, and only the last zombie of the last building starts the win
// delay.
TEST_F(BotManagerTest, TwoBuildingsOfThreeZombiesAreReleasedClearedAndWonOnce) {
    auto zombie = Zombie(5);
    BuildLevel({ThreeZombieBuilding({0, 0, 0}, zombie), ThreeZombieBuilding({60, 0, 0}, zombie)});
    WinSignalLog wins;
    manager->SpawnBots(*config, *level);
    EXPECT_EQ(Placed(BotType::Friendly).size(), 2u) << "the survivors of every building";
    EXPECT_EQ(Placed(BotType::Zombie).size(), 3u) << "the first building's zombies only";
    Frames(2);
    // A copy taken while all three are alive, so the indices below keep naming the same bots as
    // they are killed one by one.
    std::vector<BotController*> first = Placed(BotType::Zombie);
    Kill(*first[0]);
    Kill(*first[1]);
    EXPECT_FALSE(timeline->IsPlaying());
    Kill(*first[2]);
    EXPECT_TRUE(timeline->IsPlaying()) << "the third zombie starting to die completes the building";
    EXPECT_TRUE(Placed(BotType::Friendly)[0]->IsWinEmote);
    // Only the survivor of the completed building celebrates; the one at x = 60 still has its
    // zombies to come.
    EXPECT_FALSE(Placed(BotType::Friendly)[1]->IsWinEmote);
    EXPECT_FALSE(manager->IsCleared());

    timeline->SetStartLevel();  // the flight goes on; watch the next stop afresh
    ASSERT_FALSE(timeline->IsPlaying());
    // Raises by hand the marker that the flight would reach at the second building, which releases
    // that building's zombies within this call.
    Flow::EventManager::TriggerEvent(Flow::TimelineManager::Timeline_Marker_Complete_Event,
                                     Flow::SignalType::SpawnZombies);
    std::vector<BotController*> second;
    // The first building's zombies are still listed while they die, so those have to be sifted out
    // to find the three new ones.
    for (BotController* bot : Placed(BotType::Zombie)) {
        if (!bot->IsDying()) second.push_back(bot);
    }
    ASSERT_EQ(second.size(), 3u);
    for (BotController* bot : second) EXPECT_GT(bot->transform()->position().x, 40.0f) << "on the second building";
    Frames(2);
    for (BotController* bot : second) Kill(*bot);
    EXPECT_TRUE(timeline->IsPlaying());
    EXPECT_TRUE(manager->IsCleared());
    // Taken before any further frame runs, so the difference below measures the win delay alone.
    const std::int64_t cleared = Engine::Time::frameCount();
    // Twice the length of the win delay, so a second signal would have time to arrive and break
    // the count of one.
    Frames(64);
    ASSERT_EQ(wins.frames.size(), 1u);
    // WinTime 0.5 s counts down over 32 frames; the frame on which it reaches 0 signals.
    EXPECT_EQ(wins.frames[0] - cleared, 32);
    EXPECT_TRUE(timeline->IsComplete());
}

// One ground point and one climb point for five zombies: two are placed inside SpawnBots and three
// are queued. The two kinds of point look at the queue on timers of their own, yet both take from
// its front, which the order of hit points shows.
TEST_F(BotManagerTest, TheQueueIsServedInOrderOnGroundPointsEveryQueueTimeAndClimbPointsEveryClimbQueueTime) {
    std::vector<std::shared_ptr<BotConfig>> wave;
    for (int i = 0; i < 5; ++i) wave.push_back(Zombie(10 + i));  // told apart by their hit points
    BuildLevel(
        {{{0, 6, 0},
          {12, 6, 12},
          {{PointType::Friendly, {0, 6, 0}}, {PointType::Enemy, {-4, 6, 4}}, {PointType::Enemy_Climb, {6.5f, 0, -3}}},
          {wave}}});
    // Listens before SpawnBots, because the first two placements are raised during that call and
    // belong to the expected order.
    BotEventLog spawns(Flow::BotManager::Bot_Spawn_Event);
    manager->SpawnBots(*config, *level);
    ASSERT_EQ(Placed(BotType::Zombie).size(), 2u);
    EXPECT_EQ(manager->QueuedZombies(), 3u);
    Frames(64 * 12);
    EXPECT_EQ(manager->QueuedZombies(), 0u);
    std::vector<int> order;
    std::vector<std::int64_t> groundFrames, climbFrames;
    for (const auto& e : spawns.events) {
        if (e.bot->Type() != BotType::Zombie) continue;
        order.push_back(e.bot->BotConfig->HP);
        // Placements made by SpawnBots itself come before the first frame and follow no timer, so
        // they count for the order but not for the periods.
        if (e.frame == 0) continue;
        (e.at.y < 3.0f ? climbFrames : groundFrames).push_back(e.frame);  // the climb point is at the foot of the wall
    }
    EXPECT_EQ(order, (std::vector<int>{10, 11, 12, 13, 14})) << "first in, first out";
    ASSERT_FALSE(groundFrames.empty());
    ASSERT_FALSE(climbFrames.empty());
    // A check every period: the timer counts the period down, then the next frame looks.
    for (std::int64_t f : groundFrames) EXPECT_EQ((f - 1) % 33, 0) << "ground placement at frame " << f;
    for (std::int64_t f : climbFrames) EXPECT_EQ((f - 1) % 65, 0) << "climb placement at frame " << f;
}

// The first wave fits; a middle wave's zombie is queued: it must still be served (the queue
// check is switched on by any entry queued), or the last wave would wait for it for ever.
TEST_F(BotManagerTest, AFollowUpWaveComesTheFrameAfterThePreviousIsPlacedAndWaitsWhileZombiesAreQueued) {
    // Two enemy points and waves of two, one and one: the first wave takes both points, so the
    // second wave's zombie has to queue until a point is free again.
    auto zombie = Zombie(10);
    BuildLevel({{{0, 0, 0},
                 {30, 4, 30},
                 {{PointType::Friendly, {0, 0, 0}}, {PointType::Enemy, {-8, 0, 0}}, {PointType::Enemy, {8, 0, 0}}},
                 {{zombie, zombie}, {zombie}, {zombie}}}});
    manager->SpawnBots(*config, *level);
    EXPECT_EQ(manager->QueuedZombies(), 0u) << "the first wave fits";
    Frames(1);
    EXPECT_EQ(manager->QueuedZombies(), 1u) << "the second wave is released the next frame and finds no free point";
    int frames = 0;
    // The limit of 640 frames, ten seconds, ends the loop if the queue is never served; the
    // assertion after it then tells that case from an emptied queue.
    while (manager->QueuedZombies() > 0 && frames < 64 * 10) {
        Frames(1);
        ++frames;
        // Checked on each frame, because a third wave released too early would raise the queue to
        // 2 perhaps for a short time only.
        ASSERT_LE(manager->QueuedZombies(), 1u) << "the third wave waits while the second's zombie is queued";
    }
    ASSERT_EQ(manager->QueuedZombies(), 0u);
    Frames(64 * 3);
    EXPECT_EQ(Placed(BotType::Zombie).size(), 4u) << "the third wave follows once the queue is empty";
}

// The share is taken over the zombies of the whole level, including the building not yet released:
// 3 down of 6 gives 0.5, where a share of the released ones would give 1.
TEST_F(BotManagerTest, TheProgressReadsHalfWhenHalfTheLevelsZombiesAreDown) {
    auto zombie = Zombie(5);
    BuildLevel({ThreeZombieBuilding({0, 0, 0}, zombie), ThreeZombieBuilding({60, 0, 0}, zombie)});
    manager->SpawnBots(*config, *level);
    EXPECT_EQ(manager->Progress(), 0.0f);
    Frames(2);
    KillAll(BotType::Zombie);
    EXPECT_FLOAT_EQ(manager->Progress(), 0.5f) << "three of six, though all of the first building";
}

// A cleared level is not yet won: the win delay of 32 frames is still open to a loss. The survivor
// is killed before any frame of it has run, and the 64 frames that follow go well past the moment
// the win would have come.
TEST_F(BotManagerTest, ASurvivorDyingDuringTheWinDelayLosesTheLevelAndNoWinFollows) {
    BuildLevel({ThreeZombieBuilding({0, 0, 0}, Zombie(5))});
    WinSignalLog wins;
    manager->SpawnBots(*config, *level);
    Frames(2);
    KillAll(BotType::Zombie);
    ASSERT_TRUE(manager->IsCleared());
    Kill(*Placed(BotType::Friendly)[0]);
    Frames(64);
    EXPECT_EQ(game->State(), Flow::GameManager::PlayState::Lost);
    EXPECT_TRUE(wins.frames.empty());
    EXPECT_FALSE(timeline->IsComplete());
    // After the loss the bots still active are told to ignore attacking, so the fight does not go
    // on.
    for (BotController* bot : manager->ActiveBots()) EXPECT_TRUE(bot->IgnoresAttacking());
}

// The cause has to outlast the loss itself, so that it can still be read afterwards; ResetBots is
// what puts it back to None.
TEST_F(BotManagerTest, TheLossKeepsWhatKilledTheSurvivorUntilTheReset) {
    BuildLevel({ThreeZombieBuilding({0, 0, 0}, Zombie(5))});
    manager->SpawnBots(*config, *level);
    Frames(2);
    EXPECT_EQ(manager->LossCause(), HarmSource::None);
    Kill(*Placed(BotType::Friendly)[0]);  // a blast: the player's fire
    // The loss comes some frames after the kill, so the loop waits for the state to change, for at
    // most 200 frames, and the assertion below catches a loss that never came.
    for (int i = 0; i < 200 && game->State() != Flow::GameManager::PlayState::Lost; ++i) Frames(1);
    ASSERT_EQ(game->State(), Flow::GameManager::PlayState::Lost);
    EXPECT_EQ(manager->LossCause(), HarmSource::PlayerFire);
    manager->ResetBots();
    EXPECT_EQ(manager->LossCause(), HarmSource::None);
}

// The reverse order of the test of the win delay: here the loss comes first, and killing all three
// zombies afterwards must neither mark the level cleared nor start the delay.
TEST_F(BotManagerTest, ZombiesDyingAfterASurvivorDiedBringNoWinSignal) {
    BuildLevel({ThreeZombieBuilding({0, 0, 0}, Zombie(5))});
    WinSignalLog wins;
    manager->SpawnBots(*config, *level);
    Frames(2);
    Kill(*Placed(BotType::Friendly)[0]);
    for (int i = 0; i < 200 && game->State() != Flow::GameManager::PlayState::Lost; ++i) Frames(1);
    ASSERT_EQ(game->State(), Flow::GameManager::PlayState::Lost);
    KillAll(BotType::Zombie);  // the rest of the clip still flying after the loss
    Frames(64);
    EXPECT_FALSE(manager->IsCleared());
    EXPECT_TRUE(wins.frames.empty()) << "no confetti over the game-over screen";
    EXPECT_FALSE(timeline->IsComplete());
}

// Plays the same level twice with a loss between. Five zombies on two enemy points leave three
// queued, so anything kept from the first attempt would show in the second as a longer queue or a
// larger total.
TEST_F(BotManagerTest, AResetAfterALossEmptiesTheQueueAndTheNextAttemptPlacesOnlyItsOwnZombies) {
    std::vector<std::shared_ptr<BotConfig>> wave(5, Zombie(5));
    BuildLevel({{{0, 0, 0},
                 {12, 4, 12},
                 {{PointType::Friendly, {0, 0, 0}}, {PointType::Enemy, {-5, 0, -5}}, {PointType::Enemy, {5, 0, -5}}},
                 {wave}}});
    manager->SpawnBots(*config, *level);
    ASSERT_EQ(manager->QueuedZombies(), 3u);
    Kill(*Placed(BotType::Friendly)[0]);
    Frames(20);
    ASSERT_EQ(game->State(), Flow::GameManager::PlayState::Lost);
    // The bots are reset before the level, and both before the next SpawnBots, which then starts
    // from an empty queue, no active bots and no reward.
    manager->ResetBots();
    level->ResetLevel();
    EXPECT_EQ(manager->QueuedZombies(), 0u);
    EXPECT_TRUE(manager->ActiveBots().empty());
    EXPECT_EQ(manager->GetLevelReward(), 0);
    manager->SpawnBots(*config, *level);
    EXPECT_EQ(Placed(BotType::Zombie).size(), 2u);
    EXPECT_EQ(manager->QueuedZombies(), 3u) << "its own three, none left from the lost attempt";
    // Five and not ten: the total starts again with each attempt, and a sum carried over would
    // also falsify the progress.
    EXPECT_EQ(manager->TotalZombies(), 5);
}

// The flight's closing marker: with zombies still standing it wins at once; during the win delay it
// leaves the win to the delay, which comes once.
class LevelCompleteMarkerTest : public BotManagerTest, public ::testing::WithParamInterface<bool> {};

// The parameter says whether the zombies are killed before the marker. Without kills the marker
// wins within the call; with them the level is already cleared and the win is left to the running
// delay. Both ways end in Won with one completion reported.
TEST_P(LevelCompleteMarkerTest, WinsAtOnceUnlessTheWinDelayRuns) {
    const bool cleared = GetParam();
    BuildLevel({ThreeZombieBuilding({0, 0, 0}, Zombie(5))});
    WinSignalLog wins;
    manager->SpawnBots(*config, *level);
    Frames(2);
    if (cleared) KillAll(BotType::Zombie);
    Flow::EventManager::TriggerEvent(Flow::TimelineManager::Timeline_Marker_Complete_Event,
                                     Flow::SignalType::LevelComplete);
    // Compares two truths: Won right after the marker is expected exactly when zombies were left
    // standing.
    EXPECT_EQ(game->State() == Flow::GameManager::PlayState::Won, !cleared);
    Frames(32 + 128 + 2);  // the win delay, then the level's finish time
    EXPECT_EQ(game->State(), Flow::GameManager::PlayState::Won);
    // The win signal belongs to the delay after the last zombie, so the marker's immediate win
    // raises none.
    EXPECT_EQ(wins.frames.size(), cleared ? 1u : 0u);
    int completes = 0;
    // Each comparison adds 1 or 0, which counts the completions sent to analytics; two would mean
    // that the marker and the delay had both finished the level.
    for (const auto& e : Engine::Service<Engine::PlatformServices>().analytics.Events())
        completes += e.Status == Engine::ProgressionStatus::Complete;
    EXPECT_EQ(completes, 1);
}

// The suffix names the zombies left and not the parameter: false, nothing killed, reads "Three",
// and true reads "None".
INSTANTIATE_TEST_SUITE_P(ZombiesLeft, LevelCompleteMarkerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "None" : "Three"; });

// Covers two kinds of emptiness: a level with no buildings, then one with a survivor but no waves.
// With no zombies at all the progress has to read 0, not the undefined result of 0 / 0.
TEST_F(BotManagerTest, ALevelWithoutBuildingsOrWavesPlacesNothingAndKeepsRunning) {
    BuildLevel({});
    manager->SpawnBots(*config, *level);
    Frames(4);
    EXPECT_TRUE(manager->ActiveBots().empty());
    EXPECT_EQ(manager->Progress(), 0.0f);
    manager->ResetBots();
    BuildLevel({{{0, 0, 0}, {30, 4, 30}, {{PointType::Friendly, {0, 0, 0}}}, {}}});
    manager->SpawnBots(*config, *level);
    manager->StartNextBuilding();  // a release past the last building
    Frames(4);
    EXPECT_EQ(Placed(BotType::Friendly).size(), 1u);
    EXPECT_EQ(manager->QueuedZombies(), 0u);
}

// From (5, 0, 0) the survivors are 5 and about 10.05 away with heights (1 across, 10 up), so the
// first is nearest. With the flag set heights are left out, the distances become 5 and 1, and the
// second is nearest.
TEST_F(BotManagerTest, TheNearestSurvivorIsMeasuredWithOrWithoutHeights) {
    BuildLevel({{{0, 0, 0}, {30, 4, 30}, {{PointType::Friendly, {0, 0, 0}}, {PointType::Friendly, {4, 10, 0}}}, {{}}}});
    manager->SpawnBots(*config, *level);
    EXPECT_EQ(manager->GetNearestFriendly({5, 0, 0}), Vector3(0, 0, 0));
    EXPECT_EQ(manager->GetNearestFriendly({5, 0, 0}, true), Vector3(4, 10, 0));
    manager->ResetBots();
    // With no survivors after the reset the answer is the zero vector.
    EXPECT_EQ(manager->GetNearestFriendly({5, 0, 0}), Vector3(0.0f));
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
