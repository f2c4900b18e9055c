#pragma once
// A cpp-httplib server on 127.0.0.1 for the reachability probes: /ok answers 204, /fail answers
// 503, /held answers only once Release is called (or the server stops). It counts the requests.
// Header-only: the reachability module's tests and the showcase's share it.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class ProbeServer {
public:
    ProbeServer();
    ~ProbeServer();

    bool IsRunning() const { return _port > 0 && _server.is_running(); }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    // An address where nothing listens: connections are refused at once.
    static std::string RefusingUrl();
    void Release();
    int Hits() const { return _hits.load(); }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = -1;
    std::atomic<int> _hits{0};
    std::mutex _mutex;
    std::condition_variable _released;
    bool _isReleased = false;
};

inline ProbeServer::ProbeServer() {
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
    // One request per connection: a kept-alive connection would hold the server's stop for its
    // keep-alive timeout (5 s) once a probe has been answered.
    _server.set_keep_alive_max_count(1);
    _port = _server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) return;
    _thread = std::thread([this] { _server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!_server.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

inline ProbeServer::~ProbeServer() {
    Release();
    _server.stop();
    if (_thread.joinable()) _thread.join();
}

inline void ProbeServer::Release() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _isReleased = true;
    }
    _released.notify_all();
}

inline std::string ProbeServer::RefusingUrl() {
    // Bind a port, then close it: nothing listens there for the rest of the test.
    httplib::Server probe;
    int port = probe.bind_to_any_port("127.0.0.1");
    return "http://127.0.0.1:" + std::to_string(port) + "/ok";
}
