/*
 * Gathers a character's limb bodies and joints once, then works on those stored lists. Awake and
 * SetScale both lead to the same collection, whichever comes first, and it ends by applying the
 * authored mode. Mode and pose are separate: switching modes moves no limb, and ResetBodies
 * restores poses without switching. Before collection the lists are empty, so the force, mass and
 * reset operations touch nothing.
 */
#include "game/combat/bots/RagdollController.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BlobShadow.h"
#include "game/combat/explosives/ExplosionParams.h"

namespace Rooftop::Combat {

using namespace Engine;

namespace {
constexpr float kUniformMass = 3.0f;  // kilograms

// Whether `component` and every object up to `root` are active themselves: collection may run
// before the character is activated (a pooled clone wakes inactive), and hidden parts (the head
// burst pieces) are not limbs.
bool ActiveUnder(const Component& component, const Transform* root) {
    // The walk ends at the root, so an inactive holder above the character does not count against
    // its limbs.
    for (const Transform* t = component.transform(); t; t = t->parent()) {
        if (!t->gameObject()->activeSelf()) return false;
        if (t == root) return true;
    }
    return true;
}

template <class T>
void CollectActive(GameObject& root, std::vector<T*>& out) {
    root.GetComponentsInChildren(out, true);
    out.erase(std::remove_if(out.begin(), out.end(), [&](const T* c) { return !ActiveUnder(*c, root.transform()); }),
              out.end());
}
}  // namespace

void RagdollController::Awake() {
    Collect();
}

void RagdollController::SetScale(float) {
    Collect();
}

void RagdollController::Collect() {
    if (_collected) return;
    // Raised before the work, so later calls return at once: a second pass would push another set
    // of records onto _bodyParams, read from limbs that may have moved since.
    _collected = true;
    CollectActive(*gameObject(), _bodies);
    CollectActive(*gameObject(), _characterJoints);
    _bodyParams.reserve(_bodies.size());
    for (const Rigidbody* body : _bodies) {
        // Record i belongs to body i; ResetBodies and ScaleMass pair the two lists by index.
        _bodyParams.push_back({body->transform()->localPosition(), body->transform()->rotation(), body->mass()});
    }
    // Comes last because SetMode walks the bodies gathered above. It is called directly, as
    // DeActivateBodies would skip the work while _isRagdoll still holds its initial false.
    SetMode(RagdollOnAwake);
}

void RagdollController::SetMode(bool ragdoll) {
    _isRagdoll = ragdoll;
    if (Animator* animator = AnimationController.Get()) animator->SetEnabled(!ragdoll);
    for (Rigidbody* body : _bodies) body->SetIsKinematic(!ragdoll);
    if (Collider* main = MainCollider.Get()) main->SetEnabled(!ragdoll);
    // The spot under the feet belongs to the standing figure: a ragdoll leaves its root behind.
    if (BlobShadow* shadow = GetComponent<BlobShadow>()) shadow->SetEnabled(!ragdoll);
}

void RagdollController::ActivateRagdoll() {
    if (!_isRagdoll) SetMode(true);
}

void RagdollController::DeActivateBodies() {
    if (_isRagdoll) SetMode(false);
}

void RagdollController::ToggleRagdoll() {
    SetMode(!_isRagdoll);
}

bool RagdollController::CheckBody(const Rigidbody* body) const {
    for (const Rigidbody* own : _bodies) {
        if (own == body) return true;
    }
    return false;
}

// Forces do not move a kinematic body, so the character has to be in ragdoll mode before this or
// LeapTowards shows an effect.
void RagdollController::Explode(const ExplosionParams& explosive) {
    for (Rigidbody* body : _bodies) {
        body->AddExplosionForce(explosive.Force, explosive.Position, explosive.Radius, 0.0f, ForceMode::Force);
    }
}

void RagdollController::LeapTowards(Vector3 position, float force) {
    // The offset is not normalised, so a farther target pushes harder: 2 units away with force 5
    // gives each limb an impulse of 10, which is about 3.3 units per second for a 3 kg limb.
    const Vector3 impulse = (position - transform()->position()) * force;
    for (Rigidbody* body : _bodies) body->AddForce(impulse, ForceMode::Impulse);
}

void RagdollController::ResetBodies() {
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        Rigidbody* body = _bodies[i];
        const PhysicsBodyParams& params = _bodyParams[i];
        body->transform()->SetLocalPosition(params.Position);
        body->transform()->SetRotation(params.Rotation);
        // Without this a limb would carry the motion of its last fall into the character's next
        // use.
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
        body->SetMass(params.Mass);
    }
    // Undoes both joint scaling operations; the preprocessing and projection switches stay as they
    // were set.
    for (CharacterJoint* joint : _characterJoints) {
        joint->SetMassScale(1.0f);
        joint->SetConnectedMassScale(1.0f);
    }
}

void RagdollController::ScaleMass() {
    const float k = transform()->localScale().x;
    // Starts from the recorded mass, so repeated calls do not compound: 4 kg at scale 1.5 gives 6
    // kg each time.
    for (std::size_t i = 0; i < _bodies.size(); ++i) _bodies[i]->SetMass(_bodyParams[i].Mass * k);
}

void RagdollController::ScaleJointsMass() {
    const float k = transform()->localScale().x;
    for (CharacterJoint* joint : _characterJoints) joint->SetMassScale(k);
}

void RagdollController::ScaleConnectedBodyJointsMass() {
    const float k = transform()->localScale().x;
    for (CharacterJoint* joint : _characterJoints) joint->SetConnectedMassScale(k);
}

void RagdollController::EnablePreprocessingJoints() {
    for (CharacterJoint* joint : _characterJoints) joint->SetEnablePreprocessing(true);
}

void RagdollController::EnableProjectionMode() {
    for (CharacterJoint* joint : _characterJoints) joint->SetEnableProjection(true);
}

void RagdollController::SetUniformMass() {
    // The recorded masses are left alone, so ResetBodies can still bring them back.
    for (Rigidbody* body : _bodies) body->SetMass(kUniformMass);
}

void RagdollController::RemapReferences(const CloneMap& map) {
    map.Remap(AnimationController);
    map.Remap(MainCollider);
}

}  // namespace Rooftop::Combat
