/*
 * Turns draws from the engine's random source into a yes or no, an integer or a weighted item. Bad
 * input is answered with a fixed result instead of a draw.
 */
#include "common/core/RandomExtensions.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace Quillon::Common::Extensions {

bool BoolExtension::RandomBool(float probability) {
    float p = std::clamp(probability, 0.0f, 1.0f);
    return p >= Engine::Random::Range(0.0f, 1.0f);
}

int IntExtension::RandomInRange(int max) {
    return max <= 0 ? 0 : Engine::Random::Range(0, max + 1);
}

// Draws r below the total, then subtracts weights in order until r turns negative. For weights 2,
// 0, 3 the total is 5: r = 1 picks the first, while r = 3 leaves 1, skips the zero and picks the
// third.
const IWeighted* WeightExtension::GetRandomWeight(const std::vector<const IWeighted*>& items) {
    long long total = 0;
    for (const IWeighted* item : items) {
        if (item && item->Weight() > 0) total += item->Weight();
    }
    if (total <= 0) {
        Engine::Debug::LogError("GetRandomWeight: no item has a positive weight (" + std::to_string(items.size()) +
                                " items)");
        return nullptr;
    }
    // A total beyond the engine's int range is drawn from a float instead.
    long long r = total > 0x7fffffff ? static_cast<long long>(Engine::Random::value() * static_cast<double>(total - 1))
                                     : Engine::Random::Range(0, static_cast<int>(total));
    for (const IWeighted* item : items) {
        if (!item || item->Weight() <= 0) continue;
        r -= item->Weight();
        if (r < 0) return item;
    }
    return nullptr;  // not reached: r < total
}

}  // namespace Quillon::Common::Extensions
