/*
 * Keeps a canvas's settings, finds its place among nested canvases and registers it with UiSystem
 * while enabled. The scale factor is read from the topmost canvas, and batches are a view into the
 * draw list UiSystem owns.
 */
#include "engine/ui/canvas/Canvas.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

// Copies settings only; the batch range is left out because it describes the draw list built for
// the other canvas.
Canvas::Canvas(const Canvas& other)
    : UIBehaviour(other),
      _renderMode(other._renderMode),
      _sortingOrder(other._sortingOrder),
      _overrideSorting(other._overrideSorting),
      _worldCamera(other._worldCamera),
      _scaleFactor(other._scaleFactor),
      _referencePixelsPerUnit(other._referencePixelsPerUnit) {}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root == this ? _scaleFactor : root->scaleFactor();
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negation so that NaN is refused along with zero and negatives; UiSystem divides
    // the screen size by this factor.
    if (!(factor > 0.0f)) {
        Debug::LogError("Canvas '" + name() + "': refused scale factor " + std::to_string(factor));
        return;
    }
    _scaleFactor = factor;
}

void Canvas::SetReferencePixelsPerUnit(float value) {
    if (!(value > 0.0f)) {
        Debug::LogError("Canvas '" + name() + "': refused reference pixels per unit " + std::to_string(value));
        return;
    }
    _referencePixelsPerUnit = value;
}

Canvas* Canvas::parentCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

std::span<const UiBatch> Canvas::batches() const {
    UiSystem* ui = FindService<UiSystem>();
    // The range holds only for the rebuild that stamped it; after a later one it could point at
    // other batches.
    if (!ui || _batchFrame != ui->updateCount() || _batchCount == 0) return {};
    return std::span<const UiBatch>(ui->drawList()).subspan(_batchFirst, _batchCount);
}

void Canvas::ForceUpdateCanvases() {
    // False keeps tint fades from advancing on a forced update.
    Service<UiSystem>().UpdateCanvases(false);
}

void Canvas::OnEnable() {
    if (!rectTransform()) {
        Debug::LogError("Canvas on '" + name() +
                        "' needs a RectTransform (create the object with "
                        "GameObject::CreateWith<RectTransform>); it is not drawn");
    }
    Service<UiSystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
    LeaveUi();
}
void Canvas::OnDestroy() {
    LeaveUi();
}

void Canvas::LeaveUi() {
    if (UiSystem* ui = FindService<UiSystem>()) ui->RemoveCanvas(this);
}

}  // namespace Engine
