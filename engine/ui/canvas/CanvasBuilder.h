#pragma once
// The canvas update's walk (internal to UiSystem): visits each root canvas's tree in scene
// order, splits it into draw-order units (the root, and nested canvases that override
// sorting), combines canvas-group alpha and masks on the way down, then writes the graphics in
// draw order for hit tests and, when asked, their meshes in screen pixels as batches. Units and
// batches keep their storage from pass to pass.

#include <cstdint>
#include <vector>

#include "engine/ui/UiSystem.h"

namespace Engine {

class Transform;

class CanvasBuilder {
public:
    struct Options {
        bool meshes = false;
        std::uint64_t update = 0;
        float scaledSeconds = 0.0f;  // tint fades advance by these
        float unscaledSeconds = 0.0f;
    };
    void Build(const std::vector<Canvas*>& roots, const Options& options, std::vector<UiBatch>& draws,
               std::vector<UiHitEntry>& hits);

private:
    struct Item {
        Graphic* graphic;
        float alpha;
        UiHitEntry hit;
    };
    struct Unit {
        Canvas* canvas = nullptr;
        bool world = false;
        int sortingOrder = 0;
        std::vector<Item> items;
    };
    struct Context {
        Canvas* canvas = nullptr;
        Ref<GraphicRaycaster> raycaster;
        const IUiCamera* camera = nullptr;
        std::size_t unit = 0;
        float alpha = 1.0f;
        bool blocks = true;
        bool clipped = false;
        Rect clip;
    };
    void StartUnit(Canvas* canvas, Context& ctx);
    void Visit(Transform* transform, Context ctx);
    void EmitUnit(const Unit& unit, const Options& options, std::vector<UiBatch>& draws);
    // The next batch of this pass, emptied.
    UiBatch& NextBatch(std::vector<UiBatch>& draws);
    static Rect ScreenBounds(const RectTransform* rect, const IUiCamera* camera);

    std::vector<Unit> _units;  // the first _unitCount are this pass's
    std::size_t _unitCount = 0;
    std::size_t _batchCount = 0;  // batches written so far in this pass
    std::vector<std::size_t> _order;
};

}  // namespace Engine
