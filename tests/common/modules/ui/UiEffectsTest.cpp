// The interface effects: pop-in timings driven by the tween library, the safe-area panel, the
// self-removing particle effect and the outline with its glint.
#include <vector>

#include "common/modules/ui/CustomOutline.h"
#include "common/modules/ui/DestroyAfterPlay.h"
#include "common/modules/ui/LabelPopupFx.h"
#include "common/modules/ui/SafeArea.h"
#include "common/modules/ui/UIWindowPopupFx.h"
#include "engine/ui/UiTestSupport.h"

namespace Quillon::Common::Modules::UI {
namespace {

using Engine::GameObject;
using Engine::Vector3;

constexpr int kFramesPerSecond = 64;  // the test frame is 1/64 s

class UiEffectsTest : public Engine::Testing::UiTest {
protected:
    // The product is cut to whole frames: 0.25 s runs 16 of them.
    void Seconds(float s) { Frames(static_cast<int>(s * kFramesPerSecond)); }
};

TEST_F(UiEffectsTest, ALabelPopsInOvershootingStaysAndPopsOutThenHidesItself) {
    GameObject* go = GameObject::Create("Label");
    // Added while inactive, so the effect starts from SetActive, the same way it restarts at the
    // end of the test.
    go->SetActive(false);
    go->AddComponent<LabelPopupFx>();
    go->SetActive(true);
    EXPECT_EQ(go->transform()->localScale(), Vector3(0.3f));
    float peak = 0.0f;
    // These 32 frames cover the whole 0.5 s pop-in, and the highest scale seen reveals the
    // overshoot.
    for (int i = 0; i < kFramesPerSecond / 2; ++i) {
        Frames(1);
        peak = std::max(peak, go->transform()->localScale().x);
    }
    EXPECT_GT(peak, 1.0f) << "ease-out-back overshoots";
    Frames(2);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1.0f)) << "landed after 0.5 s";
    // 60 frames on top of the 34 already run make 94, two short of 1.5 s.
    Seconds(1.0f - 4.0f / kFramesPerSecond);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1.0f)) << "still shown just before 1.5 s";
    EXPECT_TRUE(go->activeSelf());
    Seconds(0.5f);
    // The total is now 130 frames, just past the 128 that make 2 s.
    Frames(4);
    EXPECT_FALSE(go->activeSelf()) << "hidden after 2 s";
    EXPECT_EQ(go->transform()->localScale(), Vector3(0.0f));

    go->SetActive(true);
    // The label was hidden at scale zero, so enabling has to set the start scale again.
    EXPECT_EQ(go->transform()->localScale(), Vector3(0.3f)) << "enabled again: pops in again";
}

class WindowPopupTest : public UiEffectsTest {
protected:
    void SetUp() override {
        UiEffectsTest::SetUp();
        fx = GameObject::Create("Window")->AddComponent<UIWindowPopupFx>();
        for (int i = 0; i < 4; ++i) {
            GameObject* e = GameObject::Create("Element", fx->transform());
            // A scale other than 1 shows whether the effect multiplies by the element's own size
            // or overwrites it: 0.3 * 2 = 0.6.
            e->transform()->SetLocalScale(Vector3(2.0f));
            fx->elements.emplace_back(e->transform());
        }
        // Each landing adds the game time at which it happened, so the list gives both the count
        // and the order.
        fx->EffectEnded.Add([this] { landed.push_back(runtime->time().time); });
    }
    Vector3 ScaleOf(int i) const { return fx->elements[static_cast<std::size_t>(i)]->localScale(); }
    UIWindowPopupFx* fx = nullptr;
    std::vector<double> landed;
};

