/*
 * Feeds scripted touches and queued scrolls through the event system and checks which objects
 * receive which pointer events, in what order. Each test places targets on the canvas, schedules
 * input from the next frame on, runs enough frames to play it out and then compares the log.
 * Recorders share that log, so it shows order across objects as well as within one. The input must
 * be scheduled before the frames run, and the log is cleared where one test plays several rounds.
 */
#include "UiTestSupport.h"

namespace Engine {
namespace {

using Testing::UiTest;

// Writes every pointer event it receives to a shared log as "<object>:<event>".
class Recorder : public UIBehaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler,
                 public IScrollHandler {
public:
    // Not owned; MakeTarget points it at the fixture's log. While null, events are still handled
    // but not recorded.
    std::vector<std::string>* log = nullptr;

    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("initdrag"); }
    void OnBeginDrag(PointerEventData&) override { Note("begindrag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("enddrag"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
    // Only the vertical step is noted, cut to a whole number, so {0, -3} becomes "scroll -3".
    void OnScroll(PointerEventData& e) override { Note("scroll " + std::to_string(static_cast<int>(e.scrollDelta.y))); }

private:
    void Note(const std::string& what) {
        if (log) log->push_back(name() + ":" + what);
    }
};

class EventSystemTest : public UiTest {
protected:
    void SetUp() override {
        // The base set-up goes first, as the canvas needs the running engine.
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    Recorder* MakeTarget(const std::string& name, Vector2 position, Vector2 size = {200, 200},
                         Transform* parent = nullptr) {
        // The image and the recorder sit on one object: the image is the graphic a pointer can
        // hit, the recorder is what handles the event. Without a parent the target goes directly
        // on the canvas.
        Image* image = MakeImage(name, parent ? parent : canvas->transform(), position, size);
        auto* r = image->gameObject()->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    void RunFrames(int n) { Frames(n); }
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, ATapSendsEnterDownUpClickExit) {
    Recorder* button = MakeTarget("B", {0, 0});
    // The finger goes down on the next frame and lifts two frames later; the fourth frame leaves
    // room for anything sent late. Exit closes the list because a lifted finger is over nothing.
    script.Tap(NextFrame(), CenterOnScreen(button), 2);
    RunFrames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"B:enter", "B:down", "B:initdrag", "B:up", "B:click", "B:exit"}));
}

TEST_F(EventSystemTest, TapsReusingOneFingerIdEveryFrameAllClick) {
    Recorder* button = MakeTarget("B", {0, 0});
    constexpr int kTaps = 10;
    // With 0, press and lift share a frame. With 1, tap k lifts on frame start + k + 1, the very
    // frame in which tap k + 1 presses with the same id 42. Neither case may merge or lose a tap,
    // so ten clicks are expected.
    for (int holdFrames : {0, 1}) {  // within one frame; pressed again in the frame of the lift
        log.clear();
        std::int64_t start = NextFrame();
        for (int k = 0; k < kTaps; ++k) script.Tap(start + k, CenterOnScreen(button), holdFrames, 42);
        RunFrames(kTaps + 3);
        EXPECT_EQ(std::count(log.begin(), log.end(), "B:click"), kTaps) << "held " << holdFrames << " frames";
    }
}

TEST_F(EventSystemTest, ATapReachesTheUiWhicheverServiceWasMadeFirst) {
    // A fresh engine whose interface service is made before its input service.
    runtime.reset();
    runtime = std::make_unique<Runtime>(settings());
    Screen::SetResolution(1080, 1920);
    Service<UiSystem>();
    eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    canvas = MakeCanvas();
    Input::System().AddSource(&script);
    Recorder* button = MakeTarget("B", {0, 0});
    script.Tap(NextFrame(), CenterOnScreen(button), 2);
    RunFrames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"B:enter", "B:down", "B:initdrag", "B:up", "B:click", "B:exit"}));
}

