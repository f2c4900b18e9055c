/*
 * Turns the trees under the root canvases into a sorted list of hit entries and, on request, into
 * screen-space mesh batches. Build walks the roots with Visit, which hands a Context down by value
 * and files each object's graphic in the current unit. It then sorts unit indices, flattens the
 * items into hits and lets EmitUnit turn each unit into batches. The units and the two counters
 * are shared between these steps, so the walk must finish before sorting, and sorting before
 * emission. Storage is reused through the counters: entries past _unitCount or _batchCount are
 * leftovers.
 */
#include "engine/ui/canvas/CanvasBuilder.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/InsertionSort.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/RectMask2D.h"
#include "engine/ui/canvas/RectTransformUtility.h"
#include "engine/ui/canvas/UiCamera.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/graphics/Graphic.h"

namespace Engine {
namespace {

// Rectangles that don't overlap give a zero size instead of a negative one: x spans 0..10 and
// 20..30 yield x0 = 20, x1 = 10 and width 0. EmitUnit relies on this to skip graphics that are
// clipped away.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Adding 0.5 rounds to nearest, as the cast truncates: 255 * 0.5 gives 128. The clamp comes before
// the cast because a factor above 1 could leave the byte's range: 200 * 2 becomes 255.
Color32 Multiply(Color32 c, const Color& by) {
    auto ch = [](std::uint8_t v, float f) { return static_cast<std::uint8_t>(std::clamp(v * f + 0.5f, 0.0f, 255.0f)); };
    return {ch(c.r, by.r), ch(c.g, by.g), ch(c.b, by.b), ch(c.a, by.a)};
}

// What a component is to the canvas pass.
enum class UiRole : std::uint8_t { Other, Canvas, CanvasGroup, RectMask2D, Graphic };

// dynamic_cast compares class names, and the pass meets every component of every interface
// object each frame: classify each concrete class once and look it up by its type.
UiRole RoleOf(Component* comp) {
    // Keyed by the class's type_info itself: one per class in a program (should a class have two,
    // each is classified on its own).
    static std::unordered_map<const std::type_info*, UiRole> roles;
    // Dereferencing yields the concrete class, so a class derived from Graphic gets an entry of
    // its own. The pointer must not be null.
    const std::type_info* type = &typeid(*comp);
    auto found = roles.find(type);
    if (found != roles.end()) return found->second;
    // The first match wins. Visit casts statically on the strength of this role, so a role must
    // stand for a successful cast to that class.
    UiRole role = dynamic_cast<Canvas*>(comp)        ? UiRole::Canvas
                  : dynamic_cast<CanvasGroup*>(comp) ? UiRole::CanvasGroup
                  : dynamic_cast<RectMask2D*>(comp)  ? UiRole::RectMask2D
                  : dynamic_cast<Graphic*>(comp)     ? UiRole::Graphic
                                                     : UiRole::Other;
    roles.emplace(type, role);
    return role;
}

}  // namespace

// Projects all four corners and takes their extremes, so a rotated or tilted rectangle gives its
// enclosing upright box. The bounds start inverted so that the first corner replaces both.
Rect CanvasBuilder::ScreenBounds(const RectTransform* rect, const IUiCamera* camera) {
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    Vector2 lo{1e30f}, hi{-1e30f};
    for (const Vector3& c : corners) {
        Vector2 s = RectTransformUtility::WorldToScreenPoint(camera, c);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void CanvasBuilder::StartUnit(Canvas* canvas, Context& ctx) {
    // Units of earlier passes are reused with their item storage.
    if (_unitCount == _units.size()) _units.emplace_back();
    Unit& unit = _units[_unitCount];
    unit.canvas = canvas;
    // The render mode is taken from the root, so a nested canvas that overrides sorting is still
    // grouped with its world-space or screen-space root.
    unit.world = canvas->rootCanvas()->renderMode() == RenderMode::WorldSpace;
    unit.sortingOrder = canvas->sortingOrder();
    unit.items.clear();
    // The context holds an index, not a pointer, because a later emplace_back may move the units.
    ctx.unit = _unitCount++;
}

UiBatch& CanvasBuilder::NextBatch(std::vector<UiBatch>& draws) {
    // Batches of the last pass are reused with their vertex and index storage.
    if (_batchCount == draws.size()) draws.emplace_back();
    UiBatch& batch = draws[_batchCount++];
    batch.vertices.clear();
    batch.indices.clear();
    return batch;
}

void CanvasBuilder::Build(const std::vector<Canvas*>& roots, const Options& options, std::vector<UiBatch>& draws,
                          std::vector<UiHitEntry>& hits) {
    _unitCount = 0;
    for (Canvas* root : roots) {
        Context ctx;
        if (root->renderMode() == RenderMode::WorldSpace) {
            ctx.camera = root->worldCamera();
            if (!ctx.camera) continue;  // a world-space canvas is seen only through a camera
        }
        Visit(root->transform(), ctx);
    }
    // Draw order: world-space canvases first (they belong to the scene), then by sorting order;
    // equal orders keep scene order.
    _order.resize(_unitCount);
    // Sorting indices leaves the units, with their item storage, in place. A world-space unit of
    // order 5 still precedes a screen-space unit of order 0, since order is compared only within
    // the same kind.
    for (std::size_t i = 0; i < _order.size(); ++i) _order[i] = i;
    InsertionSort(_order.begin(), _order.end(), [this](std::size_t a, std::size_t b) {
        const Unit &ua = _units[a], &ub = _units[b];
        if (ua.world != ub.world) return ua.world;
        return ua.sortingOrder < ub.sortingOrder;
    });
    hits.clear();
    for (std::size_t i : _order) {
        for (const Item& item : _units[i].items) hits.push_back(item.hit);
    }
    // Without meshes only the hits are refreshed: the batches, each canvas's batch range and the
    // tint fades stay as the last mesh pass left them.
    if (!options.meshes) return;
    _batchCount = 0;
    for (std::size_t i : _order) EmitUnit(_units[i], options, draws);
    // Drops batches left over from a longer earlier pass.
    draws.resize(_batchCount);
}

// The context is a copy, so what this object's canvas, group or mask changes reaches its
// descendants but not its siblings.
void CanvasBuilder::Visit(Transform* transform, Context ctx) {
    GameObject* go = transform->gameObject();
    if (!go->activeInHierarchy()) return;
    Graphic* graphic = nullptr;
    for (const auto& c : go->components()) {
        Component* comp = c.get();
        const UiRole role = RoleOf(comp);
        if (role == UiRole::Other) continue;
        if (role == UiRole::Canvas) {
            auto* canvas = static_cast<Canvas*>(comp);
            if (canvas == ctx.canvas) continue;
            if (!canvas->enabled()) return;  // a disabled canvas hides its whole subtree
            // A nested canvas without its own sorting keeps adding to the enclosing unit, yet
            // still becomes the current canvas.
            bool newUnit = ctx.canvas == nullptr || canvas->overrideSorting();
            ctx.canvas = canvas;
            auto* raycaster = go->GetComponent<GraphicRaycaster>();
            // Replaces the outer canvas's raycaster even when this object has no enabled one, so
            // the entries beneath then carry null.
            ctx.raycaster = raycaster && raycaster->enabled() ? raycaster : nullptr;
            if (newUnit) StartUnit(canvas, ctx);
        } else if (role == UiRole::CanvasGroup) {
            auto* group = static_cast<CanvasGroup*>(comp);
            if (!group->enabled()) continue;
            // Nested alphas of 0.5 and 0.5 give 0.25; if the inner group ignores its parents, the
            // result is 0.5.
            ctx.alpha = group->ignoreParentGroups ? group->alpha() : ctx.alpha * group->alpha();
            ctx.blocks = group->ignoreParentGroups ? group->blocksRaycasts : ctx.blocks && group->blocksRaycasts;
        } else if (role == UiRole::RectMask2D) {
            auto* mask = static_cast<RectMask2D*>(comp);
            if (!mask->enabled() || !mask->rectTransform()) continue;
            // The item is built after this loop, so a mask also clips the graphic on its own
            // object.
            Rect bounds = ScreenBounds(mask->rectTransform(), ctx.camera);
            ctx.clip = ctx.clipped ? Intersect(ctx.clip, bounds) : bounds;
            ctx.clipped = true;
        } else if (auto* g = static_cast<Graphic*>(comp); !graphic && g->enabled() && g->rectTransform()) {
            graphic = g;
        }
    }
    if (!ctx.canvas) return;
    // Waiting until all components are seen makes the item independent of where the graphic stands
    // among them. Filing it before visiting the children draws a parent beneath its children.
    if (graphic) {
        Item item{graphic, ctx.alpha, {}};
        item.hit.graphic = graphic;
        item.hit.raycaster = ctx.raycaster;
        item.hit.camera = ctx.camera;
        item.hit.sortingOrder = _units[ctx.unit].sortingOrder;
        item.hit.blocksRaycasts = ctx.blocks;
        item.hit.clipped = ctx.clipped;
        item.hit.clipRect = ctx.clip;
        _units[ctx.unit].items.push_back(std::move(item));
    }
    for (Transform* child : transform->children()) Visit(child, ctx);
}

void CanvasBuilder::EmitUnit(const Unit& unit, const Options& options, std::vector<UiBatch>& draws) {
    // Marks where this unit starts. Batches aren't merged across it, so each unit's canvas owns
    // one unbroken range.
    const std::size_t first = _batchCount;
    for (const Item& item : unit.items) {
        Graphic* g = item.graphic;
        // Fades advance before the visibility tests; otherwise a graphic faded to zero alpha would
        // be skipped each time and could not fade back in.
        if (options.scaledSeconds > 0.0f || options.unscaledSeconds > 0.0f) {
            g->AdvanceTint(options.scaledSeconds, options.unscaledSeconds);
        }
        Color multiply = g->tint();
        multiply.a *= item.alpha;
        const UiVertexHelper& mesh = g->mesh();
        if (multiply.a <= 0.0f || mesh.currentIndexCount() == 0) continue;
        if (item.hit.clipped && (item.hit.clipRect.width <= 0.0f || item.hit.clipRect.height <= 0.0f)) continue;
        UiTexture texture = g->mainTexture();
        // Only the latest batch may be extended, because joining an earlier one would change the
        // draw order: textures A, B, A need three batches. Clip rectangles matter only when both
        // sides are clipped.
        const UiBatch* last = _batchCount > first ? &draws[_batchCount - 1] : nullptr;
        bool sameBatch = last && last->texture == texture && last->material == g->material() &&
                         last->clipped == item.hit.clipped &&
                         (!item.hit.clipped || last->clipRect == item.hit.clipRect);
        if (!sameBatch) {
            UiBatch& batch = NextBatch(draws);
            batch.texture = texture;
            batch.material = g->material();
            batch.clipped = item.hit.clipped;
            batch.clipRect = item.hit.clipRect;
            batch.sortingOrder = unit.sortingOrder;
        }
        // Fetched again because NextBatch may have grown the vector and moved its batches.
        UiBatch& batch = draws[_batchCount - 1];
        // Mesh indices count from the graphic's own first vertex. If the batch already holds 4
        // vertices, index 0 becomes 4.
        auto base = static_cast<std::uint32_t>(batch.vertices.size());
        const Matrix4x4& toWorld = g->transform()->localToWorldMatrix();
        for (const UiMeshVertex& v : mesh.vertices()) {
            UiMeshVertex out = v;
            Vector3 world = Vector3(toWorld * Vector4(v.position, 1.0f));
            Vector2 screen = RectTransformUtility::WorldToScreenPoint(item.hit.camera, world);
            out.position = {screen.x, screen.y, 0.0f};
            out.color = Multiply(v.color, multiply);
            batch.vertices.push_back(out);
        }
        for (std::uint32_t index : mesh.indices()) batch.indices.push_back(base + index);
    }
    // Recorded even when nothing was drawn, giving a count of 0. The update number tells which
    // pass the range belongs to.
    unit.canvas->_batchFirst = first;
    unit.canvas->_batchCount = _batchCount - first;
    unit.canvas->_batchFrame = options.update;
}

}  // namespace Engine