TEST_F(WindowPopupTest, ElementsStartTogetherAndLandAfterHalfASecondThenTwoTenthsMoreEach) {
    fx->elements[1]->gameObject()->SetActive(false);  // skipped: later ones are not slowed by it
    fx->StartFx();
    EXPECT_EQ(ScaleOf(0), Vector3(0.6f)) << "startScale times its own scale";
    EXPECT_EQ(ScaleOf(1), Vector3(2.0f)) << "inactive: untouched";
    Seconds(1.0f);
    ASSERT_EQ(landed.size(), 3u);
    const double frame = 1.0 / kFramesPerSecond;
    EXPECT_NEAR(landed[0], 0.5, 2 * frame);
    // This is element 2. It lands at 0.7 s as the second active one; counting the skipped element
    // would make it 0.9 s.
    EXPECT_NEAR(landed[1], 0.7, 2 * frame);
    EXPECT_NEAR(landed[2], 0.9, 2 * frame);
    for (int i : {0, 2, 3}) EXPECT_EQ(ScaleOf(i), Vector3(2.0f)) << i;
}

TEST_F(WindowPopupTest, StartingAgainSnapsRunningElementsToTheirEndFirst) {
    fx->StartFx();
    Seconds(0.25f);
    // At 0.25 s no element has landed, as the quickest needs 0.5 s. Without completing them first,
    // the new start would take a half-grown scale as the element's real size.
    fx->StartFx();
    EXPECT_EQ(landed.size(), 4u) << "each cancelled pop-in completed";
    EXPECT_EQ(ScaleOf(0), Vector3(0.6f)) << "then started again from its real size";
    // Long enough for the slowest of four: 0.5 + 3 * 0.2 = 1.1 s.
    Seconds(1.25f);
    EXPECT_EQ(landed.size(), 8u);
    EXPECT_EQ(ScaleOf(3), Vector3(2.0f));
}

TEST_F(WindowPopupTest, DestroyingTheWindowEffectLandsItsRunningElements) {
    // Taken before the destroy, because the element list goes away with fx while the element
    // itself lives on.
    Engine::Transform* outliving = fx->elements[0].Get();  // only the component goes
    fx->StartFx();
    Seconds(0.25f);
    Engine::Object::Destroy(fx);
    Frames(1);
    EXPECT_EQ(landed.size(), 4u);
    EXPECT_EQ(outliving->localScale(), Vector3(2.0f));
    Seconds(1.0f);  // nothing is left to call back into the effect
    EXPECT_EQ(landed.size(), 4u);
}

TEST_F(UiEffectsTest, ASafeAreaPanelTakesTheSafeAreaAsItsAnchors) {
    // On a screen 1920 px high the anchors become 96 / 1920 = 0.05 and (96 + 1728) / 1920 = 0.95.
    Engine::Screen::SetSafeArea({0.0f, 96.0f, 1080.0f, 1728.0f});
    auto* rt = MakeRect("Panel", MakeCanvas()->transform(), Engine::Vector2(0.0f), Engine::Vector2(1.0f),
                        Engine::Vector2(0.0f), Engine::Vector2(0.0f));
    rt->gameObject()->AddComponent<SafeArea>();
    EXPECT_EQ(rt->anchorMin(), Engine::Vector2(0.0f, 0.05f));
    EXPECT_EQ(rt->anchorMax(), Engine::Vector2(1.0f, 0.95f));
}

TEST_F(UiEffectsTest, ASafeAreaOnAnObjectWithoutARectangleIsReportedAndRemoved) {
    Engine::Testing::LogCapture log;
    GameObject* go = GameObject::Create("Plain");
    go->AddComponent<SafeArea>();
    // A Ref turns false once its object is destroyed, whereas the plain pointer could no longer be
    // used by then.
    Engine::Ref<GameObject> ref = go;
    Frames(1);
    EXPECT_TRUE(log.Contains("no rectangle transform: Plain"));
    EXPECT_FALSE(ref);
}

TEST_F(UiEffectsTest, AParticleEffectRemovesItsObjectOnceFinished) {
    GameObject* go = GameObject::Create("Burst");
    auto* ps = go->AddComponent<Engine::ParticleSystem>();
    ps->main.duration = 0.25f;
    // A looping system would not finish, so its object would stay. Here the 0.25 s duration and
    // lifetime are both over well within the 1 s waited below.
    ps->main.looping = false;
    ps->main.startLifetime = 0.25f;
    ps->Emit(5);
    go->AddComponent<DestroyAfterPlay>();
    Engine::Ref<GameObject> ref = go;
    Frames(2);
    EXPECT_TRUE(ref) << "particles still alive";
    Seconds(1.0f);
    EXPECT_FALSE(ref);
}