TEST_F(EventSystemTest, ADragSendsDownBeginDragDragsUpDropEndDragAndNoClick) {
    Recorder* target = MakeTarget("T", {0, 0}, {600, 600});
    Vector2 from = CenterOnScreen(target);
    // Four move steps give four drag events, with begindrag just before the first. The finger
    // lifts over the target itself, so it also receives the drop, between up and enddrag. Once a
    // drag has begun, the release is no click.
    script.Drag(NextFrame(), from, from + Vector2(100, 0), 4);
    RunFrames(7);
    EXPECT_EQ(log, (std::vector<std::string>{"T:enter", "T:down", "T:initdrag", "T:begindrag", "T:drag", "T:drag",
                                             "T:drag", "T:drag", "T:up", "T:drop", "T:enddrag", "T:exit"}));
}

TEST_F(EventSystemTest, AMoveWithinTheDragThresholdStillClicks) {
    Recorder* target = MakeTarget("T", {0, 0});
    Vector2 from = CenterOnScreen(target);
    eventSystem->pixelDragThreshold = 10;
    // The distance counts along the diagonal: the square root of 36 + 36 is about 8.5, under the
    // threshold of 10.
    script.Drag(NextFrame(), from, from + Vector2(6, 6), 2);  // 8.5 pixels
    RunFrames(5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "T:begindrag"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "T:click"), 1);
}

TEST_F(EventSystemTest, ReleasingOverAnotherObjectDoesNotClickEither) {
    Recorder* a = MakeTarget("A", {-300, 0});
    Recorder* b = MakeTarget("B", {300, 0});
    // With dragging ruled out, the missing click can only come from the finger lifting over a
    // different object than it pressed.
    eventSystem->pixelDragThreshold = 10000;  // the jump below is no drag
    std::int64_t f = NextFrame();
    script.At(f, InputEvent::Pointer(InputEventType::PointerDown, 0, CenterOnScreen(a)));
    script.At(f + 1, InputEvent::Pointer(InputEventType::PointerUp, 0, CenterOnScreen(b)));
    RunFrames(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:click"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "B:click"), 0);
    // The up event goes to the object that was pressed, wherever the finger lifts.
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:up"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:begindrag"), 0);
}

TEST_F(EventSystemTest, ADragStartedOnAChildGoesToTheParentThatHandlesDrags) {
    // A list (drag handler) holding an item that only takes presses: the drag releases the item.
    struct Pressable : UIBehaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
        std::vector<std::string>* log = nullptr;
        void OnPointerDown(PointerEventData&) override { log->push_back("item:down"); }
        void OnPointerUp(PointerEventData&) override { log->push_back("item:up"); }
        void OnPointerClick(PointerEventData&) override { log->push_back("item:click"); }
    };
    Recorder* list = MakeTarget("L", {0, 0}, {800, 800});
    Image* item = MakeImage("Item", list->transform(), {0, 0}, {200, 200});
    item->gameObject()->AddComponent<Pressable>()->log = &log;
    Vector2 from = CenterOnScreen(item);
    script.Drag(NextFrame(), from, from + Vector2(0, 90), 3);
    RunFrames(6);
    // The item gets its up right after the list's begindrag, long before the finger lifts, and
    // never a click. The list has no down of its own because the item took the press.
    std::vector<std::string> want{"L:enter", "item:down", "L:initdrag", "L:begindrag", "item:up", "L:drag",
                                  "L:drag",  "L:drag",    "L:drop",     "L:enddrag",   "L:exit"};
    EXPECT_EQ(log, want);
}

TEST_F(EventSystemTest, HitsGoToTheLastDrawnGraphicAndBubbleToHandlingParents) {
    Recorder* back = MakeTarget("Back", {0, 0}, {400, 400});
    Recorder* front = MakeTarget("Front", {0, 0}, {400, 400});
    // As a child of Front it is drawn last and is hit first; having no handler, it passes the
    // click up to Front and not to Back behind it.
    Image* decoration = MakeImage("Decoration", front->transform(), {0, 0}, {100, 100});  // no handler of its own
    script.Tap(NextFrame(), CenterOnScreen(decoration), 1);
    RunFrames(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Front:click"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Back:click"), 0);

    log.clear();
    // Both graphics must stop taking hits. If the decoration still did, its click would go up to
    // Front again.
    front->GetComponent<Image>()->SetRaycastTarget(false);
    decoration->SetRaycastTarget(false);
    script.Tap(NextFrame(), CenterOnScreen(back), 1);
    RunFrames(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Back:click"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Front:click"), 0);
}

