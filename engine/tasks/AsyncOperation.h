#pragma once
// What a task can await besides frames and time: any operation that reports `isDone()`
// (an HTTP request, a load), either by that member alone or through the IAsyncOperation interface.

#include <concepts>

namespace Engine::Tasks {

template <class T>
concept AsyncOperation = requires(const T& operation) {
    { operation.isDone() } -> std::convertible_to<bool>;
};

class IAsyncOperation {
public:
    virtual ~IAsyncOperation() = default;
    virtual bool isDone() const = 0;
};

}  // namespace Engine::Tasks
