/*
 * Answers, player by player, whether a pose is due this frame. The first query of a frame reads
 * the main camera's position, later ones in that frame reuse it, and the distance to it picks an
 * interval of 1, 2 or 4 frames.
 */
#include "engine/animation/AnimationLod.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Engine {

bool AnimationLod::PoseDue(Vector3 position, std::uint32_t beat) {
    const std::int64_t frame = _runtime.time().frameCount;
    if (frame != _frame) {
        _frame = frame;
        const Renderer* renderer = _runtime.FindService<Renderer>();
        const Camera* eye = renderer ? renderer->mainCamera() : nullptr;
        _hasEye = enabled && eye;
        if (_hasEye) _eye = eye->transform()->position();
    }
    if (!_hasEye) return true;
    const Vector3 d = position - _eye;
    const float squared = glm::dot(d, d);
    const std::uint32_t interval = squared > quarterRateDistance * quarterRateDistance ? 4u
                                   : squared > halfRateDistance * halfRateDistance     ? 2u
                                                                                       : 1u;
    // At an interval of 4, beat 3 poses on frames 1, 5 and 9, since (1 + 3) % 4 is 0.
    return (static_cast<std::uint64_t>(frame) + beat) % interval == 0;
}

}  // namespace Engine
