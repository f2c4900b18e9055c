// The moving background city: its buildings, the fly-by, and hiding behind roofs.

#include <string>

#include <algorithm>

#include "common/core/GamePoolManager.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/base/EventManager.h"
#include "game/flow/FlowTestSupport.h"
#include "game/flow/city/BackgroundCityBuilder.h"
#include "game/flow/city/BackgroundCityManager.h"
#include "game/flow/levels/LevelManager.h"

namespace Rooftop::Flow {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// The flow's scene fixture (pinned seed, in-memory store) with only the event bus and the city.
class BackgroundCityTest : public Testing::FlowSceneTest {
protected:
    // The bus exists before the city is built, because the tests drive the city through
    // Level_Changed_Event as well as by direct calls.
    void SetUp() override {
        FlowSceneTest::SetUp();
        GameObject::Create("Event bus")->AddComponent<EventManager>();
        city = BuildBackgroundCity(nullptr, {0.0f, 0.0f, 0.0f});
    }
    // rfind with start position 0 can only match at the front, so this is a prefix test that does
    // not search the rest of the string.
    static bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

    BackgroundCityManager* city = nullptr;
};

// Building and showing are separate steps: all twelve buildings exist, inactive, as soon as the
// city is built, and one level change then places and shows ten of them. The order of buildings()
// matters here, since names and the reserve are both checked by index.
TEST_F(BackgroundCityTest, TwelveBuildingsAreMadeFromThreeTemplatesAndTenShown) {
    ASSERT_TRUE(city->isInit());
    EXPECT_EQ(city->pools().size(), 3u);
    ASSERT_EQ(city->buildings().size(), 12u);
    for (const auto& b : city->buildings()) {
        EXPECT_FALSE(b->gameObject()->activeSelf()) << "hidden until the first scattering";
        EXPECT_NE(b->pool(), nullptr) << b->name() << " knows its pool";
    }
    EventManager::TriggerEvent(LevelManager::Level_Changed_Event);
    int shown = 0;
    for (std::size_t i = 0; i < city->buildings().size(); ++i) {
        const auto& b = city->buildings()[i];
        const std::string& name = b->name();
        // The template behind each building is not fixed by this test, so any of the three names
        // is accepted at any index.
        EXPECT_TRUE(StartsWith(name, "Background tower") || StartsWith(name, "Background block") ||
                    StartsWith(name, "Background spire"))
            << name;
        // The text after the last underscore must be the building's index, so index 7 needs a name
        // ending in "_7". Without an underscore, npos + 1 wraps to 0, the whole name is compared,
        // and the check fails.
        EXPECT_TRUE(name.size() > 2 && name.substr(name.rfind('_') + 1) == std::to_string(i)) << name;
        shown += b->gameObject()->activeSelf();
        // Only shown buildings have to lie in the box; the reserve has no position worth checking.
        if (!b->gameObject()->activeSelf()) continue;
        const Vector3 p = b->transform()->position();
        // Both ranges hold their lower bound in x and their upper bound in y, and a building may
        // stand exactly on either.
        EXPECT_GE(p.x, city->HorizontalRange.x);
        EXPECT_LE(p.x, city->HorizontalRange.y);
        EXPECT_GE(p.z, city->DepthRange.x);
        EXPECT_LE(p.z, city->DepthRange.y);
    }
    EXPECT_EQ(shown, 10) << "the last two stay in reserve";
    // Together with the total of ten, these two show that it is exactly indices 0 to 9 that are
    // visible.
    EXPECT_FALSE(city->buildings()[10]->gameObject()->activeSelf());
    EXPECT_FALSE(city->buildings()[11]->gameObject()->activeSelf());
}

TEST_F(BackgroundCityTest, EachTemplatesPoolMakesFourInAdvance) {
    // Instances live under the pool manager's object; a pool picked more than four times makes more.
    Engine::Transform* keeper = Quillon::Common::GamePoolManager::Instance()->transform();
    for (const char* kind : {"Background tower", "Background block", "Background spire"}) {
        int made = 0, picked = 0;
        for (Engine::Transform* child : keeper->children()) made += StartsWith(child->gameObject()->name(), kind);
        for (const auto& b : city->buildings()) picked += StartsWith(b->name(), kind);
        // If the twelve picks fell 6, 4 and 2, the pools would hold 6, 4 and 4 instances: the
        // first grew past its four, and the last still has two unused.
        EXPECT_EQ(made, std::max(4, picked)) << kind;
    }
}

// Sixty-four frames make one second, in which a building covers a tenth of Speed: at a Speed of 20
// it would go from x = 10 to x = 8. The end point has to stay inside HorizontalRange, or the
// building would wrap to the far edge and the subtraction would no longer hold.
TEST_F(BackgroundCityTest, FlyBySlidesBuildingsTowardsNegativeX) {
    city->StartBackgroundFlyAnim();
    BackgroundCityController& b = *city->buildings()[0];
    // Placed by hand after the start, so the expected position does not depend on where the
    // building was scattered.
    b.UpdatePosition({10.0f, 0.0f, 50.0f});
    Frames(64);  // one second
    EXPECT_NEAR(b.transform()->position().x, 10.0f - 0.1f * city->Speed, 1e-3f);
    city->StopBackgroundFlyAnim();
    Frames(16);
    EXPECT_NEAR(b.transform()->position().x, 10.0f - 0.1f * city->Speed, 1e-3f) << "stopped";
}

// The start lies 0.05 inside the low edge and one frame has to cross that gap. A frame moves 0.1 *
// Speed / 64, so the gap is crossed only with a Speed above 32.
TEST_F(BackgroundCityTest, BuildingLeavingTheBoxComesBackAtTheFarEdgeShownEvenIfItWasHidden) {
    city->StartBackgroundFlyAnim();
    BackgroundCityController& b = *city->buildings()[0];
    b.UpdatePosition({city->HorizontalRange.x + 0.05f, 0.0f, 50.0f});
    // Hidden by hand, so that isShown() at the end can only come from the wrap switching the
    // building on again.
    b.ToggleActive(false);
    Frames(1);
    const Vector3 p = b.transform()->position();
    // The building lands on the edge itself, without carrying over the distance it overshot; its
    // depth is only required to be within range.
    EXPECT_FLOAT_EQ(p.x, city->HorizontalRange.y);
    EXPECT_GE(p.z, city->DepthRange.x);
    EXPECT_LE(p.z, city->DepthRange.y);
    EXPECT_TRUE(b.isShown());
}

// Frames still run at time scale 0, but no scaled time passes, so the fly-by must move by scaled
// time to stand still here.
TEST_F(BackgroundCityTest, PauseFreezesTheFlyBy) {
    city->StartBackgroundFlyAnim();
    BackgroundCityController& b = *city->buildings()[0];
    b.UpdatePosition({5.0f, 0.0f, 50.0f});
    Engine::Time::SetTimeScale(0.0f);
    Frames(32);
    EXPECT_FLOAT_EQ(b.transform()->position().x, 5.0f);
}

// The roof is a child of the level object, so a test can take it away by deactivating the level,
// as a level change would, without touching the roof itself.
class BackgroundCityRoofTest : public BackgroundCityTest {
protected:
    // A level object holding one roof on layer 8 around the building's foot.
    GameObject* MakeLevelWithRoof(Vector3 at) {
        GameObject* level = GameObject::Create("Level");
        GameObject* roof = GameObject::Create("Roof", level->transform());
        roof->SetLayer(BackgroundCityController::RoofLayer);
        roof->transform()->SetPosition(at);
        // The box reaches 10 units to each side and 1 up and down, so a roof placed at y = 5 spans
        // heights 4 to 6.
        roof->AddComponent<Engine::BoxCollider>()->SetSize({20.0f, 2.0f, 20.0f});
        return level;
    }
};

// The four frames give physics time to report the overlap. After that only the parent is switched
// off: the collider vanishes in place instead of moving away, and the building still has to notice
// within one frame.
TEST_F(BackgroundCityRoofTest, BuildingBehindARoofHidesAndShowsWhenTheRoofsLevelIsDeactivated) {
    city->GenerateObjects();
    BackgroundCityController& b = *city->buildings()[0];
    b.UpdatePosition({0.0f, 0.0f, 60.0f});
    GameObject* level = MakeLevelWithRoof({0.0f, 5.0f, 60.0f});
    Frames(4);
    EXPECT_FALSE(b.isShown()) << "hidden behind the roof";
    level->SetActive(false);
    Frames(1);
    EXPECT_TRUE(b.isShown()) << "the roof went away with its level";
}

// The roofs span heights 4 to 6 and 9 to 11 above the same foot, so the building is behind both. A
// single "behind a roof" flag would be cleared when the first one goes; the building has to keep
// account of each roof. One frame is also what the previous test needs to show a building, so this
// check does not come too early.
TEST_F(BackgroundCityRoofTest, BuildingLeavingOneOfTwoRoofsStaysHidden) {
    city->GenerateObjects();
    BackgroundCityController& b = *city->buildings()[0];
    b.UpdatePosition({0.0f, 0.0f, 60.0f});
    GameObject* first = MakeLevelWithRoof({0.0f, 5.0f, 60.0f});
    MakeLevelWithRoof({0.0f, 10.0f, 60.0f});
    Frames(4);
    first->SetActive(false);
    Frames(1);
    EXPECT_FALSE(b.isShown()) << "still behind the second roof";
}

// Same place and same number of frames as the test that hides the building, so the layer is the
// only difference. It is changed before any frame runs, so no contact is ever made on RoofLayer.
TEST_F(BackgroundCityRoofTest, OtherLayersDoNotHideBuildings) {
    city->GenerateObjects();
    BackgroundCityController& b = *city->buildings()[0];
    b.UpdatePosition({0.0f, 0.0f, 60.0f});
    GameObject* level = MakeLevelWithRoof({0.0f, 5.0f, 60.0f});
    level->transform()->GetChild(0)->gameObject()->SetLayer(9);
    Frames(4);
    EXPECT_TRUE(b.isShown());
}

}  // namespace
}  // namespace Rooftop::Flow
