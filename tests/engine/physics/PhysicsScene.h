#pragma once
// Small scenes for the physics tests: one physics step per 1/64 s frame, boxes and spheres with
// or without bodies, and a behaviour that records what physics tells it.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

namespace Engine::Testing {

// Records trigger and collision news as "enter other", "exit other", "hit other".
class Recorder : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.name()); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("hit " + c.collider->name());
        collisions.push_back(c);
        hitSteps.push_back(PhysicsWorld::Current().stepCount());
        if (onCollision) onCollision(c);
    }
    std::vector<std::string> events;
    std::vector<Collision> collisions;
    std::vector<std::int64_t> hitSteps;  // the physics step of each collision
    std::function<void(const Collision&)> onCollision;
};

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Time::SetFixedDeltaTime(static_cast<float>(kFrame));  // one step a frame
    }

    // A box collider at `position`; with `mass` > 0 it gets a dynamic body.
    GameObject* Box(const std::string& name, Vector3 position, Vector3 size, float mass = 0.0f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->SetSize(size);
        if (mass > 0.0f) go->AddComponent<Rigidbody>()->SetMass(mass);
        return go;
    }

    GameObject* Sphere(const std::string& name, Vector3 position, float radius, float mass = 0.0f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        if (mass > 0.0f) go->AddComponent<Rigidbody>()->SetMass(mass);
        return go;
    }

    static Rigidbody* Body(GameObject* go) { return go->GetComponent<Rigidbody>(); }
};

}  // namespace Engine::Testing
