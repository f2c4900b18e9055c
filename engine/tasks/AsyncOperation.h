#pragma once
// What a task can await besides frames and time: any operation that reports whether it is done
// through `IsDone()` (HttpRequest, the IAsyncOperation interface) or `isDone()`.

#include <concepts>

namespace Engine::Tasks {

template <class T>
concept AsyncOperation = requires(const T& operation) {
    { operation.IsDone() } -> std::convertible_to<bool>;
}
|| requires(const T& operation) {
    { operation.isDone() } -> std::convertible_to<bool>;
};

template <AsyncOperation T>
bool OperationDone(const T& operation) {
    if constexpr (requires { operation.IsDone(); }) {
        return static_cast<bool>(operation.IsDone());
    } else {
        return static_cast<bool>(operation.isDone());
    }
}

class IAsyncOperation {
public:
    virtual ~IAsyncOperation() = default;
    virtual bool IsDone() const = 0;
};

}  // namespace Engine::Tasks
