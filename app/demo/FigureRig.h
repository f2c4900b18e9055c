#pragma once
// Builds the demo's articulated figures: the humanoid skeleton of content/animation/humanoid.json
// with a box or capsule limb on each bone, each limb a kinematic Rigidbody with its collider on
// the figure layer, joined to its parent limb by a CharacterJoint, so that the limbs the
// animator moves are the same limbs that fall as a ragdoll.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClipLibrary.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Rooftop::Demo {

// What every figure shares: the rig, its state machine, one mesh per limb and the materials.
struct FigureAssets {
    std::shared_ptr<const Engine::AnimationClipLibrary> rig;
    std::shared_ptr<const Engine::AnimatorController> controller;
    std::vector<std::shared_ptr<const Engine::Mesh>> limbMeshes;  // one per limb, in rig order
    std::shared_ptr<Engine::Material> skin;
    std::shared_ptr<Engine::Material> trousers;

    // Loads the humanoid rig and the bot controller from content; null (logged) when either fails.
    static std::shared_ptr<const FigureAssets> Load();
};

// A figure standing at `position` (feet, world units) with its shirt in `shirt`: a root with an
// Animator on the bot controller and the limbs below it. Movement and ragdoll are added by the caller.
Engine::GameObject* BuildFigure(const FigureAssets& assets, const std::string& name, Engine::Vector3 position,
                                Engine::Color shirt);

}  // namespace Rooftop::Demo