class OutlineTest : public UiEffectsTest {
protected:
    void SetUp() override {
        UiEffectsTest::SetUp();
        outline = GameObject::CreateWith<Engine::RectTransform>("Label")->AddComponent<CustomOutline>();
        const Engine::Color32 white = Engine::Color32::From(Engine::Color::White());
        Engine::UiMeshVertex corners[4];
        // Bit 0 of i gives x and bit 1 gives y, so the corners run (0,0), (1,0), (0,1), (1,1).
        for (int i = 0; i < 4; ++i)
            corners[i] = {Vector3(static_cast<float>(i & 1), static_cast<float>(i >> 1), 0), {}, white};
        mesh.AddQuad(corners);
    }
    std::vector<Engine::UiMeshVertex> Stream() const {
        std::vector<Engine::UiMeshVertex> s;
        mesh.GetUIVertexStream(s);
        return s;
    }
    CustomOutline* outline = nullptr;
    Engine::UiVertexHelper mesh;
};

TEST_F(OutlineTest, EightOffsetCopiesComeFirstAndTheElementLast) {
    // Copied before ModifyMesh, which rewrites the mesh in place.
    const auto original = Stream();
    outline->m_size = 2.0f;
    outline->ModifyMesh(mesh);
    const auto s = Stream();
    ASSERT_EQ(s.size(), 9 * original.size());
    // At size 2 the diagonal copies move 2 px on both axes, and the straight ones 3 px on a single
    // axis.
    const Engine::Vector2 offsets[8] = {{2, 2}, {2, -2}, {-2, 2}, {-2, -2}, {0, 3}, {3, 0}, {-3, 0}, {0, -3}};
    for (int copy = 0; copy < 8; ++copy) {
        const auto& v = s[static_cast<std::size_t>(copy) * original.size()];
        EXPECT_EQ(Engine::Vector2(v.position - original[0].position), offsets[copy]) << copy;
    }
    // Later triangles are drawn over earlier ones, so the element must come last to stay on top of
    // its outline.
    EXPECT_EQ(s[8 * original.size()].position, original[0].position);
    EXPECT_EQ(s[8 * original.size()].color.r, 255);
}

TEST_F(OutlineTest, TheGlintColoursTheChosenVerticesOfEverySix) {
    struct Case {
        int vertex, width;
        std::vector<std::size_t> glinting;
    };
    // The width reaches to both sides and wraps around the six: vertex 0 with width 1 takes 5, 0
    // and 1, and vertex 5 with width 2 takes 3, 4, 5, 0 and 1.
    for (const Case& c : {Case{2, 0, {2}}, Case{0, 1, {0, 1, 5}}, Case{5, 2, {0, 1, 3, 4, 5}}}) {
        outline->glintVertex = c.vertex;
        outline->glintWidth = c.width;
        std::vector<std::size_t> got;
        for (std::size_t i = 0; i < 6; ++i) {
            if (outline->Glints(i)) got.push_back(i);
            EXPECT_EQ(outline->Glints(i), outline->Glints(i + 6)) << "the same in every quad";
        }
        EXPECT_EQ(got, c.glinting) << c.vertex << " " << c.width;
    }
    outline->glintEffect = true;
    outline->glintVertex = 2;
    outline->glintWidth = 0;
    outline->glintColor = Engine::Color(1, 0, 0, 1);
    outline->ModifyMesh(mesh);
    const auto s = Stream();
    ASSERT_EQ(s.size(), 54u);
    // The eight copies fill indices 0 to 47, so the element starts at 48 and its third vertex is
    // 50.
    const auto& own = s[8 * 6 + 2];
    EXPECT_EQ(own.color.g, 0) << "the element's third vertex glints red";
    // The neighbour keeps the green of white, since a width of 0 colours the chosen vertex alone.
    EXPECT_EQ(s[8 * 6 + 3].color.g, 255);
}

}  // namespace
}  // namespace Quillon::Common::Modules::UI
