/*
 * Stores each object's local pose and place in the hierarchy, and works out the world pose from
 * them on demand. Setters write local values and mark the subtree dirty; world setters first
 * convert into the parent's space, then use the local ones. A world read rebuilds the cache
 * through whichever parents are dirty. Re-parenting keeps parent links, child lists and the
 * scene's root list in step, and advances a shared order counter, as sibling moves do.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

// Copies only the local pose: the copy has no parent, no children and a dirty cache until it is
// placed in a hierarchy.
Transform::Transform(const Transform& other)
    : Component(other),
      _localPosition(other._localPosition),
      _localRotation(other._localRotation),
      _localScale(other._localScale) {}

void Transform::MarkDirty() {
    _hasChanged = true;
    if (_dirty) return;  // the subtree is already dirty
    _dirty = true;
    for (Transform* child : _children) child->MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    _dirty = false;  // force the walk: children may be clean
    MarkDirty();
    OnLocalPositionWritten();
}

void Transform::SetLocalRotation(Quaternion q) {
    _localRotation = glm::normalize(q);
    _dirty = false;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    // Compared before the write, so that setting the same scale again does not send systems with
    // scaled copies looking for changes.
    if (s != _localScale) ++s_scaleVersion;
    _localScale = s;
    _dirty = false;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
    _localPosition = p;
    _localRotation = glm::normalize(q);
    _dirty = false;
    MarkDirty();
    OnLocalPositionWritten();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (_dirty) {
        Matrix4x4 local = glm::translate(Matrix4x4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(Matrix4x4(1.0f), _localScale);
        if (_parent) {
            // This call comes first because it also refreshes the parent's rotation and scale,
            // which the next two lines read directly. Under an unrotated parent at x = 10 with
            // scale 2, a local x of 1 lands at 12.
            _localToWorld = _parent->localToWorldMatrix() * local;
            _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
            _lossyScale = _parent->_lossyScale * _localScale;
        } else {
            _localToWorld = local;
            _worldRotation = _localRotation;
            _lossyScale = _localScale;
        }
        _dirty = false;
    }
    return _localToWorld;
}

Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix()[3]);
}

Quaternion Transform::rotation() const {
    localToWorldMatrix();
    return _worldRotation;
}

Vector3 Transform::lossyScale() const {
    localToWorldMatrix();
    return _lossyScale;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent times local, hence the inverse on the left: under a parent turned
    // 90 degrees about y, a world turn of 120 is stored as 30.
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    if (_parent) {
        SetLocalPositionAndRotation(_parent->InverseTransformPoint(p), glm::inverse(_parent->rotation()) * q);
    } else {
        SetLocalPositionAndRotation(p, q);
    }
}

void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    Quaternion q = Math::Euler(eulerDegrees);
    if (space == Space::Self) {
        SetLocalRotation(_localRotation * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Math::AngleAxis(degrees, axis);
    // Swings the offset from the point and turns the object by the same rotation: from x = 7
    // around x = 5, 180 degrees about y leads to x = 3.
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - position();
    if (glm::length(dir) > 1e-6f) SetRotation(Math::LookRotation(dir, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    if (newParent == this || (newParent && newParent->IsChildOf(this))) {
        Debug::LogError("Cannot make '" + name() + "' a child of itself or of its own descendant");
        return;
    }
    GameObject* go = gameObject();
    // Read before any link changes, since activity and world pose both depend on the old parent.
    bool wasActive = go->activeInHierarchy();
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    ++s_hierarchyOrderVersion;
    if (_parent) {
        _parent->RemoveChild(this);
    } else {
        Scene::Current().RemoveRoot(go);
    }
    _parent = newParent;
    if (_parent) {
        _parent->InsertChild(this, _parent->childCount());
    } else {
        Scene::Current().AddRoot(go);
    }

    if (worldPositionStays) {
        Vector3 parentScale = _parent ? _parent->lossyScale() : Vector3(1.0f);
        // World scale 6 under parent scale 2 gives local 3. A zero on any axis of the parent rules
        // out the division, so the world scale is then stored as it is.
        Vector3 local = glm::all(glm::notEqual(parentScale, Vector3(0.0f))) ? worldScale / parentScale : worldScale;
        if (local != _localScale) ++s_scaleVersion;
        // Written without marking anything dirty; the SetPositionAndRotation call that follows
        // does so for the scale too.
        _localScale = local;
        SetPositionAndRotation(worldPos, worldRot);
    } else {
        // The local pose is unchanged but gives another world pose under the new parent, so the
        // walk over the subtree is forced.
        _dirty = false;
        MarkDirty();
    }
    OnParentChanged();
    // Comes last so that activation hooks find the links and the pose already settled.
    go->RefreshActivation(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("Transform child index out of bounds: " + std::to_string(index));
        return nullptr;
    }
    return _children[index];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* siblings = _parent ? &_parent->_children : nullptr;
    if (!siblings) return Scene::Current().RootIndex(gameObject());
    auto it = std::find(siblings->begin(), siblings->end(), this);
    return static_cast<int>(it - siblings->begin());
}

void Transform::SetSiblingIndex(int index) {
    ++s_hierarchyOrderVersion;
    if (!_parent) {
        Scene::Current().SetRootIndex(gameObject(), index);
        return;
    }
    _parent->RemoveChild(this);
    // The index counts places after the removal: moving A to 2 in A, B, C first leaves B, C, then
    // puts A at the end.
    _parent->InsertChild(this, std::clamp(index, 0, _parent->childCount()));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(_parent ? _parent->childCount() : 1 << 30);
}

// Each name is matched against direct children only. Siblings may share a name: if the first "Arm"
// has no "Hand", "Arm/Hand" goes on to the next "Arm".
Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->name() != head) continue;
        if (slash == std::string::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// An object counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == ancestor) return true;
    }
    return false;
}

// The loop ends because each SetParent call takes the child out of this list.
void Transform::DetachChildren() {
    while (!_children.empty()) _children.back()->SetParent(nullptr, true);
}

void Transform::InsertChild(Transform* child, int index) {
    _children.insert(_children.begin() + std::clamp(index, 0, childCount()), child);
}

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
}

}  // namespace Engine
