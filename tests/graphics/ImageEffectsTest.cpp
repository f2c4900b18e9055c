// The image-effect stage and quality-dependent objects following the quality manager.
#include "GraphicsTestSupport.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "graphics/ImageEffects.h"
#include "graphics/QualityDependent.h"

namespace Brimlow::GameGraphics {
namespace {

using Engine::Camera;
using Engine::GameObject;

// Sets up a main camera, an image-effect stage on a camera of its own and a quality manager. The
// tests change the level or its settings and read what the stage did: the main camera's target
// texture, the copy to the screen and the values published to shaders. A second fixture checks
// that QualityDependent switches its heavy parts with the level. Both components hear of a new
// level through a listener on the manager, and several tests count those listeners to prove that
// none is doubled or left behind.
class ImageEffectsTest : public Testing::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        main = MakeMainCamera();
        GameObject* go = GameObject::Create("ImageEffects");
        go->AddComponent<Camera>();
        effects = go->AddComponent<ImageEffects>();
        // Written after the base SetUp has put in a fresh store and before the manager starts, so
        // that the manager comes up on index 2, High.
        Engine::PlayerPrefs::SetInt("qualitySettings", 2);
        manager = MakeManager();
        Frames(1);
    }
    // Describes the last frame rendered, so a test has to run a frame after a change before
    // reading it.
    const Engine::RenderFrameData& frame() { return runtime->Service<Engine::Renderer>().lastFrame(); }

    Camera* main = nullptr;
    ImageEffects* effects = nullptr;
    QualityManager* manager = nullptr;
};

TEST_F(ImageEffectsTest, EachLevelDrawsTheMainCameraAtItsResolutionAndMultisampling) {
    struct Case {
        Quality level;
        int width, height, samples;
        float strength;  // of the colour treatment: lighter on Low, richer on Ultra, never off
        float glow;      // the bright parts' halo: Ultra's alone
    };
    for (Case c : {Case{Quality::Low, 540, 960, 1, 0.8f, 0.0f}, Case{Quality::Medium, 540, 960, 2, 1.0f, 0.0f},
                   Case{Quality::High, 1080, 1920, 2, 1.1f, 0.0f}, Case{Quality::Ultra, 1080, 1920, 4, 1.3f, 1.0f}}) {
        manager->SetQuality(c.level);
        Frames(1);
        const auto& rt = main->targetTexture();
        ASSERT_TRUE(rt) << QualityName(c.level);
        EXPECT_EQ(rt->width(), c.width) << QualityName(c.level);
        EXPECT_EQ(rt->height(), c.height);
        EXPECT_EQ(rt->antiAliasing(), c.samples);
        EXPECT_EQ(rt->name(), "Main Camera RT");
        // A fatal check, because the lines below read the first blit.
        ASSERT_EQ(frame().blits.size(), 1u) << "copied to the screen";
        EXPECT_FALSE(frame().blits[0].destination);
        const Engine::BlitEffect& graded = frame().blits[0].effect;
        // The vignette is neutral at 0, so its strength multiplies it directly.
        EXPECT_NEAR(graded.vignette, effects->Effect.vignette * c.strength, 1e-5f) << QualityName(c.level);
        // Saturation is neutral at 1, so the strength scales the distance from 1. A base of 1.2,
        // for example, becomes 1.16 on Low (0.8) and 1.26 on Ultra (1.3).
        EXPECT_NEAR(graded.saturation - 1.0f, (effects->Effect.saturation - 1.0f) * c.strength, 1e-5f);
        EXPECT_EQ(graded.glow, c.glow) << QualityName(c.level);
        EXPECT_EQ(frame().passes[0].targetSize.width, c.width) << "the main camera draws off-screen";
    }
}

// Touches arrive in screen pixels, while on Low the camera draws into a texture of half the size.
// The point at x = 900 lies outside a picture 540 wide, so reading it as a texture pixel would
// send the ray somewhere else.
TEST_F(ImageEffectsTest, ATouchMeansTheSamePlaceOnEveryLevel) {
    main->transform()->SetPosition({0, 12, -10});
    main->transform()->LookAt({0, 0, 0});
    const Engine::Vector3 touch(900, 300, 0);
    // High draws at the full 1080 x 1920, so its ray and label position serve as the reference for
    // Low.
    manager->SetQuality(Quality::High);
    Frames(1);
    const Engine::Ray native = main->ScreenPointToRay(touch);
    const Engine::Vector3 label = main->WorldToScreenPoint({2, 0, 1});  // where a world label shows
    manager->SetQuality(Quality::Low);                                  // drawn at half the screen's size
    Frames(1);
    ASSERT_EQ(main->targetTexture()->width(), 540);
    const Engine::Ray reduced = main->ScreenPointToRay(touch);
    EXPECT_NEAR(glm::length(reduced.direction - native.direction), 0.0f, 1e-5f);
    // The tolerance is wider than for the ray because these are pixel positions in the hundreds,
    // not parts of a unit vector.
    EXPECT_NEAR(glm::length(main->WorldToScreenPoint({2, 0, 1}) - label), 0.0f, 1e-3f);
}

