/*
 * Holds sizes set by hand and answers the layout queries with them, so the inherited calculate
 * steps stay empty. Each setter goes through one helper that asks for a new layout only when the
 * stored value really changes. Enabling and disabling ask for one too, since readers skip the
 * component while it is inactive.
 */
#pragma once
// Authored layout sizes for an object, overriding what its graphics report (priority 1), or a
// request to be left out of the parent's layout group. -1 leaves a size to the others.

#include "engine/ui/SetProperty.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace Engine {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    // Counts only while the component is active and enabled, so disabling it puts the object back
    // among the children its parent group places.
    bool ignoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool value) { Set(_ignoreLayout, value); }
    float minWidth() const override { return _minWidth; }
    float minHeight() const override { return _minHeight; }
    float preferredWidth() const override { return _preferredWidth; }
    float preferredHeight() const override { return _preferredHeight; }
    float flexibleWidth() const override { return _flexibleWidth; }
    float flexibleHeight() const override { return _flexibleHeight; }
    int layoutPriority() const override { return _layoutPriority; }
    void SetMinWidth(float v) { Set(_minWidth, v); }
    void SetMinHeight(float v) { Set(_minHeight, v); }
    void SetPreferredWidth(float v) { Set(_preferredWidth, v); }
    void SetPreferredHeight(float v) { Set(_preferredHeight, v); }
    void SetFlexibleWidth(float v) { Set(_flexibleWidth, v); }
    void SetFlexibleHeight(float v) { Set(_flexibleHeight, v); }
    void SetLayoutPriority(int v) { Set(_layoutPriority, v); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    template <class T>
    void Set(T& field, T value) {
        if (SetProperty(field, value)) SetDirty();
    }
    void SetDirty();

    bool _ignoreLayout = false;
    // Any negative value is passed over when sizes are read, while 0 is an opinion and overrides
    // elements of lower priority.
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
    // One above the interface's default of 0, so a size set here wins even over a larger one from
    // such an element.
    int _layoutPriority = 1;
};

}  // namespace Engine
