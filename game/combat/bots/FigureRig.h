#pragma once
// Builds articulated figures (the bots, and the demo's crowd): the humanoid skeleton of
// content/animation/humanoid.json with a box or capsule limb on each bone (content/bots/limbs.json), each limb a
// kinematic Rigidbody with its collider on the figure's layer, joined to its parent limb by a CharacterJoint, so that
// the limbs the animator moves are the same limbs that fall as a ragdoll.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClipLibrary.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Rooftop::Combat {

// What a limb is dressed in: bare skin, the shirt or the trousers.
enum class Cloth { Skin, Shirt, Trousers };

// One limb on a bone of the humanoid rig, as content/bots/limbs.json tunes it.
struct LimbSpec {
    std::string path;                                          // bone path under the root ("Hips/Spine")
    Engine::PrimitiveType shape = Engine::PrimitiveType::Box;  // Box or Capsule
    Engine::Vector3 size{0.1f};    // box: edge lengths; capsule: (radius, full height, -), world units
    Engine::Vector3 centre{0.0f};  // of the shape, from the joint in bone space, world units
    float mass = 1.0f;             // kilograms
    Cloth cloth = Cloth::Skin;
    float twist = 0.0f, swing1 = 0.0f, swing2 = 0.0f;  // joint limits: about the limb, forwards, sideways; degrees
};

// What every figure shares: the rig, its state machine, the limbs and one mesh per limb.
struct FigureAssets {
    std::shared_ptr<const Engine::AnimationClipLibrary> rig;
    std::shared_ptr<const Engine::AnimatorController> controller;
    std::vector<LimbSpec> limbs;                                  // in rig order
    std::vector<std::shared_ptr<const Engine::Mesh>> limbMeshes;  // one per limb, in rig order

    // Loads the humanoid rig, the bot controller and the limbs from content; null (logged) when
    // any fails. The limbs file's faults ("<file>: <JSON path>: <what>") are added to `faults`.
    static std::shared_ptr<const FigureAssets> Load(std::vector<std::string>* faults = nullptr);
};

// How one figure looks and where its limbs sit in physics.
struct FigureLook {
    std::shared_ptr<Engine::Material> skin, shirt, trousers;
    int layer = 0;        // of every limb
    std::string limbTag;  // tag of every limb ("Zombie" on zombies); empty keeps the default
};

// One limb as built.
struct FigureLimb {
    std::string path;  // bone path under the root ("Hips/Spine/Head")
    Cloth cloth;
    Engine::GameObject* bone;
    Engine::MeshRenderer* renderer;
};

struct Figure {
    Engine::GameObject* root = nullptr;
    std::vector<FigureLimb> limbs;  // rig order; a bone missing from the skeleton has no entry
    // The limb on `path`, or null.
    const FigureLimb* Limb(const std::string& path) const;
};

// The bone paths of the limbs the figures have.
extern const char* const FigureHeadPath;   // "Hips/Spine/Head"
extern const char* const FigureSpinePath;  // "Hips/Spine"

// A figure standing at `position` (feet, world units) under `parent` (a scene root when null): a
// root with an Animator on the bot controller and the limbs below it. Movement and ragdoll are
// added by the caller.
Figure BuildFigure(const FigureAssets& assets, const std::string& name, Engine::Vector3 position,
                   const FigureLook& look, Engine::Transform* parent = nullptr);
// The same on an existing root (a template's), left where it is.
Figure BuildFigureOn(const FigureAssets& assets, Engine::GameObject* root, const FigureLook& look);

}  // namespace Rooftop::Combat
