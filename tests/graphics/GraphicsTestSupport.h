#pragma once
// What the graphics tests share: a fresh container and in-memory store per test, a content
// folder of their own for the "graphicsSettings" resource, a main camera and a quality manager
// whose device score is pinned.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/modules/Modules.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "graphics/QualityManager.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace Brimlow::GameGraphics::Testing {

inline const char* const kShippedSettings = ROOFTOP_SOURCE_DIR "/content/graphicsSettings.json";

class GraphicsTest : public Engine::Testing::EngineTest {
protected:
    Engine::RuntimeSettings settings() const override {
        Engine::RuntimeSettings s;
        s.contentRoot = contentDir.string();
        return s;
    }
    void SetUp() override {
        std::filesystem::remove_all(contentDir);
        std::filesystem::create_directories(contentDir);
        std::filesystem::copy_file(kShippedSettings, contentDir / "graphicsSettings.json");
        EngineTest::SetUp();
        Quillon::Common::Modules::All.Dispose();
        store = Engine::KeyValueStore::OpenInMemory();
        Engine::PlayerPrefs::SetStore(store.get());
        QualityManager::ForceQuality(std::nullopt);
    }
    void TearDown() override {
        Quillon::Common::Modules::All.Dispose();
        EngineTest::TearDown();
        Engine::PlayerPrefs::SetStore(nullptr);
    }
    void WriteResource(const std::string& text) const {
        std::ofstream(contentDir / "graphicsSettings.json", std::ios::trunc) << text;
    }
    // A manager placed in the scene (inactive until `start`), scoring the device at `score`.
    QualityManager* MakeManager(double score = 60.0, bool start = true) {
        Engine::GameObject* go = Engine::GameObject::Create("QualityManager");
        go->SetActive(false);
        auto* m = go->AddComponent<QualityManager>();
        m->DeviceScore = [this, score] {
            scored = true;
            return score;
        };
        if (start) go->SetActive(true);
        return m;
    }
    static Engine::Camera* MakeMainCamera() {
        Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        return go->AddComponent<Engine::Camera>();
    }

    Engine::Testing::TempFolder scratch{"rooftop-graphics"};
    std::filesystem::path contentDir = scratch.Path() / "content";
    std::unique_ptr<Engine::KeyValueStore> store;
    bool scored = false;
};

}  // namespace Brimlow::GameGraphics::Testing
