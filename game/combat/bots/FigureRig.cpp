/*
 * Loads what all figures share once, then builds any number of figures from it. FigureAssets::Load
 * reads the rig, the controller and the limb list, and makes one mesh for each limb; BuildFigureOn
 * lays the skeleton under a root and gives each listed bone its renderer, body, collider and
 * joint. limbs and limbMeshes are paired by index, so they must stay the same length and order.
 * The list must name a parent limb before its children, because a joint looks for a parent body
 * that has already been added.
 */
#include "game/combat/bots/FigureRig.h"

#include "engine/animation/Animator.h"
#include "engine/content/AssetJson.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace Rooftop::Combat {

using namespace Engine;

namespace {

// Resource names carry no extension; Load adds ".json" where it needs a file name for messages.
constexpr const char* kLimbsResource = "bots/limbs";

constexpr const char* kRigResource = "animation/humanoid";
constexpr const char* kControllerResource = "animation/zombie_controller";

// The limbs of content/bots/limbs.json, in order; every fault is reported through the reader.
std::vector<LimbSpec> ReadLimbs(const JsonField& root) {
    root.ExpectOnly({"Limbs"});
    std::vector<LimbSpec> limbs;
    const JsonField list = root.RequiredArray("Limbs");
    if (list.isArray() && list.size() == 0) list.Fail("expected at least one limb");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonField f = list.At(i);
        // A bad entry is skipped and reading goes on, so one load reports the faults of the whole
        // list.
        if (!f.ExpectObject()) continue;
        f.ExpectOnly({"Bone", "Shape", "Size", "Centre", "Mass", "Cloth", "Twist", "Swing1", "Swing2"});
        LimbSpec limb;
        limb.path = f.RequiredString("Bone");
        limb.shape = f.RequiredChoice("Shape", PrimitiveType::Box,
                                      {{"Box", PrimitiveType::Box}, {"Capsule", PrimitiveType::Capsule}});
        // The fallback suits a box only: read as a capsule it is radius 0.1 and height 0.1, under
        // the 0.2 demanded below, so a capsule has to state its Size.
        limb.size = f["Size"].AsVector3(Vector3(0.1f));
        limb.centre = f["Centre"].AsVector3(Vector3(0.0f));
        limb.mass = static_cast<float>(f.RequiredNumberIn("Mass", 0.01, 1000.0));
        limb.cloth = f.RequiredChoice("Cloth", Cloth::Skin,
                                      {{"Skin", Cloth::Skin}, {"Shirt", Cloth::Shirt}, {"Trousers", Cloth::Trousers}});
        limb.twist = static_cast<float>(f.NumberIn("Twist", 0.0, 0.0, 180.0));
        limb.swing1 = static_cast<float>(f.NumberIn("Swing1", 0.0, 0.0, 180.0));
        limb.swing2 = static_cast<float>(f.NumberIn("Swing2", 0.0, 0.0, 180.0));
        const bool capsule = limb.shape == PrimitiveType::Capsule;
        // Written as a negated "greater than" so that a NaN edge fails too. A capsule's z is
        // unused and not checked.
        if (!(limb.size.x > 0.0f && limb.size.y > 0.0f && (capsule || limb.size.z > 0.0f))) {
            f["Size"].FailExpected(capsule ? "[radius, height, 0] above 0" : "edge lengths above 0");
        } else if (capsule && limb.size.y < 2.0f * limb.size.x) {
            f["Size"].FailExpected("a capsule's height of at least twice its radius");
        }
        // A faulty limb is still added, but Load drops the whole list once a fault is reported, so
        // no mesh is made from it.
        limbs.push_back(limb);
    }
    return limbs;
}

