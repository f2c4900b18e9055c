/*
 * Checks how a camera maps between world, screen and viewport, where its aspect comes from, which
 * camera counts as main and what a clone takes along. Nothing is drawn and no frame runs: each
 * test makes cameras, sets fields and reads the answers at once. The expected numbers rest on a
 * screen of 1080 by 1920 pixels, with x to the right, y up from the bottom left corner and z the
 * distance along the view.
 */
#include "RenderTestSupport.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"

namespace Engine {
namespace {

using namespace Testing;

class CameraTest : public EngineTest {};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

struct ViewCase {
    const char* name;
    Vector3 position;
    Vector3 lookAt;
    bool orthographic;
};

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorld) {
    // The orthographic view aims 0.001 off straight down: looking exactly along the y axis would
    // leave the camera's roll undefined.
    const ViewCase views[] = {
        {"straight ahead", {0, 0, 0}, {0, 0, 1}, false},
        {"down onto a roof", {3, 20, -12}, {0, 0, 4}, false},
        {"from the side", {-15, 4, 2}, {0, 1, 2}, false},
        {"orthographic", {0, 10, 0}, {0, 0, 0.001f}, true},
    };
    // Corners, centre and odd places, at depths from 0.5 to 200. The depth tolerance grows with z
    // because float error does: 0.0005 at 5, 0.02 at 200.
    const Vector3 pixels[] = {{0, 0, 1}, {540, 960, 5}, {1079, 1919, 30}, {100, 1800, 0.5f}, {900, 40, 200}};
    for (const ViewCase& v : views) {
        Camera* camera = MakeCamera(v.position, v.lookAt);
        camera->orthographic = v.orthographic;
        for (Vector3 pixel : pixels) {
            const std::string what =
                std::string(v.name) + " at " + std::to_string(pixel.x) + "," + std::to_string(pixel.y);
            Vector3 world = camera->ScreenToWorldPoint(pixel);
            Vector3 back = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, pixel.x, 0.01f) << what;
            EXPECT_NEAR(back.y, pixel.y, 0.01f) << what;
            EXPECT_NEAR(back.z, pixel.z, 1e-4f * std::max(1.0f, pixel.z)) << what;
            // The ray through the pixel passes through the same world point.
            Ray ray = camera->ScreenPointToRay(pixel);
            // The ray starts at the near plane and slants away from the view axis, so the distance
            // along it differs from pixel.z and is found by projecting onto the ray.
            float along = glm::dot(world - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), world, 1e-3f * std::max(1.0f, pixel.z), what + " (ray)");
            // A second point on the same ray, at another depth, must fall on the same pixel. With
            // along = 4 it lies 3 units out; the added 1 keeps it clear of the ray's start when
            // along is small.
            Vector3 onScreen = camera->WorldToScreenPoint(ray.GetPoint(along * 0.5f + 1.0f));
            EXPECT_NEAR(onScreen.x, pixel.x, 0.01f) << what;
            EXPECT_NEAR(onScreen.y, pixel.y, 0.01f) << what;
        }
        Object::DestroyImmediate(camera->gameObject());
    }
}

TEST_F(CameraTest, ScreenCentreIsTheViewDirectionAndTheOriginIsBottomLeft) {
    Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    Ray centre = camera->ScreenPointToRay({540, 960, 0});
    ExpectNear(centre.direction, {0, 0, 1}, 1e-5f, "centre ray");
    EXPECT_NEAR(centre.origin.z, -10.0f + camera->nearClipPlane, 1e-4f) << "the ray starts on the near plane";

    // The viewport runs from 0 to 1 and (0, 0) is its bottom left corner; its z is a distance
    // along the view, so the 10 comes back unchanged.
    Vector3 bottomLeft = camera->WorldToScreenPoint(camera->ViewportToWorldPoint({0, 0, 10}));
    ExpectNear(bottomLeft, {0, 0, 10}, 1e-2f, "viewport (0,0)");
    Vector3 above = camera->WorldToScreenPoint({0, 1, 0});
    EXPECT_GT(above.y, 960.0f) << "up in the world is up on the screen";
    Vector3 right = camera->WorldToScreenPoint({1, 0, 0});
    EXPECT_GT(right.x, 540.0f) << "right in the world is right on the screen";
    // Measured along the view axis, not straight to the point: the camera is 10 behind it, while
    // the straight line is √101, about 10.05.
    EXPECT_NEAR(right.z, 10.0f, 1e-4f) << "z is the distance along the view";
}

