#pragma once
// Shared by the HTTP tests: a loopback server, a client, and polling with short sleeps until a
// request is done (the deadline only guards against a hang; nothing here asserts on time).

#include "LoopbackServer.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

class HttpFixture : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(_server.IsRunning()) << "the loopback server did not start"; }

    // Polls until condition holds or a generous deadline passes; returns the condition.
    bool PollUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            _client->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    bool PollUntilDone(const Engine::HttpRequest& request) {
        return PollUntil([&request] { return request.IsDone(); });
    }

    // Polls a few frames so a transfer is really under way.
    void PollFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            _client->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::shared_ptr<Engine::HttpRequest> Get(const std::string& path, double timeoutSeconds = 20.0) {
        return _client->Get(_server.Url(path), timeoutSeconds);
    }

    // Declared in this order so the client closes its connections before the server stops.
    LoopbackServer _server;
    std::unique_ptr<Engine::HttpClient> _client = std::make_unique<Engine::HttpClient>();
};