// The limb's mesh, moved so that the bone's origin is the joint.
std::shared_ptr<const Mesh> LimbMesh(const LimbSpec& limb) {
    std::shared_ptr<Mesh> mesh =
        limb.shape == PrimitiveType::Box ? Mesh::CreateBox(limb.size) : Mesh::CreateCapsule(limb.size.x, limb.size.y);
    // Moving every vertex by the same offset leaves normals, uv and indices valid. A box 0.4 high
    // with centre y -0.2 ends up spanning -0.4 to 0, hanging from its joint.
    std::vector<Vector3> vertices = mesh->vertices();
    for (Vector3& v : vertices) v += limb.centre;
    mesh->SetGeometry(std::move(vertices), mesh->normals(), mesh->uv(), mesh->indices());
    return mesh;
}

// Takes the same size and centre as LimbMesh, so the physical shape matches the drawn one; change
// both together.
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
    // Starts at the parent because the bone already has a body of its own. The nearest body above
    // wins, so a parent limb listed too late would be passed over for a higher one, or for none.
    Rigidbody* parentBody = bone->transform()->parent()->gameObject()->GetComponentInParent<Rigidbody>();
    if (!parentBody) return;  // the root limb hangs from nothing
    auto* joint = bone->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(parentBody);
    joint->SetAxis({0, 1, 0});       // twist about the limb
    joint->SetSwingAxis({1, 0, 0});  // swing 1 forwards and backwards
    // One number gives a symmetric range: 20 allows -20 to 20 degrees, and an omitted Twist allows
    // none.
    joint->SetTwistLimits(-limb.twist, limb.twist);
    joint->SetSwingLimits(limb.swing1, limb.swing2);
}

}  // namespace

std::shared_ptr<const FigureAssets> FigureAssets::Load(std::vector<std::string>* faults) {
    auto assets = std::make_shared<FigureAssets>();
    assets->rig = AnimationClipLibrary::Load(AssetSource::Resource(kRigResource));
    assets->controller = AnimatorController::Load(AssetSource::Resource(kControllerResource));
    // This failure is only logged; `faults` receives lines about the limbs file alone.
    if (!assets->rig || !assets->controller) {
        Debug::LogError(std::string("Figures need content/") + kRigResource + ".json and content/" +
                        kControllerResource + ".json; no figures are made");
        return nullptr;
    }
    const std::string file = Resources::Registry().contentRoot() + "/" + kLimbsResource + ".json";
    AssetErrors errors(file);
    const std::optional<std::string> text = Resources::LoadText(kLimbsResource);
    if (!text) {
        // A missing file goes through the same error list as a broken one, so it also reaches
        // `faults` and the null return.
        errors.Report("(root)", "expected the figures' limbs file");
    } else {
        ReadAssetDocument(*text, errors, [&](const JsonField& root) { assets->limbs = ReadLimbs(root); });
    }
    // Copied before the check below, so that a failed load still hands over its messages.
    if (faults) faults->insert(faults->end(), errors.lines().begin(), errors.lines().end());
    if (!errors.ok()) return nullptr;  // each fault is logged as it is found
    for (const LimbSpec& limb : assets->limbs) assets->limbMeshes.push_back(LimbMesh(limb));
    return assets;
}

const char* const FigureHeadPath = "Hips/Spine/Head";
const char* const FigureSpinePath = "Hips/Spine";

// The result points into this figure's own vector, so it lasts only while that vector is alive and
// unchanged.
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
    for (std::size_t i = 0; i < assets.limbs.size(); ++i) {
        const LimbSpec& limb = assets.limbs[i];
        Transform* boneTransform = root->transform()->Find(limb.path);
        if (!boneTransform) {
            Debug::LogError(std::string("content/") + kRigResource + ".json: skeleton has no bone '" + limb.path +
                            "'; figure '" + name + "' goes without that limb");
            // After a skip the indices of figure.limbs and assets.limbs differ: without bone 2,
            // limb 3 is stored at index 2. Look limbs up by path.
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
        // The body must be there before JoinToParent runs, for this bone's joint and for those of
        // the child limbs that follow.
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
