// The camera rig: the camera rides with the rig root, a barrel's blast shakes it, and its start
// pose, zoom requests and orbit placement behave as the flow expects.

#include <gtest/gtest.h>

#include "engine/curves/AnimationCurve.h"
#include "engine/effects/ImpulseListener.h"
#include "engine/render/Camera.h"
#include "game/combat/CombatFixture.h"
#include "game/combat/camera/CameraController.h"
#include "game/combat/explosives/ExplosiveConfig.h"
#include "game/combat/explosives/ExplosiveController.h"

namespace Rooftop::Combat::Testing {
namespace {

using Engine::Vector3;

class CameraTest : public CombatTest {
protected:
    // The camera object stays inactive until the rig has its Root, so no component wakes up half
    // configured. The camera sits 2 units above the root, at (0, 32, -40) in the world.
    void SetUp() override {
        CombatTest::SetUp();
        root = Engine::GameObject::Create("Rig")->transform();
        root->SetPosition({0, 30, -40});
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera", root);
        cameraObject->SetActive(false);
        cameraObject->transform()->SetLocalPosition({0, 2, 0});
        camera = cameraObject->AddComponent<Engine::Camera>();
        shake = cameraObject->AddComponent<Engine::ImpulseListener>();
        rig = cameraObject->AddComponent<CameraController>();
        rig->Root = root;
        cameraObject->SetActive(true);
    }
    Engine::Transform* root = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::ImpulseListener* shake = nullptr;
    CameraController* rig = nullptr;
};

TEST_F(CameraTest, TheCameraFollowsTheRigRoot) {
    root->SetPosition({10, 25, -30});
    Frames(1);
    EXPECT_EQ(camera->transform()->position(), Vector3(10, 27, -30));
    // A quarter turn about the vertical axis leaves the camera where it is, because its offset
    // from the root lies along that axis; only its forward turns, from +z to +x.
    root->SetRotation(Engine::Math::Euler(0, 90, 0));
    Frames(1);
    EXPECT_NEAR(glm::distance(camera->transform()->position(), Vector3(10, 27, -30)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(camera->transform()->forward(), Vector3(1, 0, 0)), 0.0f, 1e-4f);
}

// The barrel gets its config while still inactive and is activated afterwards. The rest pose is
// taken in local space, so it describes the camera's place on the rig without the rig's own
// position.
TEST_F(CameraTest, ABarrelBlastShakesTheCameraAndTheShakeFades) {
    Engine::GameObject* go = MakeProp(CombatTemplatePaths::Barrel, {0, 0, 0});
    auto* barrel = go->GetComponent<ExplosiveController>();
    auto config = std::make_shared<ExplosiveConfig>();
    config->Radius = 4.0f;
    config->Power = 1000.0f;
    barrel->Config = config;
    go->SetActive(true);
    Vector3 rest = camera->transform()->localPosition();
    barrel->Explode(0.5f);
    float largest = 0.0f;
    // The largest offset over a quarter of a second is kept, because a single frame may catch the
    // shake near zero. A Power of 1000 gives a strength of 1.
    for (int frame = 0; frame < 16; ++frame) {
        Frames(1);
        largest = std::max(largest, glm::length(shake->appliedOffset()));
    }
    EXPECT_GT(largest, 0.05f) << "strength Power x 0.001 reaches the camera";
    Frames(32);
    // The offset ends at exactly zero and the camera is back at its rest position, so the shake is
    // taken off again instead of accumulating in the transform.
    EXPECT_EQ(shake->appliedOffset(), Vector3(0.0f));
    EXPECT_NEAR(glm::distance(camera->transform()->localPosition(), rest), 0.0f, 1e-5f);
}

// SetupCamera is given the same position the root already has, so this test does not tell which of
// the two a reset restores.
TEST_F(CameraTest, ResetCameraPutsTheRootBackAndClearsEveryRequest) {
    rig->StartZoom();
    rig->StartRotate();
    rig->SetupCamera({0, 0, 0}, {0, 30, -40}, 50.0f, 5.0f, 90.0f, Engine::AnimationCurve::Constant(0, 1, 1));
    rig->SetRotate();
    Frames(4);
    // Without proof that the root has moved, the position check after the reset would pass even if
    // ResetCamera did nothing.
    ASSERT_GT(glm::distance(root->position(), Vector3(0, 30, -40)), 1.0f);
    rig->ResetCamera();
    EXPECT_EQ(root->position(), Vector3(0, 30, -40));
    EXPECT_FALSE(rig->IsZooming());
    EXPECT_FALSE(rig->IsRotating());
    EXPECT_EQ(rig->CurrentAngle(), 0.0f);
}

// TestZoom is a toggle, and the two requests exclude each other: each call sets one and clears the
// other.
TEST_F(CameraTest, TestZoomTwiceZoomsThenUnzooms) {
    rig->TestZoom();
    EXPECT_TRUE(rig->IsZooming());
    EXPECT_FALSE(rig->IsUnZooming());
    rig->TestZoom();
    EXPECT_FALSE(rig->IsZooming());
    EXPECT_TRUE(rig->IsUnZooming());
}

// An angle of 270 is taken as 270 - 360 = -90, the shorter way round. The curve's value decides
// how much of it applies at the start: none at 0, all of it at 1.
TEST_F(CameraTest, TheOrbitStartAngleTakesTheShorterArc) {
    rig->SetupCamera({0, 0, 0}, {0, 30, -40}, 50.0f, 5.0f, 270.0f, Engine::AnimationCurve::Constant(0, 1, 0));
    EXPECT_EQ(rig->CurrentAngle(), 0.0f);
    rig->SetupCamera({0, 0, 0}, {0, 30, -40}, 50.0f, 5.0f, 270.0f, Engine::AnimationCurve::Constant(0, 1, 1));
    EXPECT_EQ(rig->CurrentAngle(), -90.0f);
}

// The offset (0, 30, -40) is already 50 long, so scaling it to 50 leaves the root in place. Two
// frames last about 0.031 s, past the 0.01 s wait. The gaze stays horizontal although the root is
// 30 units above the centre it orbits.
TEST_F(CameraTest, ThePlacementWaitsThenPutsTheRootOnItsOrbitWithALevelGaze) {
    rig->SetupCamera({0, 0, 0}, {0, 30, -40}, 50.0f, 5.0f, 0.0f, Engine::AnimationCurve::Constant(0, 1, 1));
    rig->SetRotate();
    EXPECT_EQ(root->position(), Vector3(0, 30, -40)) << "nothing moves before 0.01 s";
    Frames(2);
    EXPECT_NEAR(glm::distance(root->position(), Vector3(0, 30, -40)), 0.0f, 1e-3f) << "the direction scaled to 50";
    EXPECT_NEAR(root->forward().y, 0.0f, 1e-5f);
    EXPECT_NEAR(root->forward().z, 1.0f, 1e-5f);
}

// Only the depth bit is tested, so other texture modes may be set beside it.
TEST_F(CameraTest, TheCameraRendersADepthTexture) {
    EXPECT_NE(camera->depthTextureMode & Engine::DepthTextureDepth, 0u);
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
