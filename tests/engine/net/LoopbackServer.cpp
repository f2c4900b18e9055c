/*
 * Serves fixed answers to the HTTP tests from a background thread. The constructor registers the
 * routes, binds a port, starts the thread and waits until the server accepts requests. The
 * destructor undoes this, first freeing any held handler.
 */
#include "LoopbackServer.h"

#include <chrono>

LoopbackServer::LoopbackServer() {
    const auto text = [](int status, std::string body) {
        // Captured by value, because the handlers outlive the constructor.
        return [status, body](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, "text/plain");
        };
    };
    _server.Get("/ok", text(200, "hello rooftop"));
    _server.Get("/missing", text(404, "no such page"));
    _server.Get("/broken", text(500, "server fault"));
    _server.Get("/big", text(200, std::string(BigBodyBytes, 'x')));
    _server.Get(R"(/echo/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content("echo " + request.matches[1].str(), "text/plain");
    });
    _server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
        std::unique_lock<std::mutex> lock(_mutex);
        // The predicate covers both a release that came before the wait and a spurious wakeup.
        _released.wait_for(lock, std::chrono::seconds(20), [this] { return _isReleased; });
        response.set_content("late", "text/plain");
    });
    _server.Get("/redirect",
                [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/ok"); });
    _server.Get("/loop", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/loop"); });
    _server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("file:///etc/hostname");
    });
    _server.set_keep_alive_timeout(1);

    _port = _server.bind_to_any_port("127.0.0.1");
    // Without a port no thread starts, and IsRunning() stays false.
    if (_port <= 0) {
        return;
    }
    _thread = std::thread([this] { _server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!_server.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LoopbackServer::~LoopbackServer() {
    // Must come first: a handler still waiting would keep the server thread, and so join(), from
    // finishing.
    Release();
    _server.stop();
    if (_thread.joinable()) {
        _thread.join();
    }
}

void LoopbackServer::Release() {
    {
        // Setting the flag under the mutex keeps a handler about to wait from missing the wakeup.
        // The flag is never cleared, so later /slow requests answer at once.
        std::lock_guard<std::mutex> lock(_mutex);
        _isReleased = true;
    }
    _released.notify_all();
}
