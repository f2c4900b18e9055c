#pragma once
// Drives the showcase: shows the main window, then what the start choice asks for (the shop and
// the settings dialog stacked in the chosen display mode, or the carousel page), answers the
// main window's buttons, shows the connection indicator
// while the reachability module checks and its outcome as a message, and when the app returns
// from a pause asks the offline bonus module for the bonus of the time away.

#include <cstdint>
#include <memory>
#include <string>

#include "app/gui_demo/GuiDemoStart.h"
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
    GuiDemoStart StartWith = GuiDemoStart::Dialogs;

    void OpenShop();
    void OpenSettings();
    // The carousel page, over everything else until it is closed.
    void OpenCarousels();
    void NextMode();
    void Fade();
    void CheckConnection();
    // Pretends the app was away for `seconds` (a pause and a return): the showcase's clock jumps
    // ahead by them, so that the time away never reaches back before the device started.
    void SimulateAway(double seconds);
    // The offline bonus module's clock: the boot clock plus the time SimulateAway skipped.
    std::int64_t ClockMilliseconds() const;
    std::string ModeLabel() const;

protected:
    void Awake() override { s_instance.Reset(this); }
    void Start() override;
    void OnDestroy() override { _subscriptions.Clear(); }
    void OnApplicationPause(bool paused) override;

private:
    void OnStatus(Quillon::Common::Modules::Networking::InternetStatus status);
    Engine::Routine FadeOutAndIn();
    // Asks the offline bonus module for the bonus of the time since `leftAt` and shows it.
    void ShowBonusSince(double leftAt);

    static inline Engine::Ref<GuiDemoDirector> s_instance;
    Engine::Rx::CompositeDisposable _subscriptions;
    bool _connectionShown = false;
    double _pausedAt = 0.0;
    double _skippedSeconds = 0.0;  // added to the module's clock by SimulateAway
};

}  // namespace Rooftop::GuiDemo
