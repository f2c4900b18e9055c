#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the ordered list of
// its children. The world matrix is cached; a change marks the node and its whole subtree dirty
// (invariant: a dirty node's descendants are all dirty).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    // Local pose
    Vector3 localPosition() const { return _localPosition; }
    Quaternion localRotation() const { return _localRotation; }
    Vector3 localScale() const { return _localScale; }
    Vector3 localEulerAngles() const { return Math::EulerAngles(_localRotation); }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Math::Euler(degrees)); }
    void SetLocalPositionAndRotation(Vector3 p, Quaternion q);

    // World pose
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return Math::EulerAngles(rotation()); }
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Math::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    void SetForward(Vector3 direction) { SetRotation(Math::LookRotation(direction)); }

    Vector3 TransformPoint(Vector3 p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
    Vector3 InverseTransformPoint(Vector3 p) const { return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f)); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return glm::inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3(0, 1, 0));

    // Hierarchy
    Transform* parent() const { return _parent; }
    Transform* root() const;
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local pose.
    // A null parent makes the object a scene root. Activation hooks run if activeInHierarchy changes.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by name, or by a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();
    const std::vector<Transform*>& children() const { return _children; }
    // Changes whenever an object is re-parented or moved among its siblings, so that systems
    // keeping things in hierarchy order know when to sort again. Creating and destroying objects
    // leave the order of the rest as it was and do not count. Process-wide.
    static std::uint64_t hierarchyOrderVersion() { return s_hierarchyOrderVersion; }
    // Changes whenever a local scale takes a new value, so that systems keeping scaled copies
    // (collider shapes) know when to look again. Process-wide.
    static std::uint64_t scaleVersion() { return s_scaleVersion; }

    // Set by any pose change; cleared by whoever consumes it (physics sync, renderers).
    bool hasChanged() const { return _hasChanged; }
    void SetHasChanged(bool value) { _hasChanged = value; }

protected:
    // Notifications for derived transforms (RectTransform keeps its anchored pose with them):
    // after the local position was written, and after the parent changed (re-parenting, placing a
    // new or cloned object).
    virtual void OnLocalPositionWritten() {}
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();
    void InsertChild(Transform* child, int index);
    void RemoveChild(Transform* child);

    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    // The world pose, worked out with the matrix when it is asked for after a change (rotation
    // and scale too, so that asking for them does not walk up the hierarchy each time).
    mutable Matrix4x4 _localToWorld{1.0f};
    mutable Quaternion _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 _lossyScale{1.0f};
    mutable bool _dirty = true;
    bool _hasChanged = true;
    static inline std::uint64_t s_hierarchyOrderVersion = 0;
    static inline std::uint64_t s_scaleVersion = 0;
};

}  // namespace Engine
