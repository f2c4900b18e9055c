/*
 * Checks that the screen keeps its set size while no window is open, and that an open window sets
 * that size and delivers its events early in the frame.
 */
#include "engine/platform/Display.h"

#include <SDL.h>

#include "engine/platform/Screen.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::EngineTest;

class DisplayTest : public EngineTest {
protected:
    // Gives null where no window can be opened, so a caller has to test the result and skip.
    Window* Open() {
        WindowSettings settings;
        settings.logicalWidth = 180;
        settings.logicalHeight = 320;
        settings.vsync = false;
        return runtime->Service<Display>().Open(settings);
    }
};

TEST_F(DisplayTest, HeadlessNothingOpensAndTheScreenKeepsItsSize) {
    Screen::SetResolution(720, 1280);
    Display& display = runtime->Service<Display>();
    Frames(2);
    EXPECT_EQ(display.window(), nullptr);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
}

TEST_F(DisplayTest, AnOpenWindowSetsTheScreenAndItsEventsArePumpedBeforeTheInputSnapshot) {
    Window* window = Open();
    if (!window) GTEST_SKIP() << "no window can be opened here";
    EXPECT_EQ(Screen::height(), 320);
    std::vector<std::string> order;
    window->AddEventListener([&](const SDL_Event& e) {
        if (e.type == SDL_USEREVENT) order.push_back("event");
    });
    runtime->AddHook(FrameStage::InputSnapshot, [&] { order.push_back("snapshot"); });
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
    Frames(1);
    // The event was queued before the frame began. Its listener must run ahead of the snapshot
    // hook, or input would reach the game one frame late.
    EXPECT_EQ(order, (std::vector<std::string>{"event", "snapshot"}));
}

}  // namespace
}  // namespace Engine
