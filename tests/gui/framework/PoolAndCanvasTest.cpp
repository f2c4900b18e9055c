// The GUI pool, the root canvases' scaling and switches, and the popup tween.

#include "engine/platform/Screen.h"
#include "gui/pool/PoolManager.h"
#include "gui/transitions/GuiPopupTweener.h"
#include "tests/gui/framework/GuiTestSupport.h"

namespace Brimlow::Gui::Testing {

TEST_F(GuiTest, PoolHandsBackTheInstanceItTookBackAndRefusesStrangers) {
    Engine::GameObject* item = Engine::Scene::Current().CreateTemplateWith<Engine::RectTransform>("Item");
    // The pool gets the template to copy and the container of the dynamic canvas to work with.
    GuiPool::Pool pool(item, root.DynamicCanvas->TemporaryContainer());
    Engine::GameObject* first = pool.Spawn();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    pool.Unspawn(first);
    EXPECT_FALSE(first->activeSelf());
    // The same pointer proves reuse: a pool that made a fresh copy would return another object.
    EXPECT_EQ(pool.Spawn(), first);

    Engine::Testing::LogCapture log;
    Engine::GameObject* stranger = Engine::GameObject::Create("Stranger");
    pool.Unspawn(stranger);
    EXPECT_TRUE(log.Contains("Trying to unspawn object from another pool"));
    // A refused object is left as it was, not deactivated as one of the pool's own would be.
    EXPECT_TRUE(stranger->activeSelf());
}

TEST_F(GuiTest, PoolManagerDestroysWhatNoPoolMade) {
    // The Ref turns false once its object is destroyed, which a raw pointer could not show.
    Engine::Ref<Engine::GameObject> loose(Engine::GameObject::Create("Loose"));
    GuiPool::PoolManager::Unspawn(loose.Get());
    // The check waits a frame, so a destruction put off to the end of the frame has happened by
    // then.
    Frames(1);
    EXPECT_FALSE(loose);
    Engine::GameObject* item = Engine::Scene::Current().CreateTemplateWith<Engine::RectTransform>("Item");
    Engine::GameObject* spawned = GuiPool::PoolManager::Spawn(item);
    GuiPool::PoolManager::Unspawn(spawned);
    // The manager finds the pool again by its template, so the second Spawn for `item` hands back
    // the object just returned.
    EXPECT_EQ(GuiPool::PoolManager::Spawn(item), spawned);
}

// A plain TEST, since the function is static and needs no runtime. The factor is width / 1080 and
// is not held at 1 for narrow screens: 720 gives about 0.667.
TEST(CanvasBaseTest, ScaleFactorFollowsTheScreenWidthAgainst1080) {
    EXPECT_FLOAT_EQ(Canvases::CanvasBase::ScaleFactorFor(2160.0f), 2.0f);
    EXPECT_FLOAT_EQ(Canvases::CanvasBase::ScaleFactorFor(720.0f), 720.0f / 1080.0f);
}

TEST_F(GuiTest, DynamicCanvasSwitchesOnlyTheCanvasesOfActiveChildren) {
    auto* dynamic = root.DynamicCanvas.Get();
    Engine::GameObject* on = Engine::GameObject::CreateWith<Engine::RectTransform>("On", dynamic->transform());
    Engine::GameObject* off = Engine::GameObject::CreateWith<Engine::RectTransform>("Off", dynamic->transform());
    auto* onCanvas = on->AddComponent<Engine::Canvas>();
    auto* offCanvas = off->AddComponent<Engine::Canvas>();
    // Deactivated only after its canvas was added, so the canvas's own enabled flag is still true;
    // the last check shows that the switch passed it over.
    off->SetActive(false);
    dynamic->SetCanvasesEnabled(false);
    EXPECT_FALSE(onCanvas->enabled());
    EXPECT_TRUE(offCanvas->enabled());
}

TEST_F(GuiTest, InputBlockKeepsTheStaticCanvasNonInteractable) {
    Frames(2);
    auto* group = root.StaticCanvas->GetComponent<Engine::CanvasGroup>();
    EXPECT_TRUE(group->interactable);
    root.StaticCanvas->SetInputBlock(true);
    // The block is only checked after a frame, both when set and when lifted, so the test does not
    // demand that it act inside the call.
    Frames(1);
    EXPECT_FALSE(group->interactable);
    root.StaticCanvas->SetInputBlock(false);
    Frames(1);
    EXPECT_TRUE(group->interactable);
}

TEST_F(GuiTest, PopupElementsSettleOneAfterAnotherAndARestartSnapsThemFirst) {
    Engine::GameObject* object =
        Engine::GameObject::CreateWith<Engine::RectTransform>("Popup", root.StaticCanvas->transform());
    auto* popup = object->AddComponent<Transitions::GuiPopupTweener>();
    for (int i = 0; i < 3; ++i)
        popup->elements.emplace_back(
            Engine::GameObject::CreateWith<Engine::RectTransform>("E", object->transform())->transform());
    int ended = 0;
    // Raised once for each element that settles, not once for the whole popup, so the counter
    // shows how far the sequence has come.
    popup->EffectEnded.AddListener([&] { ++ended; });
    Engine::Time::SetTimeScale(0.0f);  // interface time
    popup->StartOpenTween();
    Frames(36);  // 0.5625 s: the first (0.5 s) has settled
    EXPECT_EQ(ended, 1);
    EXPECT_NE(popup->elements[2]->localScale().x, 1.0f);  // still on its way (the ease overshoots)
    popup->StartOpenTween();                              // snaps the other two to their final scale first
    // The two snapped elements report their end as well: 1 + 2 = 3. The restarted run then adds
    // three more, giving 6.
    EXPECT_EQ(ended, 3);
    // One second is enough for all three staggered elements to finish.
    Frames(64);
    EXPECT_EQ(ended, 6);
    EXPECT_FLOAT_EQ(popup->elements[2]->localScale().x, 1.0f);
}

}  // namespace Brimlow::Gui::Testing
