// Combat feedback: the hit flash and the damage overlay timings, effects that announce each stop,
// and the confetti playing once per win however often it was switched on and off.

#include <gtest/gtest.h>

#include <cmath>

#include "common/core/GamePoolManager.h"
#include "common/core/Pool.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/combat/CombatFixture.h"
#include "game/combat/effects/Billboard.h"
#include "game/combat/effects/Conffeti.h"
#include "game/combat/effects/DamageFX.h"
#include "game/combat/effects/FXController.h"
#include "game/combat/effects/HitBlink.h"
#include "game/combat/effects/SaturatedSprite.h"

namespace Rooftop::Combat::Testing {
namespace {

using Engine::Color;

// Steps the scene frame by frame and compares colours, particle counts, screen positions and
// materials with values worked out by hand. Frames last 1/64 s, so the flash time of 0.25 s used
// here is 16 frames and its halfway point falls exactly on frame 8. The flash and overlay tests
// start a blink and then read the colour at chosen frames; the others spawn or switch objects,
// raise events and look at what is left. These two colours are the ends between which the
// material's flash fades.
constexpr Color kOwn{0.8f, 0.1f, 0.1f, 1.0f};
constexpr Color kFlash{1.0f, 1.0f, 1.0f, 1.0f};

void ExpectColor(const Color& actual, const Color& expected, const std::string& when) {
    // The comparison allows for rounding in the blend. The label is needed because a failure is
    // reported at these shared lines, not at the frame that was being checked.
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << when;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << when;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << when;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << when;
}

class EffectsTest : public CombatTest {
protected:
    HitBlink* Blinker(std::shared_ptr<Engine::Material> material) {
        auto* blink = Engine::GameObject::Create("Prop")->AddComponent<HitBlink>();
        blink->BlinkTime = 0.25f;  // 16 frames
        blink->BlinkColor = kFlash;
        // Without a material the component is left as created, which is the state the test of a
        // blink without one needs.
        if (material) blink->SetMaterial(std::move(material));
        return blink;
    }
};

TEST_F(EffectsTest, AHitFlashShowsNothingForHalfItsTimeThenFadesFromTheFlashColour) {
    auto material = Engine::Material::Create("Rooftop/Lit", kOwn);
    HitBlink* blink = Blinker(material);
    blink->Blink();
    // After frame 8 exactly 0.125 s is left, half of the flash, and the material must still show
    // its own colour.
    for (int frame = 1; frame <= 8; ++frame) {
        Frames(1);
        ExpectColor(material->color(), kOwn, "frame " + std::to_string(frame));
    }
    Frames(1);  // 0.109375 s left: r = 0.125
    ExpectColor(material->color(), Color::Lerp(kFlash, kOwn, 0.125f), "first frame of the fade");
    // Frame 12 leaves 0.0625 s of the 0.125 s fade, so the blend is 1 - 0.0625 / 0.125 = 0.5.
    Frames(3);
    ExpectColor(material->color(), Color::Lerp(kFlash, kOwn, 0.5f), "halfway back");
    // This reaches frame 17, one past the 16 of the flash, so it is over and the own colour must
    // be back.
    Frames(5);
    EXPECT_FALSE(blink->IsBlinking());
    ExpectColor(material->color(), kOwn, "after the flash");
}

TEST_F(EffectsTest, ASecondHitInsideAFlashRestartsIt) {
    auto material = Engine::Material::Create("Rooftop/Lit", kOwn);
    HitBlink* blink = Blinker(material);
    blink->Blink();
    // Ten frames lie inside the fade of the first flash, so the second blink interrupts it midway.
    Frames(10);
    blink->Blink();
    Frames(8);
    ExpectColor(material->color(), kOwn, "first half of the new flash");
    // This frame proves the restart. It is the 19th since the first blink, when a flash that had
    // not restarted would be over and show the own colour; counted from the second blink it is the
    // 9th, the first of the fade.
    Frames(1);
    ExpectColor(material->color(), Color::Lerp(kFlash, kOwn, 0.125f), "the new flash shows");
}

TEST_F(EffectsTest, ABlinkWithoutAMaterialDoesNothing) {
    HitBlink* blink = Blinker(nullptr);
    blink->Blink();
    EXPECT_FALSE(blink->IsBlinking());
}

TEST_F(EffectsTest, AMaterialWithoutAMainColourIsNeverChanged) {
    auto material = Engine::Material::Create("Rooftop/ParticlesAdditive");
    material->SetFloat("_Other", 3.0f);
    std::shared_ptr<Engine::Material> bare = std::make_shared<Engine::Material>(*material);
    HitBlink* blink = Blinker(bare);
    // The capture starts after the material is set up, so that only warnings from the flash count.
    // The 20 frames below outlast its 16.
    Engine::Testing::LogCapture log;
    blink->Blink();
    Frames(20);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0) << "no colour is read or written";
}

TEST_F(EffectsTest, TheDamageOverlayShowsAtOnceAndFadesOverTheSecondHalf) {
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Overlay");
    // The object stays inactive until the component's time and colour are set, so it does not
    // start with other values.
    go->SetActive(false);
    auto* image = go->AddComponent<Engine::Image>();
    // The image starts fully transparent, and this is the colour the overlay must fade back to.
    image->SetColor({1, 0, 0, 0});
    auto* overlay = go->AddComponent<DamageFX>();
    overlay->BlinkTime = 0.25f;
    overlay->BlinkColor = {1, 0, 0, 0.5f};
    go->SetActive(true);
    overlay->Blink();
    Frames(1);
    ExpectColor(image->color(), {1, 0, 0, 0.5f}, "at once");
    // Frame 8 is the last of the first half. Unlike the hit flash, the overlay shows its full
    // colour during this half.
    Frames(7);
    ExpectColor(image->color(), {1, 0, 0, 0.5f}, "through the first half");
    Frames(4);  // 0.0625 s left: halfway back
    ExpectColor(image->color(), {1, 0, 0, 0.25f}, "halfway back");
    Frames(5);
    EXPECT_FALSE(overlay->IsBlinking());
    ExpectColor(image->color(), {1, 0, 0, 0}, "after");
}

TEST_F(EffectsTest, AnEffectAnnouncesEachStopAgainAfterItWasPooledAndSpawnedAgain) {
    struct StopLog {
        void On(FXController* fx) { stopped.push_back(fx); }
        std::vector<FXController*> stopped;
    } log;
    Flow::EventManager::StartListening(FXController::EffectStopped_Event, &log, &StopLog::On);
    Engine::GameObject* burst = Engine::Resources::Load(CombatTemplatePaths::HitBurst);
    Quillon::Common::Pool* pool = Quillon::Common::GamePoolManager::GetPool(burst);
    Engine::GameObject* first = pool->Spawn();
    Frames(64);
    ASSERT_EQ(log.stopped.size(), 1u);
    // The pool contains an object while it is out in use, so false here means that it has been
    // given back.
    EXPECT_FALSE(pool->Contains(first)) << "nobody kept it: it went home";
    Engine::GameObject* again = pool->Spawn();
    EXPECT_EQ(again, first);
    Frames(64);
    EXPECT_EQ(log.stopped.size(), 2u);
    // The log is a local object and the event manager holds its address, so it must stop listening
    // before the test ends.
    Flow::EventManager::StopListening(FXController::EffectStopped_Event, &log, &StopLog::On);
}

TEST_F(EffectsTest, TheConfettiPlaysOncePerWinHoweverOftenItWasSwitchedOnAndOff) {
    Engine::GameObject* confetti =
        Engine::Scene::Current().Instantiate(Engine::Resources::Load(CombatTemplatePaths::Confetti));
    // If each enabling added a listener and disabling did not remove it, one win would start
    // several bursts.
    for (int i = 0; i < 3; ++i) {
        confetti->SetActive(false);
        confetti->SetActive(true);
    }
    auto* particles = confetti->GetComponent<Engine::ParticleSystem>();
    EXPECT_FALSE(particles->isPlaying());
    Flow::EventManager::TriggerEvent(Conffeti::On_Last_Bot_Start_Dying_Event);
    EXPECT_TRUE(particles->isPlaying());
    Frames(1);
    // The particle system's own cap may be below 160, so the smaller of the two is expected; a cap
    // of 100 would give 100.
    int oneBurst = particles->main.maxParticles < 160 ? particles->main.maxParticles : 160;
    EXPECT_EQ(particles->particleCount(), oneBurst) << "one burst, not one per enabling";
}

// A bar off the middle of the view, under a turned owner, read on the screen: its two ends at the
// same height whatever the camera's pitch, yaw and roll. The bar is made while another camera is
// the main one, which is then gone, as the bots' templates are made before the camera rig.
TEST_F(EffectsTest, ABillboardedBarLiesLevelOnTheScreenOfTheMainCameraInForce) {
    struct Case {
        const char* name;
        Engine::Vector3 euler;  // the camera's pitch, yaw, roll in degrees
    };
    const Case cases[] = {{"looking down steeply", {55.0f, 0.0f, 0.0f}},
                          {"pitched and turned", {30.0f, 120.0f, 0.0f}},
                          {"rolled", {50.0f, -20.0f, 12.0f}},
                          {"rolled the other way, looking up", {-15.0f, 200.0f, -9.0f}}};
    for (const Case& c : cases) {
        Engine::GameObject* earlier = Engine::GameObject::Create("Earlier camera");
        earlier->SetTag("MainCamera");
        earlier->AddComponent<Engine::Camera>();
        Engine::GameObject* owner = Engine::GameObject::Create("Bot");
        // The owner is turned and tilted so that a bar which merely kept its parent's rotation
        // would not lie level.
        owner->transform()->SetRotation(Engine::Math::Euler(0.0f, 75.0f, 20.0f));
        Engine::GameObject* bar = Engine::GameObject::Create("Bar", owner->transform());
        bar->AddComponent<Billboard>();
        // The bar runs a frame under the earlier camera. If it held on to that camera, it would
        // fail once the new one takes over.
        Frames(1);
        Engine::Object::DestroyImmediate(earlier);

        Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        // The same rotation turns the camera and places the owner, so the bar lands at the same
        // spot in the view in each case.
        const Engine::Quaternion look = Engine::Math::Euler(c.euler.x, c.euler.y, c.euler.z);
        cameraObject->transform()->SetRotation(look);
        // The bar a little up and to the left of the middle of the view, 12 units away.
        owner->transform()->SetPosition(look * Engine::Vector3(-3.0f, 2.0f, 12.0f));
        Frames(1);

        const Engine::Vector3 left = camera->WorldToScreenPoint(bar->transform()->TransformPoint({-0.5f, 0, 0}));
        const Engine::Vector3 right = camera->WorldToScreenPoint(bar->transform()->TransformPoint({0.5f, 0, 0}));
        // The ends must be more than a pixel apart and in order; a bar seen edge-on or mirrored
        // would make the angle below meaningless.
        ASSERT_GT(right.x - left.x, 1.0f) << c.name << ": the bar reads left to right";
        const float slant = glm::degrees(std::atan2(right.y - left.y, right.x - left.x));
        EXPECT_NEAR(slant, 0.0f, 0.1f) << c.name;
        // Both objects go before the next case, which must begin with its own earlier camera as
        // the main one.
        Engine::Object::DestroyImmediate(cameraObject);
        Engine::Object::DestroyImmediate(owner);
    }
}

TEST_F(EffectsTest, ASaturatedSpriteGivesItsImageADesaturatedCopyAndTakesItAway) {
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Icon");
    auto* image = go->AddComponent<Engine::Image>();
    auto shared = Engine::Material::Create("UI/Default");
    // The image is given a plain pointer, so the test keeps the shared material alive through its
    // own variable.
    image->SetMaterial(shared.get());
    auto* sprite = go->AddComponent<SaturatedSprite>();
    sprite->saturatedImage = image;
    Frames(1);
    const auto* own = static_cast<const Engine::Material*>(image->material());
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get()) << "a copy, so other images keep their colours";
    EXPECT_EQ(own->GetFloat("_Desaturate"), 1.0f);
    EXPECT_EQ(shared->GetFloat("_Desaturate"), 0.0f);
    Engine::Object::DestroyImmediate(sprite);
    // The image is left with no material at all, not with the shared one it had before.
    EXPECT_EQ(image->material(), nullptr);
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
