#pragma once
// Test fixture: a fresh Runtime per test, a pinned seed, and helpers to step binary-exact frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The engine core as engine/core/Engine.h gathers it, less the Transform: the tests that move
// objects include it themselves, so that a change to it rebuilds only those.
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Engine::Testing {

constexpr double kFrame = 1.0 / 64.0;  // binary-exact frame time

// A path under tests/fixtures. (Appended piece by piece: g++ 12 warns falsely on literal + string chains.)
inline std::string FixturePath(const std::string& relative) {
    std::string path = ROOFTOP_TEST_FIXTURES;
    path += '/';
    path += relative;
    return path;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { runtime = std::make_unique<Runtime>(settings()); }
    void TearDown() override { runtime.reset(); }
    virtual RuntimeSettings settings() const { return {}; }

    void Frames(int n, double dt = kFrame) { runtime->RunFrames(n, dt); }

    std::unique_ptr<Runtime> runtime;
};

// Collects console messages for the life of the object.
class LogCapture {
public:
    LogCapture() {
        _id = Debug::AddLogListener([this](const std::string& text, const std::string&, LogType type) {
            messages.push_back({text, type});
        });
    }
    ~LogCapture() { Debug::RemoveLogListener(_id); }
    struct Entry {
        std::string text;
        LogType type;
    };
    int Count(LogType type) const {
        int n = 0;
        for (const auto& m : messages) n += m.type == type;
        return n;
    }
    bool Contains(const std::string& fragment) const {
        for (const auto& m : messages) {
            if (m.text.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<Entry> messages;

private:
    std::uint32_t _id;
};

}  // namespace Engine::Testing
