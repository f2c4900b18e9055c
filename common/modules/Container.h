#pragma once
// The process-wide registry of module contracts, keyed by each contract's own class. Modules
// register their contract when enabled and dispose the registration when disabled; others find
// a contract by class at once (Resolve), once it appears (ResolveAsync) or as a stream of
// registrations (ResolveStream). Registration wakes the waiters inside Register.
//
// Only the container raises errors: Register throws std::invalid_argument ("contract") for a
// missing contract and std::logic_error when its class is already registered (the first
// registration stays). TryRegister is the same without throwing, for enable hooks.
// A registration handle unregisters only the registration it made, and a contract that is
// disposed (or whose target is destroyed) leaves the container by itself.

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "common/modules/Contract.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace Quillon::Common {

class Container {
public:
    using ContractPtr = std::shared_ptr<Contract<>>;

    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Engine::Rx::Disposable Register(const ContractPtr& contract);
    // Empty, with the error logged, where Register would throw.
    Engine::Rx::Disposable TryRegister(const ContractPtr& contract);

    // The contract registered under exactly class T, or null.
    template <class T>
    std::shared_ptr<T> Resolve() const {
        return ResolveIn<T>(*_state);
    }
    // On subscription: the registered contract at once, or the next one of T (or a class derived
    // from it) when it is registered; then completion.
    template <class T>
    Engine::Rx::Observable<std::shared_ptr<T>> ResolveAsync() const {
        return Stream<T>(true);
    }
    // The registered contract, if any, then every contract of T registered later; never completes.
    template <class T>
    Engine::Rx::Observable<std::shared_ptr<T>> ResolveStream() const {
        return Stream<T>(false);
    }

    // Forgets every registration (the contracts are not disposed, subscribers are not told).
    void Dispose();
    bool IsRegistered(const ContractPtr& contract) const;

private:
    struct Entry {
        ContractPtr contract;
        std::uint64_t serial = 0;           // tells this registration from a later one of the class
        Engine::Rx::Disposable onDisposed;  // watches the contract's disposal
    };
    // Shared with the handles and streams, which may outlive the container.
    struct State {
        std::unordered_map<std::type_index, Entry> contracts;
        Engine::Rx::Subject<ContractPtr> newContract;
        std::uint64_t nextSerial = 1;
    };
    static void Unregister(State& state, std::type_index key, std::uint64_t serial);
    template <class T>
    static std::shared_ptr<T> ResolveIn(const State& state) {
        auto it = state.contracts.find(std::type_index(typeid(T)));
        return it == state.contracts.end() ? nullptr : std::static_pointer_cast<T>(it->second.contract);
    }

    template <class T>
    Engine::Rx::Observable<std::shared_ptr<T>> Stream(bool once) const {
        using Ptr = std::shared_ptr<T>;
        std::weak_ptr<State> weak = _state;
        return Engine::Rx::Observable<Ptr>::Create([weak, once](const Engine::Rx::ObserverPtr<Ptr>& observer) {
            std::shared_ptr<State> state = weak.lock();
            if (!state) return Engine::Rx::Disposable{};
            if (Ptr now = ResolveIn<T>(*state)) {
                observer->OnNext(now);
                if (once) {
                    observer->OnCompleted();
                    return Engine::Rx::Disposable{};
                }
            }
            auto later = state->newContract.AsObservable().Select(
                [](const ContractPtr& c) { return std::dynamic_pointer_cast<T>(c); });
            auto matching = later.Where([](const Ptr& c) { return static_cast<bool>(c); });
            return once ? matching.First().Subscribe(observer) : matching.Subscribe(observer);
        });
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace Quillon::Common
