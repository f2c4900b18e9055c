// Camera shake: impulses fade over their duration and the listener gives its position back.
#include "engine/core/Transform.h"
#include "engine/effects/EffectsSystem.h"
#include "engine/effects/ImpulseListener.h"
#include "engine/effects/ImpulseSource.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using namespace Testing;

class ImpulseTest : public EngineTest {
protected:
    // The camera rests at world (0, 10, -5), off the origin both in its parent's space and in the
    // world, so a position wrongly reset to zero would show.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* rig = GameObject::Create("Rig");
        rig->transform()->SetPosition({0, 10, 0});
        GameObject* cameraObject = GameObject::Create("Camera", rig->transform());
        cameraObject->transform()->SetLocalPosition({0, 0, -5});
        listener = cameraObject->AddComponent<ImpulseListener>();
        source = GameObject::Create("Barrel")->AddComponent<ImpulseSource>();
        source->duration = 0.5f;
        source->frequency = 0.0f;  // no wobble: the envelope alone
    }
    Vector3 cameraLocal() const { return listener->transform()->localPosition(); }

    ImpulseListener* listener = nullptr;
    ImpulseSource* source = nullptr;
};

TEST_F(ImpulseTest, OffsetDecaysToNothingAndThePositionIsGivenBack) {
    source->GenerateImpulse(Vector3(0, -1, 0));
    // Starts above 1, the largest offset a unit impulse can give, so the first comparison holds.
    float previous = 2.0f;
    for (int frame = 1; frame <= 31; ++frame) {
        Frames(1);
        float offset = glm::length(listener->appliedOffset());
        float age = static_cast<float>(frame) / 64.0f;
        // The envelope is (1 - age / duration)^2. After one frame that is (1 - 0.015625 / 0.5)^2,
        // about 0.9385.
        EXPECT_NEAR(offset, ImpulseChannel::Envelope(age, 0.5f), 1e-5f) << "frame " << frame;
        EXPECT_LT(offset, previous) << "frame " << frame;
        previous = offset;
    }
    Frames(1);  // 0.5 s: the impulse is over
    EXPECT_EQ(listener->appliedOffset(), Vector3(0.0f));
    EXPECT_EQ(cameraLocal(), Vector3(0, 0, -5)) << "exactly where it was";
    // A finished impulse is also removed from the channel, so finished shakes do not pile up.
    EXPECT_EQ(runtime->Service<EffectsSystem>().impulses().activeCount(), 0u);
}

TEST_F(ImpulseTest, EnvelopeIsQuadraticFromOneToZero) {
    EXPECT_FLOAT_EQ(ImpulseChannel::Envelope(0.0f, 0.4f), 1.0f);
    EXPECT_FLOAT_EQ(ImpulseChannel::Envelope(0.2f, 0.4f), 0.25f);
    EXPECT_FLOAT_EQ(ImpulseChannel::Envelope(0.4f, 0.4f), 0.0f);
    // A negative age or a zero duration gives 0, which also keeps the division by the duration out
    // of trouble.
    EXPECT_FLOAT_EQ(ImpulseChannel::Envelope(-0.1f, 0.4f), 0.0f);
    EXPECT_FLOAT_EQ(ImpulseChannel::Envelope(0.1f, 0.0f), 0.0f);
}

TEST_F(ImpulseTest, ImpulsesAddAndFarListenersFeelLess) {
    source->impactRadius = 40.0f;
    source->transform()->SetPosition({0, 10, -5 + 20});  // 20 units from the camera: half strength
    source->GenerateImpulse(Vector3(1, 0, 0));
    Frames(1);
    float half = listener->appliedOffset().x;
    // 20 of 40 units away leaves half: 0.5 * 0.9385, about 0.469.
    EXPECT_NEAR(half, 0.5f * ImpulseChannel::Envelope(1.0f / 64.0f, 0.5f), 1e-5f);
    source->GenerateImpulseAt({0, 10, -5}, Vector3(1, 0, 0));  // where the camera rests
    Frames(1);
    // The older impulse gives 0.5 * 0.8789 and the new one 0.9385, about 1.378 in total. Full
    // strength for the new one means that distance is taken from the resting position; the shaken
    // camera is already about 0.47 units away from it.
    EXPECT_NEAR(listener->appliedOffset().x,
                0.5f * ImpulseChannel::Envelope(2.0f / 64.0f, 0.5f) + ImpulseChannel::Envelope(1.0f / 64.0f, 0.5f),
                1e-5f);
}

TEST_F(ImpulseTest, AMoveByTheGameDuringTheShakeBecomesTheNewBase) {
    source->GenerateImpulse(Vector3(0, 1, 0));
    Frames(4);
    listener->transform()->SetLocalPosition({0, 0, -8});  // the rig zooms
    // 44 frames in total, past the 32 that the impulse lasts, so no offset is left in the
    // position.
    Frames(40);
    EXPECT_EQ(cameraLocal(), Vector3(0, 0, -8));
}

TEST_F(ImpulseTest, DisablingTheListenerGivesThePositionBack) {
    source->GenerateImpulse(Vector3(0, 1, 0));
    Frames(3);
    // Makes sure that the shake really moved the camera; otherwise the check after disabling would
    // prove nothing.
    EXPECT_NE(cameraLocal(), Vector3(0, 0, -5));
    listener->SetEnabled(false);
    // No frame runs in between, so the position is restored inside SetEnabled.
    EXPECT_EQ(cameraLocal(), Vector3(0, 0, -5));
}

TEST_F(ImpulseTest, PausedGameDoesNotShake) {
    Time::SetTimeScale(0.0f);
    source->GenerateImpulse(Vector3(0, 1, 0));
    Frames(100);
    Time::SetTimeScale(1.0f);
    Frames(1);
    // 100 frames of real time would be 1.56 s, long past the 0.5 s duration. The impulse has aged
    // by just the one unpaused frame, hence about 0.94.
    EXPECT_GT(glm::length(listener->appliedOffset()), 0.9f) << "the impulse waits for game time";
}

}  // namespace
}  // namespace Engine