TEST_F(ImageEffectsTest, AQuarterResolutionLevelDrawsAt270By480) {
    // Changes the settings of the active level, High, in place. That raises no quality change, so
    // the stage has to be initialized again by hand. A quarter of 1080 x 1920 is 270 x 480.
    manager->Settings()->SettingLevels[2].second.GeneralDownsample = GraphicsSettings::GeneralDownsample::Downsample4x4;
    effects->Initialize();
    EXPECT_EQ(effects->screenSize(), Engine::Vector2(270, 480));
    EXPECT_EQ(main->targetTexture()->width(), 270);
}

TEST_F(ImageEffectsTest, NativeWithoutPostProcessingOrMultisamplingDrawsStraightToTheScreen) {
    auto& high = manager->Settings()->SettingLevels[2].second;
    // High already draws at native size. With post-processing and multisampling off as well,
    // nothing is left that needs an off-screen picture, so the target, the stage's camera and the
    // copy should all go.
    high.PostProcessEnabled = false;
    high.GeneralAntiAliasing = GraphicsSettings::AntiAliasing::None;
    effects->Initialize();
    Frames(1);
    EXPECT_FALSE(main->targetTexture());
    EXPECT_FALSE(effects->GetComponent<Camera>()->enabled());
    EXPECT_TRUE(frame().blits.empty());
    // Ultra's settings were not touched, so it needs the off-screen picture again. This also shows
    // that the stage still listens while its camera is off.
    manager->SetQuality(Quality::Ultra);  // the stage comes back with a richer level
    Frames(1);
    EXPECT_TRUE(main->targetTexture());
    EXPECT_EQ(frame().blits.size(), 1u);
}

TEST_F(ImageEffectsTest, ThePictureIsPublishedToShadersWithItsSize) {
    Frames(1);
    const auto& rt = main->targetTexture();
    EXPECT_EQ(Engine::Shader::GetGlobalTexture(Engine::Shader::PropertyToID("_InputSampler0")), rt->colorTexture());
    // The vector holds width and height, then their reciprocals, the size of one texel in texture
    // coordinates.
    EXPECT_EQ(Engine::Shader::GetGlobalVector(Engine::Shader::PropertyToID("_InputSampler0Size")),
              Engine::Vector4(1080, 1920, 1.0f / 1080, 1.0f / 1920));
}

TEST_F(ImageEffectsTest, DisablingGivesTheScreenBackToTheMainCameraAndStopsListening) {
    effects->SetEnabled(false);
    EXPECT_FALSE(main->targetTexture());
    // On Low an enabled stage would give the camera a 540 x 960 target, so an empty target here
    // means that the change was not heard.
    manager->SetQuality(Quality::Low);
    Frames(1);
    EXPECT_FALSE(main->targetTexture()) << "no longer follows the manager";
}

TEST_F(ImageEffectsTest, ReEnablingListensOnceAndDestroyingLeavesTheCameraSafe) {
    for (int i = 0; i < 3; ++i) {
        effects->SetEnabled(false);
        effects->SetEnabled(true);
    }
    // If disabling did not remove the listener, the three rounds would leave four of them here.
    EXPECT_EQ(manager->OnQualityChangedListenerCount(), 1u);
    // Fetched while the stage still exists. Only the component is destroyed below, so its object
    // and this camera live on.
    Camera* camera = effects->GetComponent<Camera>();
    Engine::Object::Destroy(effects);
    // Lets the destruction take effect before the listeners are counted.
    Frames(1);
    EXPECT_EQ(manager->OnQualityChangedListenerCount(), 0u);
    EXPECT_FALSE(main->targetTexture());
    Frames(2);  // the copying camera still renders, and no longer calls the destroyed stage
    EXPECT_TRUE(camera->enabled());
    EXPECT_TRUE(frame().blits.empty());
}

