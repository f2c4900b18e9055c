#include "game/combat/bots/FigureRig.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace Rooftop::Combat {

using namespace Engine;

namespace {

// One limb on a bone of the humanoid rig. The rig's limbs hang along -y from their joints; the
// spine and the head rise along +y. Sizes leave a few hundredths of a unit between limbs that
// are not joined, so a ragdoll does not start out pushing itself apart.
struct LimbSpec {
    const char* path;
    PrimitiveType shape;  // Box or Capsule
    Vector3 size;         // box: edge lengths; capsule: (radius, full height, -), world units
    Vector3 centre;       // of the shape, from the joint in bone space, world units
    float mass;           // kilograms
    Cloth cloth;
    float twist, swing1, swing2;  // joint limits about the limb, forwards/backwards, sideways; degrees
};

const LimbSpec kLimbs[] = {
    {"Hips", PrimitiveType::Box, {0.36f, 0.2f, 0.22f}, {0, 0, 0}, 3.0f, Cloth::Trousers, 0, 0, 0},
    {"Hips/Spine", PrimitiveType::Box, {0.36f, 0.5f, 0.22f}, {0, 0.27f, 0}, 3.0f, Cloth::Shirt, 20, 30, 30},
    {"Hips/Spine/Head", PrimitiveType::Box, {0.24f, 0.24f, 0.24f}, {0, 0.14f, 0}, 1.0f, Cloth::Skin, 30, 30, 30},
    {"Hips/Spine/ArmL", PrimitiveType::Capsule, {0.055f, 0.32f, 0}, {0, -0.15f, 0}, 0.8f, Cloth::Shirt, 40, 80, 80},
    {"Hips/Spine/ArmL/ForearmL",
     PrimitiveType::Capsule,
     {0.05f, 0.32f, 0},
     {0, -0.15f, 0},
     0.6f,
     Cloth::Skin,
     20,
     70,
     30},
    {"Hips/Spine/ArmR", PrimitiveType::Capsule, {0.055f, 0.32f, 0}, {0, -0.15f, 0}, 0.8f, Cloth::Shirt, 40, 80, 80},
    {"Hips/Spine/ArmR/ForearmR",
     PrimitiveType::Capsule,
     {0.05f, 0.32f, 0},
     {0, -0.15f, 0},
     0.6f,
     Cloth::Skin,
     20,
     70,
     30},
    {"Hips/LegL", PrimitiveType::Capsule, {0.08f, 0.47f, 0}, {0, -0.22f, 0}, 1.5f, Cloth::Trousers, 20, 60, 30},
    {"Hips/LegL/ShinL", PrimitiveType::Capsule, {0.07f, 0.47f, 0}, {0, -0.22f, 0}, 1.2f, Cloth::Trousers, 10, 70, 20},
    {"Hips/LegR", PrimitiveType::Capsule, {0.08f, 0.47f, 0}, {0, -0.22f, 0}, 1.5f, Cloth::Trousers, 20, 60, 30},
    {"Hips/LegR/ShinR", PrimitiveType::Capsule, {0.07f, 0.47f, 0}, {0, -0.22f, 0}, 1.2f, Cloth::Trousers, 10, 70, 20},
};

constexpr const char* kRigResource = "animation/humanoid";
constexpr const char* kControllerResource = "animation/zombie_controller";

// The limb's mesh, moved so that the bone's origin is the joint.
std::shared_ptr<const Mesh> LimbMesh(const LimbSpec& limb) {
    std::shared_ptr<Mesh> mesh =
        limb.shape == PrimitiveType::Box ? Mesh::CreateBox(limb.size) : Mesh::CreateCapsule(limb.size.x, limb.size.y);
    std::vector<Vector3> vertices = mesh->vertices();
    for (Vector3& v : vertices) v += limb.centre;
    mesh->SetGeometry(std::move(vertices), mesh->normals(), mesh->uv(), mesh->indices());
    return mesh;
}

void AddCollider(GameObject* bone, const LimbSpec& limb) {
    if (limb.shape == PrimitiveType::Box) {
        auto* box = bone->AddComponent<BoxCollider>();
        box->SetSize(limb.size);
        box->SetCenter(limb.centre);
    } else {
        auto* capsule = bone->AddComponent<CapsuleCollider>();
        capsule->SetRadius(limb.size.x);
        capsule->SetHeight(limb.size.y);
        capsule->SetCenter(limb.centre);
    }
}

void JoinToParent(GameObject* bone, const LimbSpec& limb) {
    Rigidbody* parentBody = bone->transform()->parent()->gameObject()->GetComponentInParent<Rigidbody>();
    if (!parentBody) return;  // the root limb hangs from nothing
    auto* joint = bone->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(parentBody);
    joint->SetAxis({0, 1, 0});       // twist about the limb
    joint->SetSwingAxis({1, 0, 0});  // swing 1 forwards and backwards
    joint->SetTwistLimits(-limb.twist, limb.twist);
    joint->SetSwingLimits(limb.swing1, limb.swing2);
}

}  // namespace

