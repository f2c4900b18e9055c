/*
 * After a step, Gather turns the manifolds into one sorted entry per collider pair, and Diff walks
 * that list beside the sorted pairs of the step before to queue events for what ended and began.
 * Forget also queues events, for a collider that leaves outside a step. Behaviours run from
 * Dispatch alone; they may destroy objects or cause further events, so the queue is walked by
 * index, its events hold Refs, and a nested Dispatch returns at once. The raw pointers in _found
 * are used within a single Collect and must not be kept longer.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <exception>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsObjects.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
namespace {

using PhysicsMath::FromBt;

// An object that is no rigid body counts as standing still. Bullet wants the point relative to the
// centre of mass, so that spin adds to the speed at the contact.
btVector3 VelocityAt(const btCollisionObject* object, const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(object);
    if (!body) return btVector3(0, 0, 0);
    return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
}

float SweptRadius(const btCollisionObject* object) {
    const btRigidBody* body = btRigidBody::upcast(object);
    return body ? body->getCcdSweptSphereRadius() : 0.0f;
}

// Calls `fn` on every active and enabled behaviour of the object, stopping if it dies meanwhile.
template <class Fn>
void CallBehaviours(Ref<GameObject> go, const char* what, Fn&& fn) {
    // Walked by index with the size read anew each round, because a callback may add or remove
    // components.
    for (std::size_t i = 0; go && i < go->components().size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(go->components()[i].get());
        if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
        // One failing behaviour is logged and the rest still get the call.
        try {
            fn(*behaviour);
        } catch (const std::exception& e) {
            Debug::Write(LogType::Exception, std::string(what) + " of " + behaviour->TypeName() + " on '" +
                                                 behaviour->name() + "' failed: " + e.what());
        }
    }
}

// The receivers of a collider's news: its own object and, for a child collider, its body's object.
template <class Fn>
void CallReceivers(Collider& self, const char* what, Fn&& fn) {
    // Both objects are looked up before the first callback, since that callback may destroy the
    // collider or its body. When the collider sits on the body's own object, bodyObject stays
    // empty and its behaviours are not told twice.
    Ref<GameObject> own = self.gameObject();
    Rigidbody* body = self.attachedRigidbody();
    Ref<GameObject> bodyObject = body && body->gameObject() != own.Get() ? body->gameObject() : nullptr;
    CallBehaviours(own, what, fn);
    if (bodyObject) CallBehaviours(bodyObject, what, fn);
}

}  // namespace

void ContactTracker::Collect(btCollisionDispatcher& dispatcher, float stepSeconds, const PredictiveTest& isPredictive) {
    Gather(dispatcher, stepSeconds, isPredictive);
    Diff();
}

void ContactTracker::Gather(btCollisionDispatcher& dispatcher, float stepSeconds, const PredictiveTest& isPredictive) {
    _found.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        // Bullet keeps manifolds for pairs that are merely near each other; without a contact
        // point they are not touching.
        if (points == 0) continue;
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        const bool predictive = isPredictive(manifold);
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            Collider* c0 = PhysicsObjects::ColliderOf(object0, pt.m_index0);
            Collider* c1 = PhysicsObjects::ColliderOf(object1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // The gap a step later, from the velocities the solver settled on: a swept
            // (predictive) contact seen ahead of a fast body counts once the body gets there.
            const btVector3& normal = pt.m_normalWorldOnB;
            // Velocity of object 0 as seen from object 1. The normal points from 1 to 0, so a
            // negative product below means that they approach.
            btVector3 relative =
                VelocityAt(object0, pt.getPositionWorldOnA()) - VelocityAt(object1, pt.getPositionWorldOnB());
            // With a step of 1/60 s, a gap of 0.05 closing at 6 units/s becomes 0.05 - 0.1 = -0.05
            // and counts as touching; closing at 1.2 units/s it becomes 0.03, still beyond
            // kContactOffset.
            float gap = pt.getDistance() + stepSeconds * relative.dot(normal);
            // For a swept contact Bullet gives the centre of the moving sphere at the hit as point
            // B, so one radius back along the normal lies on the surface. Otherwise the middle of
            // the overlap is taken: at distance -0.04 the point moves 0.02 from B's surface into
            // B.
            btVector3 point = predictive
                                  ? pt.getPositionWorldOnB() - normal * SweptRadius(object0)
                                  : pt.getPositionWorldOnB() + normal * (std::min(pt.getDistance(), 0.0f) * 0.5f);
            // The lower id becomes a, so a pair has the same key whichever way round Bullet lists
            // it. The normal is flipped along with it and keeps pointing from b to a.
            bool swap = c0->GetInstanceID() > c1->GetInstanceID();
            Sample sample{FromBt(point), FromBt(swap ? -normal : normal), gap};
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            // Comparing with the last entry is enough to join neighbouring points; a pair that
            // turns up again later gets a second entry, merged after the sort.
            if (_found.empty() || _found.back().a != a || _found.back().b != b) {
                Found f;
                // The trigger flag is part of the key: if it changes while two colliders touch,
                // the old pair ends and a new one begins.
                f.key = {a->GetInstanceID(), b->GetInstanceID(), a->isTrigger() || b->isTrigger()};
                f.a = a;
                f.b = b;
                f.closest = gap;
                _found.push_back(f);
            }
            Found& f = _found.back();
            f.closest = std::min(f.closest, gap);
            f.samples.Add(sample);
        }
    }
    // Sorting puts entries of the same pair side by side for the merge below and gives Diff the
    // order it needs.
    std::sort(_found.begin(), _found.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
    // One entry per pair: a pair may own several manifolds (compound children, swept contacts).
    std::size_t kept = 0;
    // Compacts in place; kept never passes i, so no unread entry is overwritten. Samples beyond
    // four are dropped, but their gaps still count in closest.
    for (std::size_t i = 0; i < _found.size(); ++i) {
        if (kept > 0 && _found[kept - 1].key == _found[i].key) {
            Found& into = _found[kept - 1];
            into.closest = std::min(into.closest, _found[i].closest);
            for (int s = 0; s < _found[i].samples.count; ++s) into.samples.Add(_found[i].samples.items[s]);
        } else {
            _found[kept++] = _found[i];
        }
    }
    _found.resize(kept);
}

// Merges two sorted lists. With old pairs 1-2 and 1-5 and found pairs 1-2 and 3-4, 1-2 stays, 1-5
// ends and 3-4 begins. _nextPairs comes out sorted, which FindPair and the next Diff rely on.
void ContactTracker::Diff() {
    _nextPairs.clear();
    _entered.clear();
    std::size_t i = 0, j = 0;
    while (i < _pairs.size() || j < _found.size()) {
        bool takeOld = j == _found.size() || (i < _pairs.size() && _pairs[i].key < _found[j].key);
        bool takeNew = i == _pairs.size() || (j < _found.size() && _found[j].key < _pairs[i].key);
        if (takeOld) {
            const Pair& gone = _pairs[i++];
            Track(gone, -1);
            // Collision pairs end silently, and so does a trigger pair whose enter was never
            // dispatched.
            if (gone.announced && gone.key.trigger)
                _events.push_back({EventKind::TriggerExit, gone.key, gone.a, gone.b, {}, {}, {}});
        } else if (takeNew) {
            const Found& f = _found[j];
            // A pair still too far apart is not recorded, so it is tested afresh at the next step.
            if (f.closest <= kContactOffset) {
                _nextPairs.push_back({f.key, f.a, f.b, false});
                Track(_nextPairs.back(), 1);
                _entered.push_back(j);
            }
            ++j;
        } else {
            // A known pair is not measured against kContactOffset again, so a gap hovering around
            // that limit sends no repeated enters. Its announced flag moves along.
            _nextPairs.push_back(_pairs[i++]);
            ++j;
        }
    }
    _pairs.swap(_nextPairs);
    QueueEnters(true);
    QueueEnters(false);
}

void ContactTracker::QueueEnters(bool triggers) {
    for (std::size_t index : _entered) {
        const Found& f = _found[index];
        if (f.key.trigger != triggers) continue;
        // The pre-step velocities are copied into the event because the solver has already changed
        // the current ones.
        _events.push_back({triggers ? EventKind::TriggerEnter : EventKind::CollisionEnter, f.key, f.a, f.b, f.samples,
                           PhysicsObjects::PreStepVelocity(*f.a), PhysicsObjects::PreStepVelocity(*f.b)});
    }
}

// Binary search, valid only while _pairs is sorted. The pointer must not be used after a callback,
// which may reach Forget and shift the pairs.
ContactTracker::Pair* ContactTracker::FindPair(const Key& key) {
    auto it =
        std::lower_bound(_pairs.begin(), _pairs.end(), key, [](const Pair& p, const Key& k) { return p.key < k; });
    return it != _pairs.end() && it->key == key ? &*it : nullptr;
}

// A side that no longer exists is skipped, while the other side's count still changes. Forget
// trusts these counts to skip its search, so each pair added or removed must pass through here
// once.
void ContactTracker::Track(const Pair& pair, int change) {
    if (Collider* a = pair.a.Get()) a->_trackedPairs += change;
    if (Collider* b = pair.b.Get()) b->_trackedPairs += change;
}

void ContactTracker::Forget(const Collider& collider) {
    // Most colliders leaving (a despawned crowd's limbs) touch nothing: no search of all pairs.
    if (collider._trackedPairs > 0) {
        const int id = collider.GetInstanceID();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _pairs.size(); ++i) {
            const Pair& p = _pairs[i];
            if (p.key.low != id && p.key.high != id) {
                _pairs[kept++] = p;
                continue;
            }
            Track(p, -1);
            if (p.announced && p.key.trigger) _events.push_back({EventKind::TriggerExit, p.key, p.a, p.b, {}, {}, {}});
        }
        _pairs.resize(kept);
    }
    // Runs even when no pair ended, so events already waiting go out too. Inside a running
    // dispatch the new exits wait at the end of the queue.
    Dispatch();
}

void ContactTracker::Dispatch() {
    if (_dispatching) return;  // the running dispatch reaches the events queued meanwhile
    _dispatching = true;
    for (std::size_t i = 0; i < _events.size(); ++i) {
        Event e = _events[i];  // copied: receivers may queue more events
        if (e.kind == EventKind::TriggerExit) {
            // No pair is looked up: it was removed when the exit was queued.
            SendTrigger(e, false);
            continue;
        }
        Pair* pair = FindPair(e.key);
        // Set before the callbacks, so that a receiver ending the pair during its enter still
        // causes an exit.
        if (pair) pair->announced = true;
        if (e.kind == EventKind::TriggerEnter) {
            // A side that left before its turn would never hear the exit: neither hears the enter.
            if (pair) SendTrigger(e, true);
        } else {
            // A collider that left before its turn hears nothing; the other side still hears of it.
            SendCollision(e);
        }
    }
    _events.clear();
    _dispatching = false;
}

// Unlike SendCollision, this does not ask whether the collider is active, so one being switched
// off can still hear its exit. Both Refs are tested again for the second side, as the first side's
// behaviours may have destroyed either collider.
void ContactTracker::SendTrigger(const Event& e, bool enter) {
    const char* what = enter ? "OnTriggerEnter" : "OnTriggerExit";
    auto send = [&](const Ref<Collider>& self, const Ref<Collider>& other) {
        if (!self || !other) return;
        CallReceivers(*self, what, [&](Behaviour& b) {
            if (!other) return;
            if (enter) {
                b.OnTriggerEnter(*other);
            } else {
                b.OnTriggerExit(*other);
            }
        });
    };
    send(e.a, e.b);
    send(e.b, e.a);
}

// Each side gets its own view: if a moves at (5, 0, 0) into a resting b, a is told a relative
// velocity of (-5, 0, 0) and b (5, 0, 0). Stored normals point towards a, so b receives them
// negated.
void ContactTracker::SendCollision(const Event& e) {
    auto send = [&](const Ref<Collider>& self, const Ref<Collider>& other, Vector3 ownVelocity, Vector3 otherVelocity,
                    float normalSign) {
        if (!self || !other || !self->isActiveAndEnabled()) return;
        Collision c;
        c.collider = other;
        c.rigidbody = other->attachedRigidbody();
        c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->gameObject();
        c.transform = c.gameObject->transform();
        c.relativeVelocity = otherVelocity - ownVelocity;
        c.contactCount = e.samples.count;
        for (int s = 0; s < e.samples.count; ++s) {
            const Sample& sample = e.samples.items[s];
            c.contacts[s] = {sample.point, sample.normal * normalSign, sample.separation, self, other};
        }
        CallReceivers(*self, "OnCollisionEnter", [&](Behaviour& b) { b.OnCollisionEnter(c); });
    };
    send(e.a, e.b, e.velocityA, e.velocityB, 1.0f);
    send(e.b, e.a, e.velocityB, e.velocityA, -1.0f);
}

}  // namespace Engine
