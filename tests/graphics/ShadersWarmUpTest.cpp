// Preparing shaders on command.
#include "GraphicsTestSupport.h"
#include "graphics/MShadersWarmUpHelper.h"

namespace Brimlow::GameGraphics {
namespace {

using Engine::Testing::LogCapture;

class ShadersWarmUpTest : public Testing::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        Engine::GameObject* go = Engine::GameObject::Create("Shaders");
        // The object stays inactive while the collection is filled, so the helper becomes active
        // with its shaders already in place. The contract is resolved after that.
        go->SetActive(false);
        helper = go->AddComponent<MShadersWarmUpHelper>();
        helper->Shaders = std::make_shared<Engine::ShaderVariantCollection>();
        helper->Shaders->Add("Rooftop/Lit");
        // The same shader with a keyword adds a variant but not a shader, hence 2 shaders and 3
        // variants in the logged line.
        helper->Shaders->Add("Rooftop/Lit", {"FOG"});
        helper->Shaders->Add("Rooftop/Particles");
        go->SetActive(true);
        contract = Quillon::Common::Modules::All.Resolve<CShadersWarmUpHelper>();
    }
    MShadersWarmUpHelper* helper = nullptr;
    std::shared_ptr<CShadersWarmUpHelper> contract;
};

TEST_F(ShadersWarmUpTest, TheCommandWarmsTheCollectionOnceAndSaysWhatItTook) {
    ASSERT_TRUE(contract);
    {
        // This capture ends with its block, so the line from the first run cannot be found by the
        // check on the second.
        LogCapture log;
        contract->WarmUp.Execute();
        EXPECT_TRUE(log.Contains("Shaders 2 with variants 3 were warmed. ("));
        EXPECT_TRUE(helper->Shaders->isWarmedUp());
    }
    LogCapture log;
    contract->WarmUp.Execute();
    EXPECT_FALSE(log.Contains("were warmed")) << "at most once per collection";
}

TEST_F(ShadersWarmUpTest, ADisabledHelperDoesNotAnswer) {
    helper->SetEnabled(false);
    // Executing while the helper is disabled has no effect and is not remembered. After enabling,
    // the same contract works again without being resolved anew.
    contract->WarmUp.Execute();
    EXPECT_FALSE(helper->Shaders->isWarmedUp());
    helper->SetEnabled(true);
    contract->WarmUp.Execute();
    EXPECT_TRUE(helper->Shaders->isWarmedUp());
}

}  // namespace
}  // namespace Brimlow::GameGraphics
