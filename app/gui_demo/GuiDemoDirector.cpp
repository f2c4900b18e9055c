/*
 * Runs the demo once the scene is built: Start opens the first windows, subscribes to the
 * connection status and requests a check, and afterwards the windows' buttons call back into the
 * public methods. Dialogs and messages go through the manager, while the network and bonus modules
 * are resolved from All at each use; when one of these is absent, the step that needs it is
 * skipped. A real pause and a simulated absence both end in ShowBonusSince. SimulateAway works by
 * moving ClockMilliseconds ahead, which the scene installs as the bonus module's clock.
 */
#include "app/gui_demo/GuiDemoDirector.h"

#include <algorithm>
#include <cmath>

#include "app/gui_demo/DemoWindows.h"
#include "common/modules/Modules.h"
#include "engine/services/Clocks.h"

namespace Rooftop::GuiDemo {

using Brimlow::Gui::Controllers::DisplayMode;
using Quillon::Common::Modules::All;
using Quillon::Common::Modules::Networking::CNetworkManager;
using Quillon::Common::Modules::Networking::InternetStatus;
using Quillon::Common::Modules::OfflineBonus::BonusRequest;
using Quillon::Common::Modules::OfflineBonus::COfflineBonusX;

void GuiDemoDirector::Start() {
    auto* manager = Manager.Get();
    if (!manager) return;
    manager->Show<MainWindow>(DisplayMode::Screen);
    if (StartWith == GuiDemoStart::Dialogs) {
        OpenShop();
        OpenSettings();
    } else if (StartWith == GuiDemoStart::Carousels) {
        OpenCarousels();
    }
    manager->ShowMessage("Welcome to the GUI showcase");
    manager->ShowWarning("Escape closes the top dialog", 0.5f);
    if (auto network = All.Resolve<CNetworkManager>()) {
        // Subscribing comes before the check is requested, so that its first status change is not
        // missed.
        _subscriptions.Add(network->Status().AsObservable().Subscribe([this](InternetStatus s) { OnStatus(s); }));
        network->UpdateConnectionStatus.Execute();
    }
}

void GuiDemoDirector::OpenShop() {
    if (auto* manager = Manager.Get()) manager->Show<ShopDialog>(DialogMode);
}

void GuiDemoDirector::OpenSettings() {
    if (auto* manager = Manager.Get()) manager->Show<SettingsDialog>(DialogMode);
}

void GuiDemoDirector::OpenCarousels() {
    // Ignores DialogMode: the carousel page opens in the same mode whatever the mode button has
    // chosen.
    if (auto* manager = Manager.Get()) manager->Show<CarouselWindow>(DisplayMode::DialogHideScreen);
}

std::string GuiDemoDirector::ModeLabel() const {
    return std::string("Mode: ") + Brimlow::Gui::Controllers::DisplayModeName(DialogMode);
}

void GuiDemoDirector::NextMode() {
    const int next = static_cast<int>(DialogMode) + 1;
    // Steps through the enum by number and wraps from 5 to 2: 4 gives 5, then 6 is past the limit
    // and gives 2. Dialogs opened from now on use the new mode.
    DialogMode = static_cast<DisplayMode>(next > 5 ? 2 : next);
    auto* manager = Manager.Get();
    // The mode has changed even if no main window is found to show it.
    if (auto* main = manager ? manager->TryGet<MainWindow>() : nullptr) main->SetModeLabel(ModeLabel());
}

Engine::Routine GuiDemoDirector::FadeOutAndIn() {
    auto* manager = Manager.Get();
    if (!manager) co_return;
    manager->Contract()->DoFadeOut.Execute(0.4f);
    // The wait outlasts the 0.4 passed to the fade-out and runs on real time, so a changed time
    // scale does not stretch it.
    co_await Engine::WaitForSecondsRealtime{0.7f};
    // The manager may have gone during the wait, so it is fetched again and the earlier pointer is
    // not reused.
    if (auto* live = Manager.Get()) live->Contract()->DoFadeIn.Execute(0.4f);
}

void GuiDemoDirector::Fade() {
    StartCoroutine(FadeOutAndIn());
}

void GuiDemoDirector::CheckConnection() {
    if (auto network = All.Resolve<CNetworkManager>()) network->UpdateConnectionStatus.Execute();
}

// None stands for a check in progress and any other status for its outcome. The _connectionShown
// flag makes the indicator appear once per check, however often None arrives, and hides it only if
// it was shown.
void GuiDemoDirector::OnStatus(InternetStatus status) {
    auto* manager = Manager.Get();
    if (!manager) return;
    if (status == InternetStatus::None) {
        if (!_connectionShown) manager->ShowConnection(true, "Checking the connection...");
        _connectionShown = true;
        return;
    }
    if (_connectionShown) manager->ShowConnection(false, "Checking the connection...");
    _connectionShown = false;
    if (status == InternetStatus::Connected) {
        manager->ShowMessage("Online");
    } else {
        manager->ShowWarning("Offline: no internet", 0.0f);
    }
}

void GuiDemoDirector::OnApplicationPause(bool paused) {
    auto bonus = All.Resolve<COfflineBonusX>();
    if (!bonus) return;
    if (paused) {
        // Taken from the module's own clock, the one ShowBonusSince later subtracts it from.
        _pausedAt = bonus->GetCurrentTime();
        return;
    }
    ShowBonusSince(_pausedAt);
}

void GuiDemoDirector::SimulateAway(double seconds) {
    auto bonus = All.Resolve<COfflineBonusX>();
    if (!bonus) return;
    // Must be read before the skip is added; read afterwards, the time away would come out near
    // zero.
    const double leftAt = bonus->GetCurrentTime();
    // Skips add up over repeated calls, and a negative one counts as zero, so the clock is not set
    // back.
    _skippedSeconds += std::max(0.0, seconds);
    ShowBonusSince(leftAt);
}

std::int64_t GuiDemoDirector::ClockMilliseconds() const {
    return Engine::Clocks::BootMilliseconds() + std::llround(_skippedSeconds * 1000.0);
}

void GuiDemoDirector::ShowBonusSince(double leftAt) {
    auto bonus = All.Resolve<COfflineBonusX>();
    if (!bonus) return;
    const double away = bonus->GetCurrentTime() - leftAt;
    // The bonus may be delivered later, so the callback checks a Ref to the director and keeps its
    // own copy of the time away.
    Engine::Ref<GuiDemoDirector> self(this);
    bonus->GenerateBonus.Execute(BonusRequest{leftAt, 0.05f, [self, away](float amount) {
                                                  auto* manager = self ? self->Manager.Get() : nullptr;
                                                  if (!manager) return;
                                                  // Rounds to the nearest minute: 3600 seconds give
                                                  // 60, 89 give 1 and 90 give 2. The coins are cut to
                                                  // a whole number instead, so 12.9 shows as 12.
                                                  const int minutes = static_cast<int>(std::lround(away / 60.0));
                                                  manager->ShowMessage(
                                                      "Away " + std::to_string(minutes) + " min: offline bonus " +
                                                      std::to_string(static_cast<int>(amount)) + " coins");
                                              }});
}

}  // namespace Rooftop::GuiDemo
