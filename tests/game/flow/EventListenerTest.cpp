/*
 * Checks when two EventListener<int> values count as equal, and that a listener stops being alive
 * once its target object is destroyed. A table compares pairs made from methods, free functions
 * and owner tokens; a second test destroys a target and compares its old listener with one on a
 * newly made object. The callbacks are empty because no listener is ever invoked.
 */
#include "game/base/EventListener.h"

#include "support/EngineTest.h"

namespace Rooftop::Flow {
namespace {

using Engine::GameObject;
using Engine::Testing::EngineTest;

class Target : public Engine::Component {
public:
    void A(int) {}
    void B(int) {}
    // Virtual because common ABIs encode a pointer to a virtual member differently from a plain
    // one, and equality has to hold for both.
    virtual void V(int) {}
};

// Not an engine component, so it covers targets that are ordinary objects.
struct PlainTarget {
    void A(int) {}
};

void Free1(int) {}
void Free2(int) {}

using L = EventListener<int>;
using EventListenerTest = EngineTest;

TEST_F(EventListenerTest, EqualityIsTargetAndMethodOrFunctionOrOwner) {
    Target* t1 = GameObject::Create("1")->AddComponent<Target>();
    Target* t2 = GameObject::Create("2")->AddComponent<Target>();
    PlainTarget plain;
    struct Case {
        const char* what;
        L a, b;
        bool equal;
    };
    // The owner token rows show that an owned listener is matched by its owner alone: one holding
    // a lambda equals one made with no callback, as lambdas cannot be compared.
    const Case cases[] = {
        {"same target and method", L::Method(t1, &Target::A), L::Method(t1, &Target::A), true},
        {"same virtual method", L::Method(t1, &Target::V), L::Method(t1, &Target::V), true},
        {"other target", L::Method(t1, &Target::A), L::Method(t2, &Target::A), false},
        {"other method", L::Method(t1, &Target::A), L::Method(t1, &Target::B), false},
        {"plain object target", L::Method(&plain, &PlainTarget::A), L::Method(&plain, &PlainTarget::A), true},
        {"same function", L::Function(&Free1), L::Function(&Free1), true},
        {"other function", L::Function(&Free1), L::Function(&Free2), false},
        {"owner token", L::Owned(t1, [](int) {}), L::Owned(t1), true},
        {"other owner", L::Owned(t1, [](int) {}), L::Owned(t2), false},
        {"owned against method", L::Owned(t1), L::Method(t1, &Target::A), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.what;
}

TEST_F(EventListenerTest, AListenerOfADestroyedObjectIsDeadAndUnlikeItsSuccessorAtTheSameAddress) {
    Target* t = GameObject::Create("T")->AddComponent<Target>();
    L old = L::Method(t, &Target::A);
    EXPECT_TRUE(old.IsAlive());
    Engine::Object::DestroyImmediate(t->gameObject());
    EXPECT_FALSE(old.IsAlive());
    // Objects are often rebuilt at the address of a dead one; the generation keeps them apart.
    Target* next = GameObject::Create("Next")->AddComponent<Target>();
    // Holds whether or not the address is reused: at a new address the targets differ anyway.
    EXPECT_FALSE(old == L::Method(next, &Target::A));
}

}  // namespace
}  // namespace Rooftop::Flow
