#pragma once
// Drives the showcase: shows the main window, then the shop and the settings dialog stacked in
// the chosen display mode, answers the main window's buttons, shows the connection indicator
// while the reachability module checks and its outcome as a message, and when the app returns
// from a pause asks the offline bonus module for the bonus of the time away.

#include <memory>
#include <string>

#include "common/modules/networking/CNetworkManager.h"
#include "common/modules/offline_bonus/COfflineBonusX.h"
#include "engine/rx/CompositeDisposable.h"
#include "gui/manager/GuiManager.h"
#include "gui/widgets/ColorsMap.h"

namespace Rooftop::GuiDemo {

class GuiDemoDirector : public Engine::Behaviour {
public:
    GuiDemoDirector() = default;
    GuiDemoDirector(const GuiDemoDirector&) : Engine::Behaviour() {}

    static GuiDemoDirector* Instance() { return s_instance.Get(); }

    Engine::Ref<Brimlow::Gui::Manager::GuiManager> Manager;
    Brimlow::Gui::Widgets::ColorsMap Colors;
    Brimlow::Gui::Widgets::SpritesMap Sprites;
    Brimlow::Gui::Controllers::DisplayMode DialogMode = Brimlow::Gui::Controllers::DisplayMode::Dialog;
    bool StackDialogsAtStart = true;

    void OpenShop();
    void OpenSettings();
    void NextMode();
    void Fade();
    void CheckConnection();
    // Pretends the app was away for `seconds` (a pause and a return), as a phone would report.
    void SimulateAway(double seconds);
    std::string ModeLabel() const;

protected:
    void Awake() override { s_instance.Reset(this); }
    void Start() override;
    void OnDestroy() override { _subscriptions.Clear(); }
    void OnApplicationPause(bool paused) override;

private:
    void OnStatus(Quillon::Common::Modules::Networking::InternetStatus status);
    Engine::Routine FadeOutAndIn();

    static inline Engine::Ref<GuiDemoDirector> s_instance;
    Engine::Rx::CompositeDisposable _subscriptions;
    bool _connectionShown = false;
    double _pausedAt = 0.0;
    double _clockOffset = 0.0;  // seconds added to the module's clock by SimulateAway
};

}  // namespace Rooftop::GuiDemo