TEST_F(ImageEffectsTest, NormalizeColorScalesToAnAverageOfOneAndMakesBlackWhite) {
    // The average of the three colours is 0.4, and dividing by it gives 0.5, 1.0 and 1.5. Alpha
    // does not follow the input of 0.5 and comes out as 1.
    const Engine::Color n = ImageEffects::NormalizeColor({0.2f, 0.4f, 0.6f, 0.5f});
    EXPECT_NEAR(n.r, 0.5f, 1e-5f);
    EXPECT_NEAR(n.g, 1.0f, 1e-5f);
    EXPECT_NEAR(n.b, 1.5f, 1e-5f);
    EXPECT_EQ(n.a, 1.0f);
    // Black has an average of zero, which cannot be divided by, so it becomes plain white.
    const Engine::Color w = ImageEffects::NormalizeColor({0, 0, 0, 0});
    EXPECT_EQ(w.r + w.g + w.b + w.a, 4.0f);
}

// Starts at Low with one heavy object and one heavy script, so that both begin switched off and
// each test can watch them follow the level.
class QualityDependentTest : public Testing::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        Engine::PlayerPrefs::SetInt("qualitySettings", 0);
        manager = MakeManager();
        heavy = GameObject::Create("Smoke");
        GameObject* go = GameObject::Create("Dependent");
        // Kept inactive while its fields are filled in, so that the component first runs with its
        // heavy object and script already in place.
        go->SetActive(false);
        dependent = go->AddComponent<QualityDependent>();
        dependent->_heavyObjects = {heavy};
        // The field takes a Behaviour, and the tests look only at its enabled flag, so the stage
        // serves here as a ready example.
        script = GameObject::Create("Heavy")->AddComponent<ImageEffects>();
        dependent->_heavyScript = script;
        go->SetActive(true);
        Frames(1);
    }
    QualityManager* manager = nullptr;
    QualityDependent* dependent = nullptr;
    GameObject* heavy = nullptr;
    Engine::Behaviour* script = nullptr;
};

TEST_F(QualityDependentTest, HeavyPartsRunFromConfigurationTwoUpAfterEveryChange) {
    EXPECT_FALSE(heavy->activeSelf()) << "Low at the first frame";
    EXPECT_FALSE(script->enabled());
    // The order covers steps up, the drop from Ultra to Low and a jump from Low straight to High,
    // so switching off is tested as well as switching on.
    for (Quality q : {Quality::Medium, Quality::High, Quality::Ultra, Quality::Low, Quality::High}) {
        manager->SetQuality(q);
        // The limit is index 2: Medium, at 1, keeps the heavy parts off and High turns them on.
        const bool expected = static_cast<int>(q) >= 2;
        EXPECT_EQ(heavy->activeSelf(), expected) << QualityName(q);
        EXPECT_EQ(script->enabled(), expected);
        EXPECT_EQ(dependent->IsHighQuality(), expected);
    }
}

TEST_F(QualityDependentTest, ADisabledObjectNoLongerFollowsTheQualityAndAReEnabledOneFollowsAgain) {
    for (int round = 0; round < 3; ++round) {
        dependent->SetEnabled(false);
        dependent->SetEnabled(true);
    }
    EXPECT_EQ(manager->OnQualityChangedListenerCount(), 1u) << "one listener however often it was enabled";
    dependent->SetEnabled(false);
    EXPECT_EQ(manager->OnQualityChangedListenerCount(), 0u);
    manager->SetQuality(Quality::Ultra);
    // The object was at Low when it was disabled, so its heavy parts keep that state although the
    // manager is now at Ultra.
    EXPECT_FALSE(heavy->activeSelf()) << "its listener went with the disable";
    dependent->SetEnabled(true);
    EXPECT_EQ(manager->OnQualityChangedListenerCount(), 1u);
    manager->SetQuality(Quality::Low);
    manager->SetQuality(Quality::High);
    EXPECT_TRUE(heavy->activeSelf());
}

TEST_F(QualityDependentTest, DestroyingTheManagerLeavesTheObjectSafe) {
    Engine::Object::Destroy(manager->gameObject());
    // The manager has to be really gone before the calls below, which is the case they test.
    Frames(1);
    dependent->SetEnabled(false);  // nothing left to remove its listener from
    // With no manager to ask, setting up again must leave the heavy parts off.
    dependent->Setup();
    EXPECT_FALSE(heavy->activeSelf());
}

}  // namespace
}  // namespace Brimlow::GameGraphics