TEST_F(CameraTest, VerticalFieldOfViewSpansTheScreenHeight) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    camera->fieldOfView = 90.0f;
    // At distance d a 90 degree view is 2d high.
    Vector3 top = camera->WorldToScreenPoint({0, 5, 5});
    EXPECT_NEAR(top.y, 1920.0f, 0.01f);
    // Half the height at distance 5 is 5, so half the width is 5 × 1080 / 1920 = 2.8125, which
    // lands on the right edge.
    Vector3 side = camera->WorldToScreenPoint({5.0f * 1080.0f / 1920.0f, 0, 5});
    EXPECT_NEAR(side.x, 1080.0f, 0.01f);
}

TEST_F(CameraTest, AspectFollowsTheScreenOrTheTargetTexture) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);
    Screen::SetResolution(1920, 1080);
    EXPECT_FLOAT_EQ(camera->aspect(), 1920.0f / 1080.0f);
    // A target texture takes over from the screen, 256 / 128 = 2, and the aspect set by hand below
    // overrides both.
    camera->SetTargetTexture(std::make_shared<RenderTexture>(256, 128));
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    EXPECT_EQ(camera->pixelWidth(), 256);
    camera->SetAspect(1.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
}

TEST_F(CameraTest, AReducedPictureThatStandsForTheScreenKeepsScreenPointsInScreenPixels) {
    Camera* camera = MakeCamera({3, 20, -12}, {0, 0, 4});
    const Vector3 pixels[] = {{0, 0, 5}, {540, 960, 5}, {1000, 300, 12}};
    // Taken while the camera still has no target, as the reference for the comparisons below.
    Vector3 world[3];
    for (int i = 0; i < 3; ++i) world[i] = camera->ScreenToWorldPoint(pixels[i]);
    // Drawn at a quarter of the screen and copied up to it: a touch still means the same place.
    camera->SetTargetTexture(std::make_shared<RenderTexture>(270, 481), true);
    EXPECT_EQ(camera->pixelWidth(), 270) << "drawn at the texture's size";
    // 270 / 481 is about 0.5613, not 0.5625, so an aspect taken from the texture would fail here.
    EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f) << "in the screen's shape";
    for (int i = 0; i < 3; ++i) {
        ExpectNear(camera->ScreenToWorldPoint(pixels[i]), world[i], 1e-3f, "screen point " + std::to_string(i));
        ExpectNear(camera->WorldToScreenPoint(world[i]), pixels[i], 1e-2f, "back " + std::to_string(i));
    }
    // An ordinary target measures screen points in its own pixels again.
    camera->SetTargetTexture(std::make_shared<RenderTexture>(270, 480));
    EXPECT_FALSE(camera->targetStandsForScreen());
    // The point seen at the screen's middle, 540 of 1080, is now at the middle of 270.
    EXPECT_NEAR(camera->WorldToScreenPoint(world[1]).x, 135.0f, 0.01f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Made first but without the tag: main must pass over it, yet it still counts among allCameras
    // at the end.
    Camera* other = MakeCamera({0, 0, 0}, {0, 0, 1}, "Untagged");
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 1});
    Camera* second = MakeCamera({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Camera::main(), first);
    // Disabling the component and deactivating its object must both take a camera out of the
    // running.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}

TEST_F(CameraTest, CloneKeepsSettingsButNotPreRenderCallbacks) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    camera->fieldOfView = 35.0f;
    camera->depth = 3.0f;
    int calls = 0;
    camera->AddPreRenderCallback([&](Camera&) { ++calls; });
    Camera* clone = Instantiate(camera);
    EXPECT_FLOAT_EQ(clone->fieldOfView, 35.0f);
    EXPECT_FLOAT_EQ(clone->depth, 3.0f);
    // A copied callback would raise the same counter, since the lambda holds it by reference; 0
    // here and 1 after the original's turn tell the two apart.
    clone->InvokePreRender();
    EXPECT_EQ(calls, 0);
    camera->InvokePreRender();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Engine
