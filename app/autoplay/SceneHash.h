#pragma once
// One number for the state of a running game, to tell two runs apart: the pose of every active
// rigid body, every active bot's kind, hit points and dying flag, the coins (stored and of the
// level) and the frame count. Equal runs (same seed, frame times and touches) give equal hashes.

#include <cstdint>

namespace Rooftop::Flow {
struct GameScene;
}

namespace Rooftop::Autoplay {

std::uint64_t HashSceneState(const Flow::GameScene& scene);

}  // namespace Rooftop::Autoplay
