#pragma once
// A cpp-httplib server on 127.0.0.1 at a free port, run on its own thread for the HTTP tests.
// Routes: /ok, /missing (404), /broken (500), /slow (held until Release), /echo/N, /big,
// /redirect (to /ok), /loop (to itself), /to-file (to a file: URL).

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class LoopbackServer {
public:
    static constexpr std::size_t BigBodyBytes = 4096;

    LoopbackServer();
    ~LoopbackServer();

    bool IsRunning() const { return _port > 0 && _server.is_running(); }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    // Lets held /slow requests answer.
    void Release();

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = -1;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _isReleased = false;
};
