#pragma once
// Scene fixture for the game screens: a runtime, the event bus, a main camera, and the screens
// built from the game's own content/screens with operations that record what they were called with.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "game/base/EventManager.h"
#include "game/ui/GameScreens.h"
#include "game/ui/UIController.h"
#include "support/ContentPath.h"
#include "support/EngineTest.h"

namespace Rooftop::Ui::Testing {

inline std::string ContentScreens() {
    return Engine::Testing::ContentPath("screens");
}

// Every operation name the screens may use, each appending "Name" or "Name(arg)" to `calls`.
inline ScreenActions RecordingActions(std::vector<std::string>& calls) {
    ScreenActions a;
    for (const char* name : {"StartGame", "NextLevel", "RestartLevel", "ReturnToTitleFromGameOver", "PauseGame",
                             "ResumeGame", "OpenSettingsMenu", "CloseSettingsMenu", "OpenDevMenu", "CloseDevMenu",
                             "LoadLevel", "DevNextLevel", "Vibrate"}) {
        a.Calls[name] = [&calls, n = std::string(name)] { calls.push_back(n); };
    }
    a.IntCalls["PurchaseUpgrade"] = [&calls](int v) { calls.push_back("PurchaseUpgrade(" + std::to_string(v) + ")"); };
    for (const char* name : {"SetVibro", "SetAudio"}) {
        a.BoolCalls[name] = [&calls, n = std::string(name)](bool v) {
            calls.push_back(n + (v ? "(true)" : "(false)"));
        };
    }
    a.FloatCalls["SetSensitivity"] = [&calls](float v) {
        calls.push_back("SetSensitivity(" + std::to_string(static_cast<int>(v * 100.0f + 0.5f)) + "%)");
    };
    return a;
}

// The first element named `name` under `root` (inactive ones included).
inline Engine::GameObject* FindElement(Engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (Engine::Transform* child : root->transform()->children()) {
        if (Engine::GameObject* found = FindElement(child->gameObject(), name)) return found;
    }
    return nullptr;
}

class ScreensTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::GameObject::Create("Event bus")->AddComponent<Flow::EventManager>();
        auto* cameraObject = Engine::GameObject::Create("Main camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        GameScreensResult built = BuildGameScreens(ContentScreens(), RecordingActions(calls));
        errors = built.errors;
        ui = built.controller;
    }

    static Engine::GameObject* Find(Engine::GameObject* root, const std::string& name) {
        return FindElement(root, name);
    }

    std::vector<std::string> calls;
    std::vector<std::string> errors;
    UIController* ui = nullptr;
    Engine::Camera* camera = nullptr;
};

}  // namespace Rooftop::Ui::Testing
