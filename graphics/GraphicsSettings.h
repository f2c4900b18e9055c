#pragma once
// The per-level graphics settings: for each quality level name, the rendering resolution divisor,
// the multisampling, the frame-rate target and whether the image effects run. Read from the
// "graphicsSettings" text resource and written back to the store as compact JSON:
//   {"SettingLevels":{"Low":{"GeneralDownsample":1,"GeneralAntiAliasing":1,
//                            "GeneralTargetFps":30,"PostProcessEnabled":false},...}}
// Members missing on reading keep their defaults; a malformed document or value is logged
// (naming the source and the field) and answered with the defaults.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class AssetErrors;
}

namespace Brimlow::GameGraphics {

class GraphicsSettings {
public:
    static constexpr float TimeScaleUIMode = 0.001f;
    static constexpr float DefaultTimeScale = 1.0f;

    enum class GeneralDownsample : int { Native = 0, Downsample2x2 = 1, Downsample4x4 = 2 };
    enum class AntiAliasing : int { None = 1, Multisampling2x = 2, Multisampling4x = 4, Multisampling8x = 8 };
    enum class TargetFps : int { Fps30 = 30, Fps60 = 60 };
    enum class OceanRTSize : int { Full = 0, Half = 1 };

    struct Data {
        GraphicsSettings::GeneralDownsample GeneralDownsample = GraphicsSettings::GeneralDownsample::Native;
        AntiAliasing GeneralAntiAliasing = AntiAliasing::None;
        TargetFps GeneralTargetFps = TargetFps::Fps30;
        bool PostProcessEnabled = true;
        friend bool operator==(const Data&, const Data&) = default;
    };

    // Level name -> its settings, in quality order as read (then as added).
    std::vector<std::pair<std::string, Data>> SettingLevels;

    // Makes `level` current, adding a default entry for it when it has none.
    void SetQualityLevel(const std::string& level);
    // The current level's entry; null before any level was set.
    Data* CurrentSettings();
    const std::string& currentLevel() const { return _currentLevel; }
    Data* Find(const std::string& level);

    // `source` names where the text came from in error messages. Nothing (logged) when the text
    // is not a JSON object; bad members are logged and keep their defaults. The levels come in the
    // engine's quality order (Low to Ultra), names it does not know after them.
    static std::optional<GraphicsSettings> FromJson(const std::string& text, const std::string& source);
    // The same with the complaints in `errors` (the content check lists them).
    static std::optional<GraphicsSettings> FromJson(const std::string& text, Engine::AssetErrors& errors);
    std::string ToJson() const;

    // The divisor of a downsample setting (1, 2 or 4) and the samples of an anti-aliasing one.
    static int Divisor(GeneralDownsample downsample);
    static int Samples(AntiAliasing antiAliasing) { return static_cast<int>(antiAliasing); }
    static const char* FpsName(TargetFps fps);

private:
    std::string _currentLevel;
};

}  // namespace Brimlow::GameGraphics
