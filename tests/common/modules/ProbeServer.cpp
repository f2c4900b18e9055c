/*
 * Runs an httplib server on its own thread and holds back the answers to /held until Release.
 * Handlers run on the server's threads while the test reads from its own, so the hit count is
 * atomic and the release flag is guarded by a mutex.
 */
#include "ProbeServer.h"

#include <chrono>

ProbeServer::ProbeServer() {
    _server.Get("/ok", [this](const httplib::Request&, httplib::Response& response) {
        ++_hits;
        response.status = 204;
    });
    _server.Get("/fail", [this](const httplib::Request&, httplib::Response& response) {
        ++_hits;
        response.status = 503;
    });
    _server.Get("/held", [this](const httplib::Request&, httplib::Response& response) {
        ++_hits;
        std::unique_lock<std::mutex> lock(_mutex);
        _released.wait(lock, [this] { return _isReleased; });
        response.status = 204;
    });
    _port = _server.bind_to_any_port("127.0.0.1");
    // Without a port no thread is started: IsRunning gives false and the destructor skips the
    // join.
    if (_port <= 0) return;
    _thread = std::thread([this] { _server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits until the server listens, at most 10 s, so that a first probe is not refused.
    while (!_server.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

ProbeServer::~ProbeServer() {
    // Must come first: a handler still waiting in /held would keep the server thread from ending,
    // and the join would hang.
    Release();
    _server.stop();
    if (_thread.joinable()) _thread.join();
}

void ProbeServer::Release() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _isReleased = true;
    }
    _released.notify_all();
}

std::string ProbeServer::RefusingUrl() {
    // Bind a port, then close it: nothing listens there for the rest of the test.
    httplib::Server probe;
    int port = probe.bind_to_any_port("127.0.0.1");
    return "http://127.0.0.1:" + std::to_string(port) + "/ok";
}
