/*
 * GuiTest starts an engine runtime on the repository's content folder, registers the empty
 * controllers below along with one inline template each, and then builds the GUI root whose
 * manager the tests drive. A template names its controller by string, so the name in its JSON has
 * to match the one given to RegisterController. Tests move time forward with Frames and feed keys
 * through the runtime's input service. TearDown puts the time scale back before the base class
 * destroys the runtime.
 */
#pragma once
// A headless GUI for the framework's tests: the GUI root built as an app builds it, the real
// content/Gui templates (blocker, screen messages), and small test windows registered from
// inline templates: a screen, a persistent bar and two dialog classes.

#include <string>

#include "common/modules/Modules.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Ui.h"
#include "gui/manager/GuiRoot.h"
#include "gui/manager/Modal.h"
#include "gui/pool/IPoolable.h"
#include "gui/templates/ControllerFields.h"
#include "gui/templates/GuiTemplateReader.h"
#include "gui/transitions/GuiEffectState.h"
#include "support/EngineTest.h"

namespace Brimlow::Gui::Testing {

class TestScreen : public Controllers::GuiController {
public:
    TestScreen() = default;
    // Declaring a copy constructor suppresses the implicit default one, so each of these classes
    // spells out both.
    TestScreen(const TestScreen&) = default;
};
class OtherScreen : public Controllers::GuiController {
public:
    OtherScreen() = default;
    OtherScreen(const OtherScreen&) = default;
};
class TestBar : public Controllers::GuiController {
public:
    TestBar() = default;
    TestBar(const TestBar&) = default;
};
class TestDialog : public Controllers::GuiController {
public:
    TestDialog() = default;
    TestDialog(const TestDialog&) = default;
};
class OtherDialog : public Controllers::GuiController {
public:
    OtherDialog() = default;
    OtherDialog(const OtherDialog&) = default;
};

class GuiTest : public Engine::Testing::EngineTest {
protected:
    // EngineTest::SetUp calls this while it creates the runtime, so it must not rely on anything
    // that SetUp below fills in.
    Engine::RuntimeSettings settings() const override {
        Engine::RuntimeSettings s;
        s.contentRoot = ROOFTOP_SOURCE_DIR;
        s.contentRoot += "/content";
        return s;
    }

    void SetUp() override {
        // Creates the runtime, so it comes before everything else here.
        EngineTest::SetUp();
        Templates::RegisterController<TestScreen>("TestScreen");
        Templates::RegisterController<OtherScreen>("OtherScreen");
        Templates::RegisterController<TestBar>("TestBar");
        Templates::RegisterController<TestDialog>("TestDialog");
        Templates::RegisterController<OtherDialog>("OtherDialog");
        for (const char* name : {"TestScreen", "OtherScreen", "TestBar", "TestDialog", "OtherDialog"})
            RegisterWindow(name, "\"CrossFade\"");
        // Built after the registrations, so the test controllers and templates are already in
        // place. `manager` is a plain pointer taken from the root's reference.
        root = Manager::GuiRoot::Build();
        manager = root.Manager.Get();
    }
    void TearDown() override {
        // Paused tests leave the scale at 0 and count on this reset.
        Engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    // A full-screen window of `className` with the given animation.
    static void RegisterWindow(const std::string& className, const std::string& animation) {
        // (Appended piece by piece: g++ 12 warns falsely on literal + string chains.)
        std::string json = R"({"image": {"color": [0.2, 0.3, 0.4, 1]}, "components": [{"class": ")";
        json += className;
        json += R"(", "animation": )";
        // Inserted as raw JSON, so a string value must bring its own quotes, as SetUp's
        // "\"CrossFade\"" does; an object could be passed as well. The class name above gets its
        // quotes from the literals around it.
        json += animation;
        json += "}]}";
        std::string path = "Gui/";
        path += className;
        Templates::GuiTemplateReader::Build(path, json, "test");
    }

    // Key down and key up go in separate frames, so each is stepped on its own; a whole press
    // takes two frames, 1/32 s.
    void PressBackKey() {
        runtime->Service<Engine::InputSystem>().Push(
            Engine::InputEvent::Key(Engine::InputEventType::KeyDown, Engine::KeyCode::Escape));
        Frames(1);
        runtime->Service<Engine::InputSystem>().Push(
            Engine::InputEvent::Key(Engine::InputEventType::KeyUp, Engine::KeyCode::Escape));
        Frames(1);
    }

    // The controller must have a canvas of its own: the result of OwnCanvas is used unchecked.
    int SortingOf(Controllers::GuiControllerBase* c) const { return c->OwnCanvas()->sortingOrder(); }
    // Answers -1000 when there is no modal object or it has no canvas, so a test can compare
    // orders without a null check.
    int ModalSorting() const {
        Engine::GameObject* modal = manager->ModalObject();
        return modal && modal->GetComponent<Engine::Canvas>() ? modal->GetComponent<Engine::Canvas>()->sortingOrder()
                                                              : -1000;
    }
    std::size_t StackSize() const { return manager->Stack().size(); }

    Manager::GuiRoot root;
    Manager::GuiManager* manager = nullptr;
};

}  // namespace Brimlow::Gui::Testing
