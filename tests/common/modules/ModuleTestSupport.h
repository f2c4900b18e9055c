#pragma once
// What the module tests share: a fresh program container per test, and the haptics service
// with an optional fake rumble device.

#include <memory>

#include "common/modules/Modules.h"
#include "engine/services/PlatformServices.h"
#include "support/EngineTest.h"

namespace Quillon::Common::Modules::Testing {

class FakeRumble : public Engine::RumbleOutput {
public:
    bool Rumble(int, int) override { return true; }
    std::string Name() const override { return "fake rumble"; }
};

class ModuleTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        All.Dispose();
        haptics().SetRumbleOutput(nullptr);
    }
    void TearDown() override {
        All.Dispose();
        EngineTest::TearDown();
    }
    static Engine::Haptics& haptics() { return Engine::Service<Engine::PlatformServices>().haptics; }
    static void GiveRumble() { haptics().SetRumbleOutput(std::make_unique<FakeRumble>()); }
};

}  // namespace Quillon::Common::Modules::Testing
