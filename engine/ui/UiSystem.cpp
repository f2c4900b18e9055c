#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiRenderBridge.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasBuilder.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/text/Font.h"

namespace Engine {
namespace {

// Sibling indices from the scene root down: sorting by it gives scene (hierarchy) order.
void HierarchyPath(const Transform* t, std::vector<int>& path) {
    path.clear();
    for (; t; t = t->parent()) path.push_back(t->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
}

int Depth(const Transform* t) {
    int depth = 0;
    for (; t; t = t->parent()) ++depth;
    return depth;
}

}  // namespace

UiSystem::UiSystem(Runtime& runtime) : _runtime(runtime), _builder(std::make_unique<CanvasBuilder>()) {
    // The bridge hands the canvases' batches to the renderer.
    runtime.Service<UiRenderBridge>();
    _inputHook = runtime.AddHook(FrameStage::UiInput, [this] { ProcessInput(); });
    _renderHook = runtime.AddHook(FrameStage::UiLayout, [this] { UpdateCanvases(true); });
}

UiSystem::~UiSystem() {
    _runtime.RemoveHook(_inputHook);
    _runtime.RemoveHook(_renderHook);
}

void UiSystem::AddCanvas(Canvas* canvas) {
    _canvases.Add(canvas);
    _rootOrderValid = false;
}
void UiSystem::RemoveCanvas(Canvas* canvas) {
    _canvases.Remove(canvas);
    _rootOrderValid = false;
}
void UiSystem::AddLayoutGroup(LayoutGroup* group) {
    _layoutGroups.Add(group);
}
void UiSystem::RemoveLayoutGroup(LayoutGroup* group) {
    _layoutGroups.Remove(group);
}
void UiSystem::AddEventSystem(EventSystem* system) {
    _eventSystems.Add(system);
}
void UiSystem::RemoveEventSystem(EventSystem* system) {
    _eventSystems.Remove(system);
}

void UiSystem::QueueLayoutRoot(RectTransform* root) {
    for (const Ref<RectTransform>& r : _layoutRoots) {
        if (r.Get() == root) return;
    }
    _layoutRoots.emplace_back(root);
}

void UiSystem::RegisterForRebuild(ICanvasElement& element) {
    for (const QueuedElement& e : _elements) {
        if (e.element == &element && e.owner) return;
    }
    _elements.push_back({element.owner(), &element});
}

void UiSystem::QueueScroll(Vector2 screenPosition, Vector2 delta) {
    _scrolls.push_back({screenPosition, delta});
}

const std::vector<Canvas*>& UiSystem::RootCanvasesInOrder() {
    // Which canvases are roots changes only when canvases come or go (a parent canvas enabled or
    // disabled included) or objects are re-parented; their order only when the hierarchy order
    // changes. Otherwise the last order stands.
    if (_rootOrderValid && _rootOrderHierarchy == Transform::hierarchyOrderVersion()) return _rootOrder;
    // Entries (and their paths' storage) are reused: sorting again allocates nothing once warm.
    std::size_t count = 0;
    _canvases.ForEach([&](Canvas& c) {
        if (!c.isActiveAndEnabled() || !c.rectTransform() || !c.isRootCanvas()) return;
        if (count == _keyedRoots.size()) _keyedRoots.emplace_back();
        HierarchyPath(c.transform(), _keyedRoots[count].first);
        _keyedRoots[count].second = &c;
        ++count;
    });
    const auto end = _keyedRoots.begin() + static_cast<std::ptrdiff_t>(count);
    std::sort(_keyedRoots.begin(), end, [](const auto& a, const auto& b) { return a.first < b.first; });
    _rootOrder.clear();
    for (auto it = _keyedRoots.begin(); it != end; ++it) _rootOrder.push_back(it->second);
    _rootOrderValid = true;
    _rootOrderHierarchy = Transform::hierarchyOrderVersion();
    return _rootOrder;
}

void UiSystem::DriveRootCanvases() {
    Vector2 screen = Screen::size();
    for (Canvas* canvas : RootCanvasesInOrder()) {
        if (canvas->renderMode() == RenderMode::WorldSpace) continue;  // placed by its author
        if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) {
            canvas->_scaleFactor = scaler->ComputeScaleFactor(screen, Screen::dpi());
            canvas->_referencePixelsPerUnit =
                scaler->referencePixelsPerUnit > 0.0f ? scaler->referencePixelsPerUnit : 100.0f;
        }
        float scale = canvas->_scaleFactor;
        RectTransform* rt = canvas->rectTransform();
        // The root covers the screen: its pivot at the centre, its units scaled to pixels.
        if (rt->pivot() != Vector2(0.5f)) rt->SetPivot(Vector2(0.5f));
        if (rt->anchorMin() != Vector2(0.5f) || rt->anchorMax() != Vector2(0.5f))
            rt->SetAnchors(Vector2(0.5f), Vector2(0.5f));
        Vector2 size = screen / scale;
        if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
        Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3(1.0f);
        Vector3 localScale = Vector3(scale) / parentScale;
        if (rt->localScale() != localScale) rt->SetLocalScale(localScale);
        if (rt->rotation() != Quaternion(1, 0, 0, 0)) rt->SetRotation(Quaternion(1, 0, 0, 0));
        Vector3 center{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
        if (rt->position() != center) rt->SetPosition(center);
    }
}

void UiSystem::RunLayoutQueue() {
    if (_layoutRoots.empty() && _elements.empty()) return;
    // The pass works on the queues taken whole; a pass run from inside a pass (an element
    // forcing an update) takes them into its own lists, the outer one into the kept ones.
    std::vector<QueuedElement> nestedElements;
    std::vector<Ref<RectTransform>> nestedRoots;
    bool nested = _layoutDepth > 0;
    std::vector<QueuedElement>& elements = nested ? nestedElements : _elementsInFlight;
    std::vector<Ref<RectTransform>>& roots = nested ? nestedRoots : _layoutRootsInFlight;
    LayoutScope scope(*this);
    elements.swap(_elements);
    roots.swap(_layoutRoots);
    for (QueuedElement& e : elements) {
        if (e.owner) e.element->Rebuild(CanvasUpdate::PreLayout);
    }
    // Outer layouts first: they size the inner ones.
    InsertionSort(roots.begin(), roots.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
        return (a ? Depth(a.Get()) : 0) < (b ? Depth(b.Get()) : 0);
    });
    for (const Ref<RectTransform>& root : roots) {
        if (root && root->gameObject()->activeInHierarchy()) LayoutRebuilder::ForceRebuildLayoutImmediate(root.Get());
    }
    for (CanvasUpdate stage : {CanvasUpdate::Layout, CanvasUpdate::PostLayout}) {
        for (QueuedElement& e : elements) {
            if (e.owner) e.element->Rebuild(stage);
        }
    }
    for (QueuedElement& e : elements) {
        if (e.owner) e.element->LayoutComplete();
    }
    // Emptied, keeping their storage for the next pass.
    elements.clear();
    roots.clear();
}

void UiSystem::UpdateLayout() {
    DriveRootCanvases();
    _layoutGroups.ForEach([](LayoutGroup& group) { group.CheckChildren(); });
    RunLayoutQueue();
}

void UiSystem::Rebuild(bool meshes, bool advanceAnimations) {
    UpdateLayout();
    if (meshes) ++_updateCount;
    CanvasBuilder::Options options;
    options.meshes = meshes;
    options.update = _updateCount;
    if (advanceAnimations) {
        options.scaledSeconds = _runtime.time().deltaTime;
        options.unscaledSeconds = _runtime.time().unscaledDeltaTime;
    }
    const std::vector<Canvas*>& roots = RootCanvasesInOrder();
    std::uint32_t atlasGeneration = Font::Atlas().generation();
    _builder->Build(roots, options, _drawList, _hitOrder);
    if (meshes && Font::Atlas().generation() != atlasGeneration) {
        // Text rasterised this pass moved the atlas: meshes built before it hold stale uv.
        options.scaledSeconds = options.unscaledSeconds = 0.0f;
        _builder->Build(roots, options, _drawList, _hitOrder);
    }
}

void UiSystem::UpdateCanvases(bool advanceAnimations) {
    Rebuild(true, advanceAnimations);
}

void UiSystem::ProcessInput() {
    EventSystem* events = currentEventSystem();
    if (!events) {
        _scrolls.clear();
        return;
    }
    Rebuild(false, false);
    // Scrolls queued by handlers meanwhile wait for the next frame; both buffers are kept.
    _scrollsInFlight.swap(_scrolls);
    events->Process(_runtime.Service<InputSystem>().touches(), _hitOrder);
    for (const Scroll& s : _scrollsInFlight) events->ProcessScroll(s.position, s.delta, _hitOrder);
    _scrollsInFlight.clear();
}

}  // namespace Engine
