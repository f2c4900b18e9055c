#pragma once
// A cpp-httplib server on 127.0.0.1 for the reachability probes: /ok answers 204, /fail answers
// 503, /held answers only once Release is called (or the server stops). It counts the requests.

#include <httplib.h>

#include <atomic>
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
