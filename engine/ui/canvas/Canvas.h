#pragma once
// The root of a tree of interface elements, and the unit of draw order. A root canvas in screen
// space covers the screen: its rectangle is the screen size divided by the scale factor (set by
// a CanvasScaler on the same object, or directly), so children are laid out in reference
// units and drawn in pixels. A nested canvas draws inside its parent's order unless it
// overrides sorting; a disabled canvas hides everything beneath it. Canvases are drawn by
// ascending sorting order (world-space canvases first); ties keep scene order.

#include <span>
#include <vector>

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/graphics/UiMesh.h"

namespace Engine {

class IUiCamera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public UIBehaviour {
public:
    Canvas() = default;
    Canvas(const Canvas& other);

    // ScreenSpaceCamera is laid out, drawn and hit like an overlay.
    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    // Not owned; must outlive its use by the canvas. World-space canvases are drawn through it.
    const IUiCamera* worldCamera() const { return _worldCamera; }
    void SetWorldCamera(const IUiCamera* camera) { _worldCamera = camera; }

    // Pixels per reference unit; nested canvases read their root's.
    float scaleFactor() const;
    // For a root canvas without a scaler; refused unless positive.
    void SetScaleFactor(float factor);
    // Sprite pixels per unit that make one sprite pixel one reference unit (sliced borders).
    float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value);

    Canvas* parentCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    Canvas* rootCanvas() const;
    // Root canvases and nested ones that override sorting start their own draw-order unit.
    bool ownsDrawOrder() const { return isRootCanvas() || _overrideSorting; }
    // The unit's batches after the last canvas update, in draw order (empty for nested canvases
    // that draw inside their parent's unit). Valid until the next update.
    std::span<const UiBatch> batches() const;

    // Runs layout and rebuilds every canvas's meshes now, instead of before drawing.
    static void ForceUpdateCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A disabled canvas leaves without OnDisable; canvases nested in it may become roots.
    void OnDestroy() override;

private:
    friend class UiSystem;
    void LeaveUi();
    friend class CanvasBuilder;

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    const IUiCamera* _worldCamera = nullptr;
    float _scaleFactor = 1.0f;
    float _referencePixelsPerUnit = 100.0f;
    std::size_t _batchFirst = 0, _batchCount = 0;  // range in the service's draw list
    std::uint64_t _batchFrame = 0;                 // update that wrote the range
};

}  // namespace Engine