TEST_F(EventSystemTest, PointerOverTheInterfaceIsTrackedPerFinger) {
    Recorder* button = MakeTarget("B", {0, 0});
    std::int64_t f = NextFrame();
    // The pointer ids 7 and 8 differ from the finger slots 0 and 1 on purpose: the queries below
    // go by slot, not by the id of the input event.
    script.At(f, InputEvent::Pointer(InputEventType::PointerDown, 7, CenterOnScreen(button)));
    script.At(f, InputEvent::Pointer(InputEventType::PointerDown, 8, Vector2{20, 20}));
    script.At(f + 2, InputEvent::Pointer(InputEventType::PointerUp, 7, CenterOnScreen(button)));
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(0));   // finger slot of pointer 7
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(1));  // pointer 8, over nothing
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(5));  // no such finger
    // Reaches frame f + 2, where the lifted touch is still listed as Ended but no longer counts as
    // over the button.
    RunFrames(2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(0));  // a lifted finger is over nothing
}

TEST_F(EventSystemTest, GameCodeSeesThePointerStateOfTheSameFrame) {
    struct Probe : Behaviour {
        std::vector<bool> over;
        // Asks during Update, so the answers are right only if the event system has handled this
        // frame's input before game code runs. Frames without a touch add nothing, which is why
        // four frames give three entries.
        void Update() override {
            if (Input::touchCount() > 0)
                over.push_back(EventSystem::current()->IsPointerOverGameObject(Input::GetTouch(0).fingerId));
        }
    };
    Recorder* button = MakeTarget("B", {0, 0});
    auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
    script.Tap(NextFrame(), CenterOnScreen(button), 2);
    RunFrames(4);
    EXPECT_EQ(probe->over, (std::vector<bool>{true, true, false}));  // began, held, ended
}

TEST_F(EventSystemTest, AnEventTriggerRaisesItsEntries) {
    Image* image = MakeImage("Trigger", canvas->transform(), {0, 0}, {200, 200});
    auto* trigger = image->gameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger->AddListener(EventTriggerType::PointerDown, [&](BaseEventData&) { seen.push_back("down"); });
    trigger->AddListener(EventTriggerType::PointerClick, [&](BaseEventData& e) {
        // The cast to PointerEventData holds because the listener is registered for a pointer
        // event. The expected 540 is the middle of a 1080 pixel wide screen.
        seen.push_back("click at " + std::to_string(static_cast<int>(static_cast<PointerEventData&>(e).position.x)));
    });
    script.Tap(NextFrame(), CenterOnScreen(image), 1);
    RunFrames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "click at 540"}));
}

TEST_F(EventSystemTest, ScrollStepsGoToTheObjectUnderThePoint) {
    Recorder* target = MakeTarget("S", {0, 0});
    // Scrolls wait in a queue until the next frame. The second one hits no object and must leave
    // no entry, so the log holds a single line.
    Service<UiSystem>().QueueScroll(CenterOnScreen(target), {0, -3});
    Service<UiSystem>().QueueScroll({5, 5}, {0, 1});  // over nothing
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"S:scroll -3"}));
}

TEST_F(EventSystemTest, DestroyingThePressedObjectMidPressIsHarmless) {
    Recorder* target = MakeTarget("T", {0, 0});
    Vector2 at = CenterOnScreen(target);
    script.Drag(NextFrame(), at, at + Vector2(50, 0), 3);
    // Two frames play the press and the first drag step, so the object dies while it is both
    // pressed and dragged.
    RunFrames(2);
    Object::DestroyImmediate(target->gameObject());
    // The remaining moves and the lift have no receiver: no up, enddrag or exit may appear after
    // the first drag.
    RunFrames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"T:enter", "T:down", "T:initdrag", "T:begindrag", "T:drag"}));
}

}  // namespace
}  // namespace Engine
