#pragma once
// The one place that includes the C++20 coroutine header: the browser toolchain only has the
// experimental one. Everything else names `Engine::coro::...`.

#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine {
namespace coro = std;
}
#else
#include <experimental/coroutine>
namespace Engine {
namespace coro = std::experimental;
}
#endif
