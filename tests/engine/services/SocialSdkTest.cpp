/*
 * Checks the order in which the social SDK reports back to the game. Initialize and SetGameShown
 * only queue work, and the callbacks run from a later Update, so the tests look at the state on
 * both sides of that call. GameAtStart plays the game's part and counts what it is told, for
 * success, failure and repeated starts.
 */
#include "engine/services/SocialSdk.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::SocialSdk;

namespace {

// What the game does at start: activate when initialised, else initialise and activate on success.
struct GameAtStart {
    explicit GameAtStart(SocialSdk& target) : sdk(target) {}

    // The callbacks given to the SDK capture this object's address, so it must stay in place and
    // alive while Update can still call them.
    SocialSdk& sdk;
    int completions = 0;
    std::vector<bool> visibility;

    void Start() {
        if (sdk.IsInitialized()) {
            sdk.ActivateApp();
            return;
        }
        sdk.Initialize(
            [this] {
                ++completions;
                // Completion is also reported after a failed initialisation, so the state has to
                // be asked before activating.
                if (sdk.IsInitialized()) {
                    sdk.ActivateApp();
                }
            },
            [this](bool isGameShown) { visibility.push_back(isGameShown); });
    }
};

}  // namespace

TEST(SocialSdk, InitialisationCompletesOnTheNextUpdateNotInsideInitialize) {
    SocialSdk sdk;
    GameAtStart game{sdk};
    game.Start();
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_EQ(game.completions, 0);

    sdk.Update();
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(game.completions, 1);
    EXPECT_EQ(sdk.ActivationCount(), 1);

    sdk.Update();
    EXPECT_EQ(game.completions, 1);
}

TEST(SocialSdk, FailedInitialisationStillCompletesButStaysUninitialised) {
    SocialSdk sdk;
    sdk.SetInitShouldFail(true);
    GameAtStart game{sdk};
    game.Start();
    sdk.Update();
    EXPECT_EQ(game.completions, 1);
    EXPECT_FALSE(sdk.IsInitialized());
    sdk.ActivateApp();  // refused before initialisation
    EXPECT_EQ(sdk.ActivationCount(), 0);
}

TEST(SocialSdk, AStartWhenAlreadyInitialisedActivatesDirectly) {
    SocialSdk sdk;
    GameAtStart first{sdk};
    first.Start();
    sdk.Update();
    GameAtStart second{sdk};
    second.Start();
    // One activation comes from the first game's completion and one straight from the second
    // start, which makes no further initialisation attempt.
    EXPECT_EQ(sdk.ActivationCount(), 2);
    EXPECT_EQ(sdk.InitAttempts(), 1);
}

TEST(SocialSdk, VisibilityChangesReachTheCallbackOnTheNextUpdate) {
    SocialSdk sdk;
    GameAtStart game{sdk};
    game.Start();
    sdk.Update();

    sdk.SetGameShown(false);
    EXPECT_TRUE(game.visibility.empty());
    sdk.Update();
    sdk.SetGameShown(true);
    sdk.Update();
    EXPECT_EQ(game.visibility, (std::vector<bool>{false, true}));
}

TEST(SocialSdk, VisibilityChangeBeforeInitializeWaitsForTheCallback) {
    SocialSdk sdk;
    sdk.SetGameShown(false);
    // This Update has no callback to deliver to, and it must not discard the waiting change.
    sdk.Update();
    GameAtStart game{sdk};
    game.Start();
    sdk.Update();
    EXPECT_EQ(game.completions, 1);
    EXPECT_EQ(game.visibility, (std::vector<bool>{false}));
}

TEST(SocialSdk, InitializeAgainAfterSuccessCompletesAgainOnTheNextUpdate) {
    SocialSdk sdk;
    int completions = 0;
    sdk.Initialize([&] { ++completions; }, {});
    sdk.Update();
    // Adding 10 tells the two callbacks apart: 1 + 10 gives 11, whereas running the first one
    // again as well would give 12.
    sdk.Initialize([&] { completions += 10; }, {});
    EXPECT_EQ(completions, 1);
    sdk.Update();
    EXPECT_EQ(completions, 11);
    EXPECT_TRUE(sdk.IsInitialized());
}
