// Random touch storms on the busiest level of the game's own content, 10^5 frames in all: up to
// three fingers going down, dragging and lifting anywhere (off the screen too), with the back key
// now and then, while the session taps through the win and game-over screens so that play goes
// on. Nothing may crash. The sanitizer build of the tests runs them too, several times slower:
// hence twenty storms of 5 000 frames, each a test of its own, which ctest runs side by side.

#include <random>

#include "app/autoplay/AutoplaySession.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "game/flow/FlowTestSupport.h"
#include "game/flow/GameManager.h"
#include "game/flow/levels/LevelConfig.h"
#include "support/ContentPath.h"

namespace Rooftop::Autoplay {
namespace {

using Engine::InputEvent;
using Engine::InputEventType;

class TouchStorm : public Engine::IInputSource {
public:
    explicit TouchStorm(unsigned seed) : _random(seed) {}
    void Poll(std::int64_t, std::vector<InputEvent>& out) override {
        const Engine::Vector2 screen = Engine::Screen::size();
        std::uniform_real_distribution<float> x(-0.1f * screen.x, 1.1f * screen.x),
            y(-0.1f * screen.y, 1.1f * screen.y);
        std::uniform_int_distribution<int> action(0, 99);
        for (int finger = 0; finger < kFingers; ++finger) {
            const int roll = action(_random);
            const Engine::Vector2 at(x(_random), y(_random));
            if (!_down[finger] && roll < 10) {
                out.push_back(InputEvent::Pointer(InputEventType::PointerDown, finger, at));
                _down[finger] = true;
            } else if (_down[finger] && roll < 8) {
                out.push_back(InputEvent::Pointer(InputEventType::PointerUp, finger, at));
                _down[finger] = false;
            } else if (_down[finger]) {
                out.push_back(InputEvent::Pointer(InputEventType::PointerMove, finger, at));
            }
        }
        if (action(_random) == 0) {
            out.push_back(InputEvent::Key(InputEventType::KeyDown, Engine::KeyCode::Escape));
            out.push_back(InputEvent::Key(InputEventType::KeyUp, Engine::KeyCode::Escape));
        }
    }

private:
    static constexpr int kFingers = 3;
    std::mt19937 _random;
    bool _down[kFingers] = {};
};

class TouchStormTest : public Flow::Testing::FlowSceneTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(TouchStormTest, FiveThousandFramesOfRandomTouchesOnTheBusiestLevelNeverCrash) {
    const std::string content = Engine::Testing::ContentPath();
    Flow::RecordRegistry& registry = runtime->Service<Flow::RecordRegistry>();
    ASSERT_TRUE(Flow::LoadGameContent(registry, content, this->content)) << Errors().front();
    const int busiest = static_cast<int>(this->content.Levels->Levels.size()) - 1;  // the finale
    Engine::PlayerPrefs::SetInt(Flow::GameManager::LevelSave, busiest);
    scene = Flow::BuildGameScene(this->content, Flow::GameSceneOptionsFor(this->content, content));
    ASSERT_TRUE(scene.ok);

    // As the headless game runs: nothing looks at the frames, so they are not assembled.
    runtime->Service<Engine::Renderer>().SetAssemblesHeadlessFrames(false);
    TouchStorm storm(GetParam());
    Engine::Input::System().AddSource(&storm);
    AutoplaySession session(scene, 1'000'000, true);
    constexpr int kFrames = 5'000;
    for (int frame = 0; frame < kFrames; ++frame) {
        runtime->Step(1.0 / 60.0);
        session.AfterFrame(0.0, 0.0);
    }
    Engine::Input::System().RemoveSource(&storm);
    EXPECT_FALSE(session.Results().empty()) << "the storm never got a level played to its end";
}

INSTANTIATE_TEST_SUITE_P(Seeds, TouchStormTest, ::testing::Range(1u, 21u));

}  // namespace
}  // namespace Rooftop::Autoplay