std::shared_ptr<const FigureAssets> FigureAssets::Load() {
    auto assets = std::make_shared<FigureAssets>();
    assets->rig = AnimationClipLibrary::Load(AssetSource::Resource(kRigResource));
    assets->controller = AnimatorController::Load(AssetSource::Resource(kControllerResource));
    if (!assets->rig || !assets->controller) {
        Debug::LogError(std::string("Figures need content/") + kRigResource + ".json and content/" +
                        kControllerResource + ".json; no figures are made");
        return nullptr;
    }
    for (const LimbSpec& limb : kLimbs) assets->limbMeshes.push_back(LimbMesh(limb));
    return assets;
}

const char* const FigureHeadPath = "Hips/Spine/Head";
const char* const FigureSpinePath = "Hips/Spine";

const FigureLimb* Figure::Limb(const std::string& path) const {
    for (const FigureLimb& limb : limbs) {
        if (limb.path == path) return &limb;
    }
    return nullptr;
}

Figure BuildFigure(const FigureAssets& assets, const std::string& name, Vector3 position, const FigureLook& look,
                   Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    root->transform()->SetPosition(position);
    return BuildFigureOn(assets, root, look);
}

Figure BuildFigureOn(const FigureAssets& assets, GameObject* root, const FigureLook& look) {
    Figure figure;
    figure.root = root;
    const std::string& name = root->name();
    assets.rig->BuildSkeleton(root->transform());
    for (std::size_t i = 0; i < std::size(kLimbs); ++i) {
        const LimbSpec& limb = kLimbs[i];
        Transform* boneTransform = root->transform()->Find(limb.path);
        if (!boneTransform) {
            Debug::LogError(std::string("content/") + kRigResource + ".json: skeleton has no bone '" + limb.path +
                            "'; figure '" + name + "' goes without that limb");
            continue;
        }
        GameObject* bone = boneTransform->gameObject();
        bone->SetLayer(look.layer);
        if (!look.limbTag.empty()) bone->SetTag(look.limbTag);
        auto* renderer = bone->AddComponent<MeshRenderer>();
        renderer->SetMesh(assets.limbMeshes[i]);
        renderer->SetSharedMaterial(limb.cloth == Cloth::Skin    ? look.skin
                                    : limb.cloth == Cloth::Shirt ? look.shirt
                                                                 : look.trousers);
        figure.limbs.push_back({limb.path, limb.cloth, bone, renderer});
        auto* body = bone->AddComponent<Rigidbody>();
        body->SetMass(limb.mass);
        body->SetIsKinematic(true);  // the animator moves it until it is blasted
        body->SetAngularDrag(0.5f);
        AddCollider(bone, limb);
        JoinToParent(bone, limb);
    }
    root->AddComponent<Animator>()->SetController(assets.controller);
    return figure;
}

}  // namespace Rooftop::Combat
