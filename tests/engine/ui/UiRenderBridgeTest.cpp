/*
 * Checks what the interface toolkit hands to the renderer. Each test builds elements on a canvas,
 * runs one frame so that they are batched and passed on, then reads the renderer's draw list. The
 * list holds commands that point into shared index and vertex arrays, and each command carries its
 * own texture and desaturation amount.
 */
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderBridge.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace Engine {
namespace {

class UiRenderBridgeTest : public Testing::UiTest {};

TEST_F(UiRenderBridgeTest, BatchesReachTheRenderersListWithTheGlyphAtlasUploaded) {
    Renderer& renderer = runtime->Service<Renderer>();
    Canvas* canvas = MakeCanvas();
    Image* panel = MakeImage("Panel", canvas->transform(), {0, 0}, {200, 100});
    panel->SetColor(Color(1, 0, 0, 1));
    RectTransform* label = MakeRect("Label", canvas->transform(), Vector2(0.5f), Vector2(0.5f), {0, 300}, {600, 100});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetText("Rooftop");
    Frames(1);

    // Held by reference, so the check after the second frame looks at the list as it is then.
    const UiDrawList& list = renderer.uiDrawList();
    ASSERT_FALSE(list.empty());
    bool sawRed = false, sawAtlas = false;
    for (const UiDrawCommand& command : list.commands()) {
        // Textured commands belong to the text; the panel has no sprite and comes without a
        // texture, so just its vertices are searched for red.
        if (command.texture) {
            sawAtlas = renderer.HasTexture(command.texture);
            continue;
        }
        for (std::uint32_t i = 0; i < command.indexCount; ++i) {
            // A command covers a range of the index array, and each index in turn selects a
            // vertex.
            const UiVertex& v = list.vertices()[list.indices()[command.indexStart + i]];
            sawRed |= v.color == UiDrawList::PackColor(Color(1, 0, 0, 1));
        }
    }
    EXPECT_TRUE(sawRed) << "the panel's colour arrives packed";
    EXPECT_TRUE(sawAtlas) << "text draws from an uploaded atlas texture";

    text->SetText("Rooftop!");  // new glyph: the atlas changes and is uploaded again
    Frames(1);
    EXPECT_FALSE(list.empty());
}

TEST_F(UiRenderBridgeTest, AGraphicWhoseMaterialDesaturatesDrawsGrey) {
    Renderer& renderer = runtime->Service<Renderer>();
    Canvas* canvas = MakeCanvas();
    Image* grey = MakeImage("Grey", canvas->transform(), {-200, 0}, {100, 100});
    MakeImage("Plain", canvas->transform(), {200, 0}, {100, 100});
    auto material = Material::Create("UI/Default");
    material->SetFloat("_Desaturate", 1.0f);
    // SetMaterial receives a raw pointer; the local variable keeps the material alive while the
    // frame is drawn.
    grey->SetMaterial(material.get());
    Frames(1);
    std::vector<float> amounts;
    for (const UiDrawCommand& command : renderer.uiDrawList().commands()) amounts.push_back(command.desaturate);
    // The images are alike except for the material, so two commands show that differing amounts
    // split the batch. Their order follows the order of creation under the canvas.
    EXPECT_EQ(amounts, (std::vector<float>{1.0f, 0.0f}));
}

}  // namespace
}  // namespace Engine
