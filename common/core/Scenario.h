#pragma once
// A reusable reaction to a stream's values: subscribe one with SubscribeScenario (ObservableExtensions.h).

namespace Quillon::Common {

template <class T>
class Scenario {
public:
    virtual ~Scenario() = default;
    virtual void Run(const T& args) = 0;
};

}  // namespace Quillon::Common
