#pragma once
// A module's contract: a plain object of reactive members (commands others send to the module,
// properties and commands it publishes), bound to a target object and an identifier.
// Contract<> is the base every contract shares; Contract<T>, with T the concrete contract class
// itself (class CAds : public Contract<CAds>), keeps every live contract of class T, so that one target and identifier
// always yield the same contract (Get). A contract is released, and leaves the container, when it is disposed or when
// its target scene object is destroyed; targets are held by generation-checked handles, so a new object at a dead one's
// address never finds the dead one's contract.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

namespace Quillon::Common {

template <class T = void>
class Contract;

template <>
class Contract<void> {
public:
    // Markers for a contract's members; they document direction and change no behaviour.
    struct DescriptionAttribute {
        std::string Description;
    };
    struct InputAttribute : DescriptionAttribute {};     // written or sent by users of the module
    struct OutputAttribute : DescriptionAttribute {};    // published by the module
    struct InternalAttribute : DescriptionAttribute {};  // for the module's own use

    Contract() = default;
    Contract(const Contract&) = delete;
    Contract& operator=(const Contract&) = delete;
    virtual ~Contract() = default;

    // The object the contract belongs to (a module's scene object); null once it is destroyed.
    Engine::Object* Target() const { return _target.Get(); }
    const std::string& Identifier() const { return _identifier; }
    bool IsDisposed() const { return _disposed; }

    // Releases the contract; subclasses that override call the base. Later calls do nothing.
    virtual void Dispose();
    // Publishes once, when the contract is disposed (the container unregisters it then).
    Engine::Rx::Observable<Engine::Rx::Unit> Disposed() const { return _disposedSubject.AsObservable(); }

protected:
    // Called once, right after the contract is made and bound.
    virtual void Initialize() {}
    void SetTarget(Engine::Object* target) { _target.Reset(target); }
    void SetIdentifier(std::string identifier) { _identifier = std::move(identifier); }

private:
    template <class U>
    friend class Contract;
    Engine::Ref<Engine::Object> _target;
    std::string _identifier;
    bool _disposed = false;
    Engine::Rx::Subject<Engine::Rx::Unit> _disposedSubject;
};

template <class T>
class Contract : public Contract<void> {
public:
    using Ptr = std::shared_ptr<T>;

    // Every live contract of class T.
    static const std::vector<Ptr>& Contracts() { return List(); }

    // The live contract of T bound to obj and identifier, made (and initialised) when there is none.
    // A missing obj is the caller's error: std::invalid_argument naming "obj".
    static Ptr Get(Engine::Object* obj, const std::string& identifier = "") {
        return Find(Check(obj, "obj"), identifier, true);
    }
    static Ptr Get(Engine::Component* component, const std::string& identifier = "") {
        return Find(Check(component, "component")->gameObject(), identifier, true);
    }
    static Ptr Get(Engine::GameObject* sceneObject, const std::string& identifier = "") {
        return Find(Check(sceneObject, "sceneObject"), identifier, true);
    }
    // The lookup alone: null when there is no such contract; nothing is made.
    static Ptr TryGet(Engine::Object* obj, const std::string& identifier = "") {
        return Find(Check(obj, "obj"), identifier, false);
    }
    static Ptr TryGet(Engine::Component* component, const std::string& identifier = "") {
        return Find(Check(component, "component")->gameObject(), identifier, false);
    }
    static Ptr TryGet(Engine::GameObject* sceneObject, const std::string& identifier = "") {
        return Find(Check(sceneObject, "sceneObject"), identifier, false);
    }
    // A contract bound to target (not looked up): made, initialised and kept in Contracts.
    static Ptr Create(Engine::Object* target) { return Make(target, {}); }

    void Dispose() override {
        if (IsDisposed()) return;
        std::vector<Ptr>& list = List();
        Ptr keep;  // the contract may be owned only by the list
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == this) {
                keep = *it;
                list.erase(it);
                break;
            }
        }
        Contract<void>::Dispose();
    }

protected:
    Contract() = default;
    // A contract of another class bound to the same target.
    template <class T1>
    std::shared_ptr<T1> GetSub(const std::string& identifier) const {
        Engine::Object* target = Target();
        return target ? T1::Get(target, identifier) : nullptr;
    }

private:
    static std::vector<Ptr>& List() {
        static std::vector<Ptr> list;
        return list;
    }
    template <class A>
    static A* Check(A* argument, const char* name) {
        if (!argument) throw std::invalid_argument(name);
        return argument;
    }
    static Ptr Find(Engine::Object* target, const std::string& identifier, bool create) {
        for (const Ptr& c : List()) {
            if (c->Target() == target && c->Identifier() == identifier) return c;
        }
        return create ? Make(target, identifier) : nullptr;
    }
    static Ptr Make(Engine::Object* target, std::string identifier) {
        Ptr made = std::make_shared<T>();
        Contract<void>& base = *made;
        base.SetTarget(target);
        base.SetIdentifier(std::move(identifier));
        base.Initialize();
        List().push_back(made);
        ReleaseWithTarget(made, target);
        return made;
    }
    static void ReleaseWithTarget(const Ptr& contract, Engine::Object* target) {
        Engine::GameObject* sceneObject = dynamic_cast<Engine::GameObject*>(target);
        if (!sceneObject) return;
        std::weak_ptr<T> weak = contract;
        Engine::Rx::Disposable::Create([weak] {
            if (Ptr alive = weak.lock()) alive->Dispose();
        }).AddTo(sceneObject);
    }
};

}  // namespace Quillon::Common
