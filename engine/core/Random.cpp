/*
 * Draws integers, floats, points and rotations from one process-wide generator. NextUInt is the
 * step that advances it: the ranges scale its output, and the geometric draws build on the ranges.
 * Because the state is shared, an extra draw anywhere shifts the results that follow.
 */
#include "engine/core/Random.h"

namespace Engine {
namespace {

struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t inc = 0xda3e39cb94b95bdbULL;
    std::uint32_t Next() {
        std::uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        // Rotates right by the top five bits of the old state; the mask keeps the left shift below
        // 32 when rot is 0.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    void Seed(std::uint64_t seed) {
        state = 0;
        inc = (seed << 1u) | 1u;
        Next();
        state += seed;
        Next();
    }
};

Pcg32& generator() {
    static Pcg32 g;
    return g;
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    generator().Seed(seed);
}

std::uint32_t Random::NextUInt() {
    return generator().Next();
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // 64 bits, since b - a can overflow an int. The product's high half falls in [0, span): a draw
    // of 0x80000000 with span 10 gives 5.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>((static_cast<std::uint64_t>(NextUInt()) * span) >> 32));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps, so that both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float a, float b) {
    return a + (b - a) * value();
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Points in the cube's corners are redrawn, so the number of draws per call varies.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float len = glm::length(p);
        if (len > 1e-4f) return p / len;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Quaternion Random::rotation() {
    Vector3 axis = onUnitSphere();
    return glm::angleAxis(Range(0.0f, 6.2831853f), axis);
}

}  // namespace Engine
