#pragma once
// Builds the barrels and crates of a level file: a clone of the prop template under `parent`, at
// the prop's local position and yaw, given the record the prop names (ExplosiveConfig or
// CrateConfig id in the run's records), then activated so it records that pose as its start.
// Null, with an error naming the id, when no such record exists.

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Rooftop::Flow {
struct LevelProp;
struct LevelPropBuilders;
}  // namespace Rooftop::Flow

namespace Rooftop::Combat {

Engine::GameObject* BuildBarrel(const Flow::LevelProp& prop, Engine::Transform* parent);
Engine::GameObject* BuildCrate(const Flow::LevelProp& prop, Engine::Transform* parent);
// Both, for the scene assembly.
Flow::LevelPropBuilders CombatPropBuilders();

}  // namespace Rooftop::Combat
