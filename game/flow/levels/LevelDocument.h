#pragma once
// A level file, content/levels/NN.json, read into plain data, and the factory that builds it into
// the level's scene object. A level is a row of buildings (boxes whose roofs are box colliders on
// layer 8); each building is one stop of the flight with its survivors' and zombies' points,
// barrels and crates; the flight is a timeline (see engine/timeline/TimelineAsset.h) whose track
// "Flight" moves the player rig and carries the signal markers. Positions are level coordinates,
// world units; yaw in degrees.
//   { "buildings": [ { "position": [0, 0, 0], "size": [14, 20, 14],
//                      "friendly": [ { "position": [0, 20, 0], "yaw": 180 } ],
//                      "zombie": [ { "position": [6, 20, 6], "type": "Enemy" },
//                                  { "position": [7, 0, 0], "type": "Enemy_Climb", "yaw": 270 } ],
//                      "barrels": [ { "position": [3, 20, -2], "record": "Barrel" } ],
//                      "crates": [ { "position": [-3, 20, 2], "record": "Crate" } ] } ],
//     "flight": { "tracks": [ { "name": "Flight", "type": "Animation", "clips": [...], "markers": [...] } ] } }

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/flow/levels/PointController.h"

namespace Engine {
class GameObject;
class JsonField;
class TimelineAsset;
class Transform;
}  // namespace Engine

namespace Rooftop::Flow {

struct LevelPoint {
    Engine::Vector3 Position{0.0f};
    float Yaw = 0.0f;  // degrees about +y
    PointType Type = PointType::Enemy;
};

// A barrel or crate placed on a roof, built by the combat side from its record.
struct LevelProp {
    Engine::Vector3 Position{0.0f};
    float Yaw = 0.0f;
    std::string Record;  // ExplosiveConfig / CrateConfig id
};

struct LevelBuilding {
    Engine::Vector3 Position{0.0f};             // centre of the building's foot
    Engine::Vector3 Size{10.0f, 10.0f, 10.0f};  // width, height, depth; the roof is at Position.y + Size.y
    std::vector<LevelPoint> Friendly;
    std::vector<LevelPoint> Zombie;
    std::vector<LevelProp> Barrels;
    std::vector<LevelProp> Crates;
    float RoofHeight() const { return Position.y + Size.y; }
};

struct LevelDocument {
    std::string File;  // where it was read from (for errors)
    std::vector<LevelBuilding> Buildings;
    std::shared_ptr<const Engine::TimelineAsset> Flight;

    // Null when anything was reported against `root` (file and JSON path).
    static std::shared_ptr<LevelDocument> FromJson(const Engine::JsonField& root, const std::string& file);
};

// How the combat side builds a barrel or crate of a level file under `parent` (placed by the caller).
struct LevelPropBuilders {
    using Builder = std::function<Engine::GameObject*(const LevelProp& prop, Engine::Transform* parent)>;
    Builder Barrel;
    Builder Crate;
};

// Builds the level's scene object under `parent` (active, so that its set-up runs now; the
// level manager deactivates it): buildings with their roofs, one
// stop object per building with "Friendly" and "Zombie" point managers, props, the flight
// placeholder (a director holding the flight, never playing itself) and the LevelController.
Engine::GameObject* BuildLevelObject(const LevelDocument& document, const std::string& name, Engine::Transform* parent,
                                     const LevelPropBuilders* props);

}  // namespace Rooftop::Flow
