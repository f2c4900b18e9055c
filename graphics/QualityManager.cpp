/*
 * Settles on one quality level and carries it to the engine configuration, the loaded settings,
 * the store and the listeners. InitManager and SetQuality end in the same order: select the
 * configuration, apply the settings, then notify. Applying reads the entry that selecting made
 * current, and listeners read the result of both. _settings is empty until LoadSettings has run,
 * which fills it even when no source is usable.
 */
#include "graphics/QualityManager.h"

#include "common/log/BrimlowLog.h"
#include "common/modules/ContractExtension.h"
#include "common/modules/Modules.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/QualitySettings.h"
#include "engine/services/PlatformServices.h"
#include "engine/storage/PlayerPrefs.h"

namespace Brimlow::GameGraphics {

using Utils::BrimlowLog;
namespace {
// Screens denser than this draw at half resolution even where their level says native.
constexpr float kDenseScreenDpi = 640.0f;
}  // namespace

void QualityManager::OnEnable() {
    _contract = Quillon::Common::Extensions::Get<CQM>(this, "");
    // Set before registration, so that whoever is waiting for the contract finds a manager in it.
    _contract->QualityManager.SetValue(this);
    Quillon::Common::Modules::RegisterInAll(_contract);
}

void QualityManager::Start() {
    if (_initializeOnStart) InitManager();
}

void QualityManager::OnDestroy() {
    // Cleared only while the contract still names this manager, so one that has since taken its
    // place is not wiped out. The null tells holders of the pointer to drop it.
    if (_contract && _contract->QualityManager.value() == this) _contract->QualityManager.SetValue(nullptr);
    Dispose();
}

// Settings are loaded first because SelectConfiguration marks the current level in them. The level
// is then taken from the forced value, the stored number or the device score, in that order.
void QualityManager::InitManager() {
    LoadSettings();
    if (s_forcedQuality) {
        _quality = *s_forcedQuality;
    } else if (Engine::PlayerPrefs::HasKey(QualityFileName)) {
        // A stored 2 gives High; a stored 7 gives nothing and goes to the repair branch.
        const int stored = Engine::PlayerPrefs::GetInt(QualityFileName);
        if (std::optional<Quality> q = QualityFromNumber(stored)) {
            _quality = *q;
        } else {
            // A corrupt number would leave no level in force: choose again and store the choice.
            BrimlowLog::LogError("QualityManager: stored \"" + std::string(QualityFileName) + "\" value " +
                                 std::to_string(stored) + " is not a quality level (0-3); choosing by device");
            _quality = GetAndroidRecommendedQuality();
            Engine::PlayerPrefs::SetInt(QualityFileName, static_cast<int>(_quality));
            Engine::PlayerPrefs::Save();
        }
    } else {
        _quality = GetAndroidRecommendedQuality();
        Engine::PlayerPrefs::SetInt(QualityFileName, static_cast<int>(_quality));
        Engine::PlayerPrefs::Save();
    }
    SelectConfiguration(_quality);
    ApplyGraphicSettings();
    _onQualityChanged.Dispatch();
    BrimlowLog::Log("Quality level: " + QualityName(_quality));
}

// Before InitManager has run, this stores the choice, selects the configuration and notifies, but
// applies no settings. InitManager later reads the choice back, unless a level is forced.
void QualityManager::SetQuality(Quality quality) {
    if (QualityName(quality).empty()) {
        // Stored, it would make every later start repair the choice; the level in force stays.
        BrimlowLog::LogError("QualityManager: " + std::to_string(static_cast<int>(quality)) +
                             " is not a quality level (0-3); the level stays " + QualityName(_quality));
        return;
    }
    _quality = quality;
    Engine::PlayerPrefs::SetInt(QualityFileName, static_cast<int>(quality));
    Engine::PlayerPrefs::Save();
    SelectConfiguration(quality);
    // Applied at once so that a change in play changes the frame-rate target too.
    if (_settings) ApplyGraphicSettings();
    _onQualityChanged.Dispatch();
}

// The resource comes first, so the stored copy, with any adjustment made by ApplyGraphicSettings,
// is read only when the resource is missing or unusable. The last resort is an object without
// levels, to which SetQualityLevel adds default entries as needed.
void QualityManager::LoadSettings() {
    const std::string name = SettingsFileName;
    std::optional<GraphicsSettings> loaded;
    if (std::optional<std::string> text = Engine::Resources::LoadText(name))
        loaded = GraphicsSettings::FromJson(*text, "resource \"" + name + "\"");
    // Without a usable resource the copy stored last time still holds the authored values.
    if (!loaded && Engine::PlayerPrefs::HasKey(name))
        loaded = GraphicsSettings::FromJson(Engine::PlayerPrefs::GetString(name), "stored key \"" + name + "\"");
    if (!loaded) {
        BrimlowLog::LogError("QualityManager: no usable \"" + name + "\" settings; every level uses the defaults");
        loaded.emplace();
    }
    _settings = std::move(loaded);
}

void QualityManager::SelectConfiguration(Quality quality) {
    const std::string name = QualityName(quality);
    // An empty name is not looked up at all. On a negative index both the engine's level and the
    // current settings entry stay as they were.
    const int index = name.empty() ? -1 : Engine::QualitySettings::IndexOf(name);
    if (index < 0) {
        BrimlowLog::LogError("QualityManager: there is no engine quality configuration named \"" + name +
                             "\" for level " + std::to_string(static_cast<int>(quality)));
        return;
    }
    Engine::QualitySettings::SetQualityLevel(index);
    if (_settings) _settings->SetQualityLevel(name);
}

// Needs _settings to be loaded, which SetQuality checks before calling. The entry is changed in
// place, so a handheld at 700 dpi with Native ends up with Downsample2x2, while one at exactly 640
// keeps Native. Listeners must be notified afterwards, or ImageEffects would read the old divisor.
void QualityManager::ApplyGraphicSettings() {
    GraphicsSettings::Data* s = _settings->CurrentSettings();
    if (!s) {
        // Without a level the defaults apply, so the frame-rate target is still settled.
        BrimlowLog::LogError("QualityManager: no settings for level \"" + QualityName(_quality) +
                             "\" are in force; using the defaults");
        _settings->SetQualityLevel(QualityName(_quality));
        s = _settings->CurrentSettings();
    }
    BrimlowLog::Log(std::string("Target frame rate: ") + GraphicsSettings::FpsName(s->GeneralTargetFps));
    Engine::Application::SetTargetFrameRate(static_cast<int>(s->GeneralTargetFps));
    Engine::QualitySettings::SetVSyncCount(0);
    // Phones only: a desktop window's density says nothing of a small, dense screen.
    if (Engine::Screen::handheld() && Engine::Screen::dpi() > kDenseScreenDpi &&
        s->GeneralDownsample == GraphicsSettings::GeneralDownsample::Native)
        s->GeneralDownsample = GraphicsSettings::GeneralDownsample::Downsample2x2;
    // Written after the density adjustment, so the stored text holds the values really in force.
    Engine::PlayerPrefs::SetString(SettingsFileName, _settings->ToJson());
    Engine::PlayerPrefs::Save();
}

Quality QualityManager::GetAndroidRecommendedQuality() {
    double score = 0.0;
    if (DeviceScore) {
        score = DeviceScore();
    } else {
        Engine::DeviceRating& rating = Engine::Service<Engine::PlatformServices>().deviceRating;
        rating.RunAndScore();
        score = rating.AverageScore();
    }
    // Zero is the mark for a device that cannot be rated, so it is logged as such and gets the
    // cheapest level.
    if (score == 0.0) {
        BrimlowLog::Log("Can't calculate Device Rating");
        return Quality::Low;
    }
    BrimlowLog::LogFormat("Device Rating: {0}", score);
    // The limits are inclusive and must rise from low to high. With the defaults 30 is Low, 30.5
    // and 50 are Medium, 70 is High and 70.1 is Ultra.
    if (score <= _lowMaxScores) return Quality::Low;
    if (score <= _mediumMaxScores) return Quality::Medium;
    if (score <= _highMaxScores) return Quality::High;
    return Quality::Ultra;
}

}  // namespace Brimlow::GameGraphics
