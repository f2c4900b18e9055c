#pragma once
// Random choices on the engine's one random source (so tests pin them with the seed): a biased
// coin, integers in a range, and a weighted pick among IWeighted items.

#include <vector>

namespace Quillon::Common::Extensions {

class IWeighted {
public:
    virtual ~IWeighted() = default;
    virtual int Weight() const = 0;
};

class BoolExtension {
public:
    // True with the probability (clamped to 0..1).
    static bool RandomBool(float probability);
};

class IntExtension {
public:
    // Calls action with 0, 1, ..., count - 1.
    template <class F>
    static void Every(int count, F&& action) {
        for (int i = 0; i < count; ++i) action(i);
    }
    // Uniform integer in 0..max, both included (0 when max <= 0).
    static int RandomInRange(int max);
};

class WeightExtension {
public:
    // Each item's chance is its weight over the total; weight 0 (or less) is never chosen.
    // Null, with an error logged, when no item has a positive weight.
    static const IWeighted* GetRandomWeight(const std::vector<const IWeighted*>& items);
    template <class T>
    static const T* GetRandomWeight(const std::vector<T>& items) {
        std::vector<const IWeighted*> view;
        view.reserve(items.size());
        for (const T& item : items) view.push_back(&item);
        return static_cast<const T*>(GetRandomWeight(view));
    }
};

}  // namespace Quillon::Common::Extensions
