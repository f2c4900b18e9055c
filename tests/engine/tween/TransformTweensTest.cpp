/*
 * Drives the tween shortcuts for scale, position and rotation on a real GameObject and checks the
 * transform after a known number of frames. It also covers lifetime: a tween ends with its target
 * or its linked object, and can be killed by target. Frames advance 1/64 second each, so a tween
 * of 0.5 s takes 32 of them.
 */
#include "engine/tween/Tweens.h"

#include "support/EngineTest.h"

namespace Engine::Tweening {
namespace {

using Testing::EngineTest;

class TransformTweensTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up goes first, before the object is created.
        EngineTest::SetUp();
        go = GameObject::Create("Target");
    }
    // Compares rotations rather than Euler numbers, so 450 and 90 degrees count as the same.
    float AngleTo(Vector3 euler) const { return Math::Angle(go->transform()->localRotation(), Math::Euler(euler)); }
    GameObject* go = nullptr;
};

TEST_F(TransformTweensTest, ScaleAndPositionTweensMoveTheTransform) {
    Transform* t = go->transform();
    DOScale(t, 2.0f, 0.5f).SetEase(Ease::Linear);
    DOLocalMove(t, Vector3(4, 0, 0), 0.5f).SetEase(Ease::Linear);
    Frames(16);
    EXPECT_EQ(t->localScale(), Vector3(1.5f));
    EXPECT_EQ(t->localPosition(), Vector3(2, 0, 0));
}

TEST_F(TransformTweensTest, WorldPositionTweenUnderAMovedParent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    // Passing false keeps the local position, so the target starts at world (10, 0, 0) and only y
    // changes during the tween.
    go->transform()->SetParent(parent->transform(), false);
    DOMove(go->transform(), Vector3(10, 8, 0), 0.5f).SetEase(Ease::Linear);
    Frames(32);
    EXPECT_NEAR(go->transform()->position().y, 8.0f, 1e-5f);
    EXPECT_NEAR(go->transform()->localPosition().y, 8.0f, 1e-5f);
}

TEST_F(TransformTweensTest, PopUpScaleWithOutBackOvershootsThenSettles) {
    Transform* t = go->transform();
    t->SetLocalScale(Vector3(0.3f));
    float largest = 0.0f;
    // The overshoot shows only between the ends, so it is caught on each update. OutBack peaks
    // near 1.1, which gives 0.3 + 0.7 x 1.1 = 1.07.
    DOScale(t, 1.0f, 0.5f).SetEase(Ease::OutBack).OnUpdate([&] { largest = std::max(largest, t->localScale().x); });
    Frames(32);
    EXPECT_GT(largest, 1.05f);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
}

TEST_F(TransformTweensTest, RotatingBy720DegreesBeyond360SpinsTwice) {
    // As a plain orientation 720 degrees equals 0, so only the Beyond360 mode turns at all here.
    DOLocalRotate(go->transform(), Vector3(0, 0, 720), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // Every eighth of a second is a quarter turn further: 90, 180, 270, 360, 450...
    for (int step = 1; step <= 8; ++step) {
        Frames(8);
        EXPECT_LT(AngleTo(Vector3(0, 0, 90.0f * step)), 0.05f) << "step " << step;
    }
}

TEST_F(TransformTweensTest, FastRotationTakesTheShorterWay) {
    go->transform()->SetLocalEulerAngles(Vector3(0, 350, 0));
    // From 350 to 10 the short way is 20 degrees through 0, which is where the half-way check
    // looks; the long way would pass 180.
    DOLocalRotate(go->transform(), Vector3(0, 10, 0), 0.5f).SetEase(Ease::Linear);
    Frames(16);
    EXPECT_LT(AngleTo(Vector3(0, 0, 0)), 0.05f);
    Frames(16);
    EXPECT_LT(AngleTo(Vector3(0, 10, 0)), 0.05f);
}

TEST_F(TransformTweensTest, TweensDieWithTheirTarget) {
    int kills = 0;
    Tween t = DOScale(go->transform(), 3.0f, 1.0f).OnKill([&] { ++kills; });
    Frames(4);
    Object::Destroy(go);
    Frames(4);  // the tween must not touch the destroyed transform
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(kills, 1);
}

TEST_F(TransformTweensTest, ALinkedObjectEndsATweenOfSomethingElse) {
    GameObject* owner = GameObject::Create("Owner");
    float v = 0.0f;
    // The tween writes a local float and has no object as its target, so the link alone ties its
    // life to owner.
    Tween t = To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f).SetLink(owner);
    Frames(2);
    Object::DestroyImmediate(owner);
    // Read after the owner is gone, so any later write by the tween would show as a difference.
    float frozen = v;
    Frames(4);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(v, frozen);
}

TEST_F(TransformTweensTest, KillByTargetEndsOnlyThatTargetsTweens) {
    GameObject* other = GameObject::Create("Other");
    Tween a = DOScale(go->transform(), 2.0f, 1.0f);
    Tween b = DOLocalMove(go->transform(), Vector3(1, 1, 1), 1.0f);
    Tween c = DOScale(other->transform(), 2.0f, 1.0f);
    // The true asks for completion first, so the end scale is written without a frame running. The
    // result counts the tweens killed.
    EXPECT_EQ(Kill(go->transform(), true), 2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
    EXPECT_EQ(go->transform()->localScale(), Vector3(2.0f));  // completed on the way out
    EXPECT_EQ(Kill(go), 0);  // the object is not the transform: tweens are found by their own target
}

}  // namespace
}  // namespace Engine::Tweening
