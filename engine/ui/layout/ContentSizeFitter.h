#pragma once
// Sizes its own rectangle to what its layout elements report (minimum or preferred), per axis,
// keeping the anchors; for a label that grows with its text or a list that grows with its items.

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace Engine {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return _fit[0]; }
    FitMode verticalFit() const { return _fit[1]; }
    void SetHorizontalFit(FitMode mode) { Set(0, mode); }
    void SetVerticalFit(FitMode mode) { Set(1, mode); }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void Set(int axis, FitMode mode);
    void Fit(int axis);
    void SetDirty();

    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace Engine
