/*
 * Checks how renderers share and instance materials, and how a material answers for its
 * properties. The renderer cases build shapes around a shared material, then call material() or
 * materials(), which put a private copy into the slot, and compare that with sharedMaterial(),
 * which reports the slot without copying. The other cases build Material objects directly and look
 * at which properties a shader provides, what survives a copy or a change of shader, and what is
 * logged for a bad request.
 */
#include "RenderTestSupport.h"

namespace Engine {
namespace {

using namespace Testing;

class MaterialTest : public EngineTest {};

TEST_F(MaterialTest, PerRendererInstanceLeavesTheSharedMaterialAlone) {
    auto shared = Material::Create("Rooftop/Lit", Color(0.2f, 0.4f, 0.6f));
    MeshRenderer* a = MakeShape(PrimitiveType::Box, {0, 0, 0}, shared);
    MeshRenderer* b = MakeShape(PrimitiveType::Box, {1, 0, 0}, shared);

    // This read is what makes the copy. It has to come before the checks below, since b is never
    // asked for material() and so still reports the shared one.
    std::shared_ptr<Material> own = a->material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->name(), "Rooftop/Lit (Instance)");
    own->SetColor(Color(1, 0, 0));
    EXPECT_EQ(shared->color(), Color(0.2f, 0.4f, 0.6f)) << "the shared material keeps its colour";
    EXPECT_EQ(b->sharedMaterial(), shared) << "other renderers keep the shared one";
    EXPECT_EQ(a->material(), own) << "the instance is made once";
    EXPECT_EQ(a->sharedMaterial(), own) << "from then on the slot holds the instance";
}

TEST_F(MaterialTest, MaterialsInstancesEverySlotAndAssignedMaterialsAreNotCopiedAgain) {
    auto body = Material::Create(), flash = Material::Create("Rooftop/Transparent");
    MeshRenderer* r = MakeShape(PrimitiveType::Capsule, {0, 0, 0}, body);
    r->SetSharedMaterials({body, flash});
    std::vector<std::shared_ptr<Material>> own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], body);
    EXPECT_NE(own[1], flash);
    // Comparing the vectors compares pointers, so equality means the second call found the
    // instances already in the slots and made no new ones.
    EXPECT_EQ(r->materials(), own);

    auto skin = Material::Create("Rooftop/Lit", Color(0, 1, 0));
    // SetMaterial hands the material over as the renderer's own, unlike SetSharedMaterials above,
    // whose materials are copied on the first read.
    r->SetMaterial(skin);
    EXPECT_EQ(r->material(), skin) << "an assigned material is already the renderer's own";
}

TEST_F(MaterialTest, CloneMakesItsOwnInstanceFromTheSameMaterial) {
    auto shared = Material::Create();
    MeshRenderer* original = MakeShape(PrimitiveType::Box, {0, 0, 0}, shared);
    std::shared_ptr<Material> originalOwn = original->material();
    MeshRenderer* clone = Instantiate(original);
    EXPECT_EQ(clone->sharedMaterial(), originalOwn) << "the clone starts from what the original shows";
    // The clone must copy again although the original already owned its instance. Otherwise the
    // blue set below would also show on the original, which is still at the default white.
    std::shared_ptr<Material> cloneOwn = clone->material();
    EXPECT_NE(cloneOwn, originalOwn);
    cloneOwn->SetColor(Color(0, 0, 1));
    EXPECT_EQ(originalOwn->color(), Color::White());
}

TEST_F(MaterialTest, PropertiesComeFromTheShaderOrFromBeingSet) {
    Material lit("Rooftop/Lit");
    EXPECT_TRUE(lit.HasProperty("_MainColor"));
    EXPECT_EQ(lit.GetColor(Shader::PropertyToID("_MainColor")), Color::White());
    EXPECT_FALSE(lit.HasProperty("_Desaturate"));

    Material ui("UI/Default");
    EXPECT_TRUE(ui.HasProperty("_Desaturate"));
    ui.SetFloat("_Desaturate", 1.0f);
    EXPECT_FLOAT_EQ(ui.GetFloat("_Desaturate"), 1.0f);

    Material copy(ui);
    EXPECT_FLOAT_EQ(copy.GetFloat("_Desaturate"), 1.0f) << "a copy carries the values";
    copy.SetFloat("_Desaturate", 0.0f);
    EXPECT_FLOAT_EQ(ui.GetFloat("_Desaturate"), 1.0f) << "and is independent";

    lit.SetVector("_Wind", Vector4(1, 2, 3, 4));
    EXPECT_TRUE(lit.HasProperty("_Wind"));
    EXPECT_EQ(lit.GetVector("_Wind"), Vector4(1, 2, 3, 4));
}

TEST_F(MaterialTest, MissingOrMistypedPropertiesAnswerZeroAndSayWhy) {
    Material m("Rooftop/Unlit");
    LogCapture log;
    EXPECT_FLOAT_EQ(m.GetFloat("_Desaturate"), 0.0f);
    EXPECT_TRUE(log.Contains("_Desaturate"));
    m.SetFloat("_MainColor", 2.0f);
    // The count covers the whole capture, so exactly one error also shows that the missing read
    // above was logged as something other than an error.
    EXPECT_EQ(log.Count(LogType::Error), 1) << "a colour property is not set as a float";
    EXPECT_EQ(m.color(), Color::White());
}

TEST_F(MaterialTest, UnknownShaderFallsBackToLitWithAnError) {
    LogCapture log;
    Material m("Custom/Toon");
    EXPECT_EQ(m.shader().name, "Rooftop/Lit");
    EXPECT_TRUE(log.Contains("Custom/Toon"));
}

TEST_F(MaterialTest, ChangingShaderKeepsSharedPropertiesOnly) {
    Material m("UI/Default");
    m.SetColor(Color(0.5f, 0.5f, 0.5f));
    m.SetFloat("_Desaturate", 1.0f);
    m.SetShader("Rooftop/Lit");
    // The colour exists in both shaders and is carried over. The value set for _Desaturate is
    // dropped because the new shader lacks it, and _Emission arrives with the new shader.
    EXPECT_EQ(m.color(), Color(0.5f, 0.5f, 0.5f));
    EXPECT_FALSE(m.HasProperty("_Desaturate"));
    EXPECT_TRUE(m.HasProperty("_Emission"));
}

}  // namespace
}  // namespace Engine
