#pragma once
// The interface toolkit's engine service. Each frame, on FrameStage::UiInput (after the input
// snapshot) it brings layout up to date and lets the current EventSystem turn touches into
// pointer events; on FrameStage::UiLayout (before the UI is submitted and drawn) it runs the
// layout again and rebuilds the draw list: every canvas's batches in draw order, plus the same
// graphics in the order the pointer tests walk them (reversed: last drawn is hit first).
// Holds raw pointers only to components that registered in OnEnable and leave in OnDisable.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/canvas/CanvasElement.h"
#include "engine/ui/graphics/UiMesh.h"

namespace Engine {

class Canvas;
class CanvasBuilder;
class EventSystem;
class Graphic;
class GraphicRaycaster;
class IUiCamera;
class LayoutGroup;
class RectTransform;
class Runtime;

// A graphic as the last canvas update placed it, for pointer hit tests.
struct UiHitEntry {
    Ref<Graphic> graphic;
    Ref<GraphicRaycaster> raycaster;    // of the graphic's canvas; empty: cannot be hit
    const IUiCamera* camera = nullptr;  // world-space canvases; null: screen pixels
    int sortingOrder = 0;
    bool blocksRaycasts = true;  // every canvas group above lets hits through to it
    bool clipped = false;
    Rect clipRect;  // screen pixels
};

class UiSystem {
public:
    explicit UiSystem(Runtime& runtime);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddLayoutGroup(LayoutGroup* group);
    void RemoveLayoutGroup(LayoutGroup* group);
    void AddEventSystem(EventSystem* system);
    void RemoveEventSystem(EventSystem* system);
    // The first enabled event system, or null.
    EventSystem* currentEventSystem() const {
        return _eventSystems.FindFirst([](const EventSystem&) { return true; });
    }

    // Layout work for the next pass. Elements are called once per pass they registered for.
    void QueueLayoutRoot(RectTransform* root);
    void RegisterForRebuild(ICanvasElement& element);
    bool isRebuildingLayout() const { return _layoutDepth > 0; }
    // Marks a layout pass in progress for its lifetime (nested scopes allowed).
    class LayoutScope {
    public:
        explicit LayoutScope(UiSystem& ui) : _ui(ui) { ++_ui._layoutDepth; }
        ~LayoutScope() { --_ui._layoutDepth; }
        LayoutScope(const LayoutScope&) = delete;
        LayoutScope& operator=(const LayoutScope&) = delete;

    private:
        UiSystem& _ui;
    };

    // Scale factors and root rectangles from the screen, then the queued layout work.
    void UpdateLayout();
    // UpdateLayout, then meshes, tint fades (advanced by the frame's time when asked) and the
    // draw list.
    void UpdateCanvases(bool advanceAnimations);

    const std::vector<UiBatch>& drawList() const { return _drawList; }
    const std::vector<UiHitEntry>& hitOrder() const { return _hitOrder; }
    // Counts draw-list rebuilds (a canvas's batch range is valid for the rebuild that wrote it).
    std::uint64_t updateCount() const { return _updateCount; }

    // A scroll-wheel step at a screen point, delivered with the next pointer events.
    void QueueScroll(Vector2 screenPosition, Vector2 delta);

private:
    struct QueuedElement {
        Ref<Component> owner;
        ICanvasElement* element = nullptr;
    };
    struct Scroll {
        Vector2 position;
        Vector2 delta;
    };
    void DriveRootCanvases();
    void RunLayoutQueue();
    void Rebuild(bool meshes, bool advanceAnimations);
    void ProcessInput();
    // The enabled root canvases in scene order, in a buffer kept between calls and sorted again
    // only after a canvas came or went or the hierarchy order changed.
    const std::vector<Canvas*>& RootCanvasesInOrder();

    Runtime& _runtime;
    std::unique_ptr<CanvasBuilder> _builder;  // kept between updates to reuse its buffers
    std::uint32_t _inputHook = 0, _renderHook = 0;
    ComponentRegistry<Canvas> _canvases;
    ComponentRegistry<LayoutGroup> _layoutGroups;
    ComponentRegistry<EventSystem> _eventSystems;
    std::vector<Ref<RectTransform>> _layoutRoots;
    std::vector<QueuedElement> _elements;
    // The queues a layout pass is working through (kept between passes to reuse their storage).
    std::vector<Ref<RectTransform>> _layoutRootsInFlight;
    std::vector<QueuedElement> _elementsInFlight;
    std::vector<Scroll> _scrolls;
    std::vector<Scroll> _scrollsInFlight;  // the frame's, while they are delivered
    int _layoutDepth = 0;
    std::vector<UiBatch> _drawList;
    std::vector<UiHitEntry> _hitOrder;
    std::uint64_t _updateCount = 0;
    // Scratch of RootCanvasesInOrder: each canvas's sibling-index path from the scene root.
    std::vector<std::pair<std::vector<int>, Canvas*>> _keyedRoots;
    std::vector<Canvas*> _rootOrder;
    bool _rootOrderValid = false;           // false after a canvas came or went
    std::uint64_t _rootOrderHierarchy = 0;  // Transform::hierarchyOrderVersion() it was sorted at
};

}  // namespace Engine
