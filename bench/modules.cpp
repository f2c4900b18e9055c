// Costs of the module container: resolving a registered contract by class, and delivering one
// command through the container to 10 subscribers, each per call and beside plain virtual
// calls of the same shape measured in the same run. Eight other contracts are registered, as
// in a scene with every module present. One thread, no Runtime needed.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "common/modules/Container.h"

namespace {

using Quillon::Common::Container;
using Quillon::Common::Contract;

template <int N>
class COther : public Contract<COther<N>> {};

class CTarget : public Contract<CTarget> {
public:
    Engine::Rx::ReactiveCommand<int> Command;
};

struct Listener {
    virtual ~Listener() = default;
    virtual void Handle(int value) = 0;
};
struct Summing final : Listener {
    explicit Summing(int& sum) : sum(sum) {}
    void Handle(int value) override { sum += value; }
    int& sum;
};

// A container with the target and eight other contracts registered.
struct Registry {
    Registry() {
        handles.push_back(container.Register(std::make_shared<COther<0>>()));
        handles.push_back(container.Register(std::make_shared<COther<1>>()));
        handles.push_back(container.Register(std::make_shared<COther<2>>()));
        handles.push_back(container.Register(std::make_shared<COther<3>>()));
        handles.push_back(container.Register(std::make_shared<COther<4>>()));
        handles.push_back(container.Register(std::make_shared<COther<5>>()));
        handles.push_back(container.Register(std::make_shared<COther<6>>()));
        handles.push_back(container.Register(std::make_shared<COther<7>>()));
        handles.push_back(container.Register(target));
    }
    Container container;
    std::shared_ptr<CTarget> target = std::make_shared<CTarget>();
    std::vector<Engine::Rx::Disposable> handles;
};

void PlainVirtualCall(benchmark::State& state) {
    int sum = 0;
    std::unique_ptr<Listener> listener = std::make_unique<Summing>(sum);
    Listener* volatile through = listener.get();
    for (auto _ : state) through->Handle(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(PlainVirtualCall);

void ResolveRegistered(benchmark::State& state) {
    Registry registry;
    for (auto _ : state) {
        std::shared_ptr<CTarget> found = registry.container.Resolve<CTarget>();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(ResolveRegistered);

void TenPlainVirtualCalls(benchmark::State& state) {
    int sum = 0;
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < 10; ++i) listeners.push_back(std::make_unique<Summing>(sum));
    for (auto _ : state) {
        for (auto& l : listeners) l->Handle(1);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(TenPlainVirtualCalls);

void CommandToTenSubscribers(benchmark::State& state) {
    Registry registry;
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        registry.handles.push_back(registry.target->Command.Subscribe([&sum](int v) { sum += v; }));
    for (auto _ : state) registry.container.Resolve<CTarget>()->Command.Execute(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(CommandToTenSubscribers);

void CommandToTenSubscribersResolvedOnce(benchmark::State& state) {
    Registry registry;
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        registry.handles.push_back(registry.target->Command.Subscribe([&sum](int v) { sum += v; }));
    std::shared_ptr<CTarget> resolved = registry.container.Resolve<CTarget>();
    for (auto _ : state) resolved->Command.Execute(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(CommandToTenSubscribersResolvedOnce);

}  // namespace

BENCHMARK_MAIN();
