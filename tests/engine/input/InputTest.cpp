/*
 * Feeds scripted pointer, key and text events into the input system and checks what game code
 * reads back on each frame. The fixture registers one script as a source; a test fills it with
 * events tied to frame numbers, then steps frames and looks at touches and keys. Later tests
 * attach a recorder that writes the input to a journal, and load journals back, including one that
 * cannot be written and one that is malformed.
 */
#include <cstdio>

#include "engine/input/InputJournal.h"
#include "engine/input/ScriptedInput.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

using Testing::EngineTest;

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::System().AddSource(&script);
    }
    // Steps one frame at a time and notes the phase of the first touch. Frames without a touch add
    // nothing, so the result can be shorter than the number of frames run.
    std::vector<TouchPhase> PhasesOverFrames(int frames) {
        std::vector<TouchPhase> phases;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (Input::touchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
        }
        return phases;
    }
    ScriptedInput script;
};

TEST_F(InputTest, PhasesOfADragAndAnEndedTouchLastingOneFrame) {
    script.Drag(1, {100, 100}, {200, 100}, 2);  // down at 1, moves at 2 and 3, up at 4
    script.At(3, InputEvent::Pointer(InputEventType::PointerMove, 0,
                                     Vector2{200, 100}));  // no further motion: stays Moved once
    // Frames 5 and 6 have no touch, so six frames give four phases; a touch that lingered after
    // Ended would add a fifth.
    EXPECT_EQ(PhasesOverFrames(6),
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended}));
}

TEST_F(InputTest, HeldStillIsStationaryAndDeltaIsTheMotionOfTheFrame) {
    script.At(1, InputEvent::Pointer(InputEventType::PointerDown, 0, Vector2{10, 10}));
    script.At(3, InputEvent::Pointer(InputEventType::PointerMove, 0, Vector2{14, 13}));
    // Frame 1 is Began and frame 2 has no event, hence Stationary. The move on frame 3 goes from
    // (10, 10) to (14, 13), a delta of (4, 3).
    Frames(2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(4, 3));
}

TEST_F(InputTest, ATapWithinOneFrameIsSeenAsBeganThenEnded) {
    // Down and up both arrive on frame 1, but a touch shows one phase per frame, so Ended is held
    // over to frame 2 and frame 3 is empty.
    script.Tap(1, {5, 5}, 0);
    EXPECT_EQ(PhasesOverFrames(3), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(InputTest, FingersTakeTheLowestFreeSlotAndCancelRaisesCanceled) {
    // The source's pointer ids are arbitrary numbers, while fingerId is a small slot number. 1001
    // takes slot 0 and 2002 slot 1; 1001 lifts on frame 2, and 3003 gets slot 0 on frame 4 while
    // 2002 keeps slot 1.
    script.At(1, InputEvent::Pointer(InputEventType::PointerDown, 1001, Vector2{1, 1}));
    script.At(1, InputEvent::Pointer(InputEventType::PointerDown, 2002, Vector2{2, 2}));
    script.At(2, InputEvent::Pointer(InputEventType::PointerUp, 1001, Vector2{1, 1}));
    script.At(4, InputEvent::Pointer(InputEventType::PointerDown, 3003, Vector2{3, 3}));
    script.At(5, InputEvent::Pointer(InputEventType::PointerCancel, 2002, Vector2(0.0f)));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Frames(3);  // frame 4: slot 0 was freed at frame 3
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(3, 3));
    Frames(1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, KeyDownAndUpHoldForOneFrame) {
    script.Key(2, KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, AJournalReplaysTheSameTouchesFrameByFrame) {
    const Testing::TempFolder folder("rooftop-journal");
    const std::string path = folder.File("journal.jsonl");
    script.Drag(2, {0, 0}, {30, 60}, 3);
    script.Key(3, KeyCode::F1);
    script.At(4, InputEvent::Typed("héllo \"x\""));
    std::vector<std::vector<Touch>> recorded;
    {
        // The inner block ends the recorder's life before the journal is loaded below.
        InputRecorder recorder(Input::System(), path, {{"seed", "7"}});
        ASSERT_TRUE(recorder.ok());
        for (int i = 0; i < 8; ++i) {
            Frames(1);
            recorded.push_back(Input::touches());
        }
    }
    // Destroys the old runtime before the next is built; a plain assignment would construct the
    // new one while the old still lived. The script is not added again, so the touches below come
    // from the replay.
    runtime.reset();
    runtime = std::make_unique<Runtime>();
    auto replay = InputReplay::Load(path);
    ASSERT_TRUE(replay.has_value());
    EXPECT_EQ(replay->metadata().at("seed"), "7");
    Input::System().AddSource(&*replay);
    std::string typed;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        typed += Input::inputString();
        // An ASSERT, because the loop below indexes the live touches by the recorded count. Entry
        // i holds frame i + 1.
        ASSERT_EQ(Input::touchCount(), static_cast<int>(recorded[i].size())) << "frame " << i + 1;
        for (std::size_t k = 0; k < recorded[i].size(); ++k) {
            EXPECT_EQ(Input::touches()[k].phase, recorded[i][k].phase);
            EXPECT_EQ(Input::touches()[k].position, recorded[i][k].position);
        }
    }
    EXPECT_EQ(typed, "héllo \"x\"");
}

TEST_F(InputTest, AJournalThatCannotBeWrittenWholeIsAnErrorNamingItsPath) {
    script.Drag(2, {0, 0}, {30, 60}, 3);
    Testing::LogCapture log;
    InputRecorder recorder(Input::System(), "/dev/full");  // opens, but every write fails: a full disk
    Frames(6);
    // Finish reports the failed write through its result, and ok() stays false afterwards.
    EXPECT_FALSE(recorder.Finish());
    EXPECT_FALSE(recorder.ok());
    EXPECT_EQ(log.Count(LogType::Error), 1) << "said once, not once a line";
    EXPECT_TRUE(log.Contains("/dev/full"));
}

TEST_F(InputTest, AMalformedJournalIsRefusedNamingTheLine) {
    const Testing::TempFolder folder("rooftop-bad-journal");
    const std::string path = folder.File("journal.jsonl");
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fputs("{\"journal\":1}\n{\"frame\":2,\"events\":[{\"type\":\"warp\"}]}\n", f);
        std::fclose(f);
    }
    Testing::LogCapture log;
    EXPECT_FALSE(InputReplay::Load(path).has_value());
    EXPECT_TRUE(log.Contains("line 2"));
}

}  // namespace
}  // namespace Engine
