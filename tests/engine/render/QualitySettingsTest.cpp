// The engine's quality configurations: choosing one, and what the renderer and the particle
// systems leave out or keep under it.
#include "RenderTestSupport.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderVariantCollection.h"

namespace Engine {
namespace {

using namespace Testing;

// Reaches the renderer through the runtime that the base fixture provides, so the tests read the
// statistics of the same engine that Frames() advances.
class QualitySettingsTest : public EngineTest {
protected:
    Renderer& renderer() { return runtime->Service<Renderer>(); }
};

TEST_F(QualitySettingsTest, FourNamedConfigurationsWithHighInForce) {
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High", "Ultra"}));
    // Levels are zero-based positions in the list above, so 2 is "High"; a name that is not in the
    // list gives -1 instead of an index.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::IndexOf("Ultra"), 3);
    EXPECT_EQ(QualitySettings::IndexOf("Epic"), -1);
}

TEST_F(QualitySettingsTest, AnIndexOutsideTheListIsRefusedAndChangesNothing) {
    LogCapture log;
    // The two indices sit just outside the valid range 0..3, one on each side.
    for (int bad : {-1, 4}) EXPECT_FALSE(QualitySettings::SetQualityLevel(bad));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(log.Contains("no quality configuration at index 4"));
}

// The crate has no mesh renderer, so the one instance counted under "High" can only be its shadow,
// and a count of zero under "Low" means the shadow was left out.
TEST_F(QualitySettingsTest, BlobShadowsAreDrawnOnlyUnderConfigurationsWithShadows) {
    MakeCamera({0, 5, -10}, {0, 0, 0});
    GameObject* go = GameObject::Create("Crate");
    go->AddComponent<BlobShadow>();
    Frames(1);
    const int withShadow = renderer().stats().meshInstances;
    EXPECT_EQ(withShadow, 1);
    QualitySettings::SetQualityLevel(QualitySettings::IndexOf("Low"));
    // The statistics describe a built frame, so another frame has to run before the new level
    // shows in them.
    Frames(1);
    EXPECT_EQ(renderer().stats().meshInstances, 0);
}

// A maximum of 100 becomes 25 under "Low", 50 under "Medium" and 100 under "High". Each system is
// created after its level is set, so a change of level under a living system is not covered here.
TEST_F(QualitySettingsTest, ParticleSystemsKeepTheConfigurationsShareOfTheirMaximum) {
    struct Case {
        const char* level;
        int kept;
    };
    for (Case c : {Case{"Low", 25}, Case{"Medium", 50}, Case{"High", 100}}) {
        QualitySettings::SetQualityLevel(QualitySettings::IndexOf(c.level));
        auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
        ps->main.maxParticles = 100;
        // Asking for the full maximum makes the resulting count show the cap and not the size of
        // the request.
        ps->Emit(100);
        EXPECT_EQ(ps->particleCount(), c.kept) << c.level;
    }
}

TEST_F(QualitySettingsTest, TheParticleBudgetNeverStarvesASystemThatAllowsParticles) {
    QualitySettings::SetQualityLevel(0);
    // A quarter of 1 would round down to nothing, so a positive maximum keeps at least one
    // particle; zero and negative maximums give 0.
    EXPECT_EQ(QualitySettings::ParticleBudget(1), 1);
    EXPECT_EQ(QualitySettings::ParticleBudget(0), 0);
    EXPECT_EQ(QualitySettings::ParticleBudget(-5), 0);
}

TEST_F(QualitySettingsTest, TheVerticalSyncCountLeavesTheWindowAloneUntilSetAndIsClamped) {
    // -1 means that no count has been set. The setter clamps to 0..4, so 9 becomes 4 and passing
    // -1 gives 0, not the unset state again.
    EXPECT_EQ(QualitySettings::vSyncCount(), -1);
    QualitySettings::SetVSyncCount(9);
    EXPECT_EQ(QualitySettings::vSyncCount(), 4);
    QualitySettings::SetVSyncCount(-1);
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);
}

TEST_F(QualitySettingsTest, ABlitCarriesItsImageEffectIntoTheFrame) {
    Camera* main = MakeCamera({0, 0, -5}, {0, 0, 0});
    auto rt = std::make_shared<RenderTexture>(540, 960);
    main->SetTargetTexture(rt);
    Camera* effects = MakeCamera({0, 0, -5}, {0, 0, 0}, "Untagged");
    // The higher depth draws this camera after the main one, so the render texture exists and is
    // filled by the time the callback copies it.
    effects->depth = 1;
    BlitEffect grade;
    grade.saturation = 0.0f;
    grade.vignette = 0.5f;
    effects->AddPreRenderCallback([&](Camera&) { renderer().Blit(*rt, nullptr, grade); });
    Frames(1);
    const RenderFrameData& f = renderer().lastFrame();
    ASSERT_EQ(f.blits.size(), 1u);
    EXPECT_FALSE(f.blits[0].effect.IsIdentity());
    EXPECT_EQ(f.blits[0].effect.vignette, 0.5f);
    EXPECT_TRUE(BlitEffect{}.IsIdentity()) << "a plain copy by default";
    // Scaled by the quality's strength: none is the identity, more moves further, the vignette
    // stays within 0..1.
    EXPECT_TRUE(grade.Scaled(0.0f).IsIdentity());
    // Scaling works on the distance from the neutral value 1: saturation 0 lies 1 below it, so
    // strength 2 gives 1 + 2 * (0 - 1) = -1, with no clamp. The vignette goes from 0.5 to its
    // limit of 1.
    const BlitEffect rich = grade.Scaled(2.0f);
    EXPECT_FLOAT_EQ(rich.saturation - 1.0f, 2.0f * (grade.saturation - 1.0f));
    EXPECT_FLOAT_EQ(rich.contrast - 1.0f, 2.0f * (grade.contrast - 1.0f));
    EXPECT_LE(rich.vignette, 1.0f);
    EXPECT_FLOAT_EQ(grade.Scaled(1.0f).vignette, grade.vignette);
}

TEST_F(QualitySettingsTest, GlobalShaderValuesBelongToTheRunningEngine) {
    const int id = Shader::PropertyToID("_InputSampler0Size");
    // A vector that was never set reads as zero, which also requires that no value is left over
    // from an earlier engine.
    EXPECT_EQ(Shader::GetGlobalVector(id), Vector4(0.0f));
    Shader::SetGlobalVector(id, Vector4(540, 960, 1.0f / 540, 1.0f / 960));
    EXPECT_EQ(Shader::GetGlobalVector(id).x, 540.0f);
    Shader::SetGlobalTexture(id, TextureId{7});
    EXPECT_EQ(Shader::GetGlobalTexture(id).value, 7u);
}

TEST_F(QualitySettingsTest, AShaderCollectionCountsShadersAndVariantsAndRefusesUnknownNames) {
    ShaderVariantCollection c;
    LogCapture log;
    EXPECT_TRUE(c.Add("Rooftop/Lit"));
    EXPECT_TRUE(c.Add("Rooftop/Lit", {"FOG"}));
    EXPECT_TRUE(c.Add("UI/Default"));
    EXPECT_FALSE(c.Add("Legacy/Bumped"));
    EXPECT_TRUE(log.Contains("no shader named 'Legacy/Bumped'"));
    EXPECT_EQ(c.shaderCount(), 2);
    // The three variants are plain "Rooftop/Lit", the same shader with FOG, and "UI/Default"; the
    // refused name adds to neither count.
    EXPECT_EQ(c.variantCount(), 3);
    EXPECT_FALSE(c.isWarmedUp());
    c.WarmUp();
    EXPECT_TRUE(c.isWarmedUp());
    c.Add("Rooftop/Line");
    EXPECT_FALSE(c.isWarmedUp()) << "a new shader needs preparing";
}

}  // namespace
}  // namespace Engine
