#pragma once
// Runs automatic layout. A change marks the outermost enclosing chain of layout groups (its
// "layout root") for a rebuild before the next draw; a rebuild computes widths bottom-up and
// sets them top-down, then does the same for heights (heights may depend on widths: wrapped text).

namespace Engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Queues the layout root of `rect` (nothing when no layout controls it). Ignored while a
    // layout pass runs: the pass itself changes sizes.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Lays out `root` and everything it controls now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace Engine
