#pragma once
// Picks and keeps the device's graphics quality. When enabled it publishes itself as CQM; with
// `_initializeOnStart` (the default) it starts itself at Start, so placing it in a scene is
// enough: the level comes from the stored choice ("qualitySettings") or, on first run, from the
// device score, the engine configuration of that name is selected, and the level's settings
// (frame-rate target here; resolution, multisampling and image effects through ImageEffects)
// are applied and stored ("graphicsSettings"). A forced level (the app's --quality) wins over
// both without being stored.

#include <cstddef>
#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/ListenerList.h"
#include "engine/rx/CompositeDisposable.h"
#include "graphics/CQM.h"
#include "graphics/IQualityManager.h"

namespace Brimlow::GameGraphics {

class QualityManager : public Engine::Behaviour, public IQualityManager {
public:
    static constexpr const char* SettingsFileName = "graphicsSettings";
    static constexpr const char* QualityFileName = "qualitySettings";

    QualityManager() = default;
    QualityManager(const QualityManager& other)
        : Engine::Behaviour(other),
          _lowMaxScores(other._lowMaxScores),
          _mediumMaxScores(other._mediumMaxScores),
          _highMaxScores(other._highMaxScores),
          _initializeOnStart(other._initializeOnStart),
          DeviceScore(other.DeviceScore) {}

    // Authored: the highest device score (0..100) of each level; above _highMaxScores is Ultra.
    float _lowMaxScores = 30.0f;
    float _mediumMaxScores = 50.0f;
    float _highMaxScores = 70.0f;
    bool _initializeOnStart = true;
    // Where the device score (0..100, 0: cannot rate) comes from; empty: the platform's rating
    // helper. Tests and tools pin it here.
    std::function<double()> DeviceScore;

    // A level that overrides the stored choice and the device score for this run (not stored);
    // nothing clears it. Process-wide, set by the app before the scene starts.
    static void ForceQuality(std::optional<Quality> quality) { s_forcedQuality = quality; }

    Quality quality() const override { return _quality; }
    GraphicsSettings* Settings() override { return _settings ? &*_settings : nullptr; }
    void InitManager() override;
    // The player's choice: stored, selected and applied at once. A value outside the levels is
    // refused with an error.
    void SetQuality(Quality quality) override;
    ListenerId AddOnQualityChanged(std::function<void()> listener) override {
        return _onQualityChanged.Add(std::move(listener));
    }
    void RemoveOnQualityChanged(ListenerId id) override { _onQualityChanged.Remove(id); }
    std::size_t OnQualityChangedListenerCount() const { return _onQualityChanged.size(); }

    Quality GetAndroidRecommendedQuality();
    Quality GetRecommendedQuality() { return GetAndroidRecommendedQuality(); }
    void Dispose() { _lifetimeDisposables.Clear(); }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadSettings();
    void SelectConfiguration(Quality quality);
    void ApplyGraphicSettings();

    Quality _quality = Quality::Low;
    std::optional<GraphicsSettings> _settings;
    Engine::ListenerList<> _onQualityChanged;
    std::shared_ptr<CQM> _contract;
    Engine::Rx::CompositeDisposable _lifetimeDisposables;
    static inline std::optional<Quality> s_forcedQuality;
};

}  // namespace Brimlow::GameGraphics
