/*
 * Refills the renderer's interface draw list from the toolkit's batches at FrameStage::UiSubmit.
 * Transfer converts the batches in order and asks TextureFor for a texture when a batch draws from
 * a glyph atlas. Those textures are cached by atlas address and owned here, so the destructor
 * destroys them.
 */
#include "engine/ui/UiRenderBridge.h"

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/text/FontAtlas.h"

namespace Engine {
namespace {

// Red lands in the lowest byte and alpha in the highest: opaque red (255, 0, 0, 255) packs to
// 0xFF0000FF.
std::uint32_t Pack(const Color32& c) {
    return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
           static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.a) << 24;
}

}  // namespace

UiRenderBridge::UiRenderBridge(Runtime& runtime) : _runtime(runtime) {
    _hook = runtime.AddHook(FrameStage::UiSubmit, [this] { Transfer(); });
}

UiRenderBridge::~UiRenderBridge() {
    _runtime.RemoveHook(_hook);
    if (Renderer* renderer = _runtime.FindService<Renderer>()) {
        for (auto& [atlas, entry] : _atlases) renderer->DestroyTexture(entry.texture);
    }
}

TextureId UiRenderBridge::TextureFor(const FontAtlas& atlas) {
    Renderer& renderer = _runtime.Service<Renderer>();
    // A first lookup inserts an empty entry of zero size, which leads to creation below. The
    // texture is also made anew when the atlas changed size or the renderer no longer has it;
    // otherwise a dirty atlas is uploaded whole into the existing one.
    AtlasTexture& entry = _atlases[&atlas];
    bool resized = entry.width != atlas.width() || entry.height != atlas.height();
    if (!entry.texture || resized || !renderer.HasTexture(entry.texture)) {
        if (entry.texture) renderer.DestroyTexture(entry.texture);
        entry.texture =
            renderer.CreateTexture(atlas.width(), atlas.height(), TextureFormat::Alpha8, atlas.pixels().data());
        entry.width = atlas.width();
        entry.height = atlas.height();
    } else if (atlas.dirty()) {
        renderer.UpdateTexture(entry.texture, 0, 0, atlas.width(), atlas.height(), atlas.pixels().data());
    }
    const_cast<FontAtlas&>(atlas).ClearDirty();
    return entry.texture;
}

void UiRenderBridge::Transfer() {
    UiSystem* ui = _runtime.FindService<UiSystem>();
    Renderer* renderer = _runtime.FindService<Renderer>();
    if (!ui || !renderer) return;
    UiDrawList& out = renderer->uiDrawList();
    out.Clear();
    for (const UiBatch& batch : ui->drawList()) {
        TextureId texture = batch.texture.atlas ? TextureFor(*batch.texture.atlas) : TextureId{batch.texture.id};
        _scratch.clear();
        for (const UiMeshVertex& v : batch.vertices) _scratch.push_back({Vector2(v.position), v.uv, Pack(v.color)});
        if (batch.clipped) out.PushClipRect(batch.clipRect);
        // A graphic's own material (an Engine::Material) can grey it out through "_Desaturate".
        const auto* material = static_cast<const Material*>(batch.material);
        // Set for each batch, with 0 when there is no material, so one batch's grey does not carry
        // over to the next.
        out.SetDesaturate(material ? material->ValueOr(ShaderIds::Desaturate(), Vector4(0.0f)).x : 0.0f);
        out.AddTriangles(_scratch, batch.indices, texture);
        if (batch.clipped) out.PopClipRect();
    }
    out.SetDesaturate(0.0f);
}

}  // namespace Engine
