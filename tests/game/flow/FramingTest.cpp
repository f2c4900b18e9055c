// How every level's flight frames its roofs on a 1080 x 1920 phone: wherever the helicopter halts
// (each "StopHelicopter", and all along each loop), every figure standing on the roof in play is
// at least 80 pixels tall, and no part of that roof in the picture is hidden under the gameplay
// screen's 240-pixel top bar. The camera is the player rig's (its pitch and field of view under
// the flight's pose), the poses the flight's own keys, the figures 1.8 units tall.

#include <algorithm>
#include <cmath>
#include <sstream>

#include <glm/trigonometric.hpp>

#include "FlowTestSupport.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TrackAsset.h"
#include "game/combat/player/PlayerRig.h"
#include "game/flow/levels/LevelConfig.h"
#include "game/flow/levels/LevelDocument.h"
#include "game/flow/levels/LevelRules.h"
#include "support/ContentPath.h"

namespace Rooftop::Flow::Testing {
namespace {

constexpr float kWidth = 1080.0f, kHeight = 1920.0f;  // pixels
constexpr float kTopBar = 240.0f;                     // pixels: the gameplay screen's top bar
constexpr float kMinFigure = 80.0f;                   // pixels
constexpr float kFigureHeight = 1.8f;                 // world units
constexpr double kLoopStep = 0.25;                    // seconds between poses checked along a loop

struct View {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    float tanHalfFov;
    // Pixels from the top-left corner and depth (world units) of a world point.
    Engine::Vector3 Project(Engine::Vector3 world) const {
        const Engine::Vector3 local = glm::inverse(rotation) * (world - position);
        const float aspect = kWidth / kHeight;
        const float x = local.x / (local.z * tanHalfFov * aspect), y = local.y / (local.z * tanHalfFov);
        return {(x * 0.5f + 0.5f) * kWidth, (0.5f - y * 0.5f) * kHeight, local.z};
    }
    // In front of the camera and inside the picture's sides and bottom (a point above the top edge
    // counts: it is cut off, which is as bad as hidden under the bar).
    bool InPicture(Engine::Vector3 p) const { return p.z > 0.0f && p.x >= 0.0f && p.x <= kWidth && p.y <= kHeight; }
};

class FramingTest : public FlowSceneTest {};

TEST_F(FramingTest, EveryHaltShowsFiguresLargeEnoughAndTheRoofClearOfTheTopBar) {
    RecordRegistry& registry = runtime->Service<RecordRegistry>();
    ASSERT_TRUE(LoadGameContent(registry, Engine::Testing::ContentPath(), content)) << Errors().front();
    const Combat::PlayerRigOptions rig;
    const Engine::Quaternion pitch = Engine::Math::Euler(rig.CameraPitch, 0.0f, 0.0f);
    const float tanHalfFov = std::tan(glm::radians(rig.FieldOfView * 0.5f));
    std::ostringstream faults;
    for (std::size_t l = 0; l < content.Levels->Levels.size(); ++l) {
        const LevelDocument* document = content.Levels->Levels[l]->Document.get();
        ASSERT_NE(document, nullptr);
        const Engine::TrackAsset* track = FlightTrack(*document->Flight);
        ASSERT_NE(track, nullptr);
        float smallest = 1e9f, highestRoof = 1e9f;
        for (const FlightHalt& halt : FlightHalts(*track, kLoopStep)) {
            Engine::BonePose pose;
            ASSERT_TRUE(track->Sample(halt.time, pose));
            const View view{pose.position, pose.rotation * pitch, tanHalfFov};
            const LevelBuilding& b = document->Buildings.at(static_cast<std::size_t>(halt.building));
            std::vector<Engine::Vector3> feet;
            for (const LevelPoint& p : b.Friendly) feet.push_back(p.Position);
            // Climbers are checked where they come over the edge onto the roof.
            for (const LevelPoint& p : b.Zombie) feet.push_back({p.Position.x, b.RoofHeight(), p.Position.z});
            for (const Engine::Vector3& at : feet) {
                const Engine::Vector3 foot = view.Project(at);
                if (!view.InPicture(foot)) continue;
                const float tall = foot.y - view.Project(at + Engine::Vector3(0.0f, kFigureHeight, 0.0f)).y;
                smallest = std::min(smallest, tall);
            }
            // The roof's outline, corners and the middles of its edges.
            const Engine::Vector3 c(b.Position.x, b.RoofHeight(), b.Position.z);
            const float hx = b.Size.x * 0.5f, hz = b.Size.z * 0.5f;
            for (float sx : {-1.0f, 0.0f, 1.0f}) {
                for (float sz : {-1.0f, 0.0f, 1.0f}) {
                    const Engine::Vector3 edge = view.Project(c + Engine::Vector3(sx * hx, 0.0f, sz * hz));
                    if (view.InPicture(edge)) highestRoof = std::min(highestRoof, edge.y);
                }
            }
        }
        std::printf("level %zu: smallest figure %.0f px, highest roof point %.0f px from the top\n", l + 1, smallest,
                    highestRoof);
        if (smallest < kMinFigure) faults << "level " << l + 1 << ": a figure " << smallest << " px tall\n";
        if (highestRoof < kTopBar) faults << "level " << l + 1 << ": roof at " << highestRoof << " px from the top\n";
    }
    EXPECT_TRUE(faults.str().empty()) << faults.str();
}

}  // namespace
}  // namespace Rooftop::Flow::Testing
