#pragma once
// Hands the interface toolkit's batches to the renderer each frame: converts them into the
// renderer's interface draw list and keeps the glyph atlases uploaded as textures. Runs on
// FrameStage::UiSubmit, after the toolkit has built its batches and before the renderer draws.

#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

namespace Engine {

class FontAtlas;
class Runtime;

class UiRenderBridge {
public:
    explicit UiRenderBridge(Runtime& runtime);
    ~UiRenderBridge();
    UiRenderBridge(const UiRenderBridge&) = delete;
    UiRenderBridge& operator=(const UiRenderBridge&) = delete;

    // Converts the current batches now (the Render stage calls this).
    void Transfer();

private:
    struct AtlasTexture {
        TextureId texture;
        int width = 0, height = 0;
    };
    TextureId TextureFor(const FontAtlas& atlas);

    Runtime& _runtime;
    unsigned _hook = 0;
    std::unordered_map<const FontAtlas*, AtlasTexture> _atlases;
    std::vector<UiVertex> _scratch;  // reused: no allocation once warm
};

}  // namespace Engine
