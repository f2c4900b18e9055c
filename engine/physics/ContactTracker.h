#pragma once
// Turns Bullet's contact manifolds into the beginning and end of touching between two colliders
// and tells the behaviours concerned. After each step the touching pairs are collected and
// compared with those of the step before; the events are then dispatched in this order:
// trigger exits, trigger enters, collision enters. Invariant: `_pairs` is sorted by key and holds
// only colliders that are in the world; an enter whose pair ended before its turn is dropped.

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class btCollisionDispatcher;
class btPersistentManifold;

namespace Engine {

class Collider;

class ContactTracker {
public:
    // Two colliders start touching when their gap at the end of the step is within this
    // many world units; they stop when Bullet drops the last contact point between them.
    static constexpr float kContactOffset = 0.01f;

    using PredictiveTest = std::function<bool(const btPersistentManifold*)>;

    // Reads the manifolds after a step of `stepSeconds` and queues the events.
    void Collect(btCollisionDispatcher& dispatcher, float stepSeconds, const PredictiveTest& isPredictive);
    // Calls the behaviours for the queued events (re-entrant calls only queue).
    void Dispatch();
    // A collider leaves the world: its pairs end now and triggers hear their exit.
    void Forget(const Collider& collider);
    std::size_t pairCount() const { return _pairs.size(); }

private:
    struct Key {
        int low = 0, high = 0;  // instance ids, low < high
        bool trigger = false;
        friend bool operator==(const Key&, const Key&) = default;
        friend bool operator<(const Key& a, const Key& b) {
            if (a.low != b.low) return a.low < b.low;
            if (a.high != b.high) return a.high < b.high;
            return a.trigger < b.trigger;
        }
    };
    struct Sample {
        Vector3 point{0.0f};
        Vector3 normal{0.0f};  // from b towards a
        float separation = 0.0f;
    };
    struct Samples {
        int count = 0;
        std::array<Sample, 4> items{};
        void Add(const Sample& s) {
            if (count < static_cast<int>(items.size())) items[count++] = s;
        }
    };
    struct Found {
        Key key;
        Collider* a = nullptr;
        Collider* b = nullptr;
        float closest = 0.0f;  // smallest gap at the end of the step, world units
        Samples samples;
    };
    struct Pair {
        Key key;
        Ref<Collider> a, b;
        bool announced = false;  // its enter was dispatched
    };
    enum class EventKind { TriggerExit, TriggerEnter, CollisionEnter };
    struct Event {
        EventKind kind;
        Key key;
        Ref<Collider> a, b;
        Samples samples;
        Vector3 velocityA{0.0f}, velocityB{0.0f};  // body velocities before the step
    };

    void Gather(btCollisionDispatcher& dispatcher, float stepSeconds, const PredictiveTest& isPredictive);
    void Diff();
    void QueueEnters(bool triggers);
    Pair* FindPair(const Key& key);
    // Counts the pair in (1) or out (-1) of both colliders' tracked pairs.
    static void Track(const Pair& pair, int change);
    void SendTrigger(const Event& e, bool enter);
    void SendCollision(const Event& e);

    std::vector<Found> _found;
    std::vector<Pair> _pairs, _nextPairs;
    std::vector<std::size_t> _entered;  // indices into _found of pairs that began this step
    std::vector<Event> _events;
    bool _dispatching = false;
};

}  // namespace Engine
