/*
 * Holds graphics options per named quality level, reads them from JSON, writes them back and looks
 * up the chosen level. Reading goes from FromJson to ReadData for the fields of a level, then
 * sorts the levels into the engine's quality order. SetQualityLevel picks the current name and
 * makes sure an entry exists for it, which is what CurrentSettings then finds. The enums travel as
 * plain integers in both directions, so ReadData and ToJson must agree on keys and values.
 */
#include "graphics/GraphicsSettings.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/content/AssetJson.h"
#include "engine/render/QualitySettings.h"

namespace Brimlow::GameGraphics {
namespace {

using Data = GraphicsSettings::Data;

// Starts from a default Data and replaces fields one at a time, so the current default is also the
// fallback passed to the reads. A level that is not an object yields the defaults unchanged.
Data ReadData(const Engine::JsonField& field) {
    Data d;
    if (!field.ExpectObject()) return d;
    field.ExpectOnly({"GeneralDownsample", "GeneralAntiAliasing", "GeneralTargetFps", "PostProcessEnabled"});
    d.GeneralDownsample = static_cast<GraphicsSettings::GeneralDownsample>(
        field.IntegerIn("GeneralDownsample", static_cast<int>(d.GeneralDownsample), 0, 2));
    const int samples = field.Int("GeneralAntiAliasing", static_cast<int>(d.GeneralAntiAliasing));
    // A range check would not do here, since 3 or 6 lies between valid counts. A rejected number
    // goes to Fail and is never cast into the enum.
    if (samples == 1 || samples == 2 || samples == 4 || samples == 8) {
        d.GeneralAntiAliasing = static_cast<GraphicsSettings::AntiAliasing>(samples);
    } else {
        field["GeneralAntiAliasing"].Fail("expected 1, 2, 4 or 8 samples, got " + std::to_string(samples));
    }
    const int fps = field.Int("GeneralTargetFps", static_cast<int>(d.GeneralTargetFps));
    if (fps == 30 || fps == 60) {
        d.GeneralTargetFps = static_cast<GraphicsSettings::TargetFps>(fps);
    } else {
        field["GeneralTargetFps"].Fail("expected 30 or 60, got " + std::to_string(fps));
    }
    d.PostProcessEnabled = field.Bool("PostProcessEnabled", d.PostProcessEnabled);
    return d;
}

}  // namespace

void GraphicsSettings::SetQualityLevel(const std::string& level) {
    _currentLevel = level;
    // An unknown name gets default settings instead of leaving the current level without data. The
    // new entry goes to the end of the list, outside the order FromJson sorted.
    if (!Find(level)) SettingLevels.emplace_back(level, Data{});
}

// Linear search with an exact, case-sensitive match; the first entry wins if a name occurs twice.
// The pointer leads into SettingLevels itself, so writing through it changes the stored settings.
GraphicsSettings::Data* GraphicsSettings::Find(const std::string& level) {
    for (auto& [name, data] : SettingLevels) {
        if (name == level) return &data;
    }
    return nullptr;
}

GraphicsSettings::Data* GraphicsSettings::CurrentSettings() {
    // An empty current name means no level has been chosen, and callers must be ready for null.
    return _currentLevel.empty() ? nullptr : Find(_currentLevel);
}

std::optional<GraphicsSettings> GraphicsSettings::FromJson(const std::string& text, const std::string& source) {
    Engine::AssetErrors errors(source);
    return FromJson(text, errors);
}

std::optional<GraphicsSettings> GraphicsSettings::FromJson(const std::string& text, Engine::AssetErrors& errors) {
    std::optional<GraphicsSettings> settings;
    Engine::ReadAssetDocument(text, errors, [&](const Engine::JsonField& root) {
        if (!root.ExpectObject()) return;
        root.ExpectOnly({"SettingLevels"});
        // The result gets its value only once the root is known to be an object; otherwise the
        // optional stays empty.
        settings.emplace();
        root.OptionalObject("SettingLevels")
            .ForEachMember([&](const std::string& name, const Engine::JsonField& level) {
                settings->SettingLevels.emplace_back(name, ReadData(level));
            });
        // The engine's quality order (Low to Ultra), names it does not know after them.
        auto rank = [](const std::string& name) {
            const int index = Engine::QualitySettings::IndexOf(name);
            return index < 0 ? std::numeric_limits<int>::max() : index;
        };
        // Unknown names share the largest rank, and the stable sort keeps them in the order they
        // were read. Levels read as "Custom", "Ultra", "Low" become "Low", "Ultra", "Custom".
        std::stable_sort(settings->SettingLevels.begin(), settings->SettingLevels.end(),
                         [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
    });
    return settings;
}

std::string GraphicsSettings::ToJson() const {
    // The ordered JSON type keeps insertion order, so levels are written in list order; the plain
    // type would sort the names alphabetically. The current level is not part of the document.
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    for (const auto& [name, d] : SettingLevels) {
        // The nested braces become a JSON object, not an array, because each inner pair starts
        // with a string.
        levels[name] = {{"GeneralDownsample", static_cast<int>(d.GeneralDownsample)},
                        {"GeneralAntiAliasing", static_cast<int>(d.GeneralAntiAliasing)},
                        {"GeneralTargetFps", static_cast<int>(d.GeneralTargetFps)},
                        {"PostProcessEnabled", d.PostProcessEnabled}};
    }
    nlohmann::ordered_json doc;
    doc["SettingLevels"] = std::move(levels);
    return doc.dump();
}

int GraphicsSettings::Divisor(GeneralDownsample downsample) {
    switch (downsample) {
        case GeneralDownsample::Downsample2x2:
            return 2;
        case GeneralDownsample::Downsample4x4:
            return 4;
        case GeneralDownsample::Native:
            // Native leaves the switch for the shared return, so it and a value outside the enum
            // both give 1 and the result is never 0.
            break;
    }
    return 1;
}

const char* GraphicsSettings::FpsName(TargetFps fps) {
    // Whatever is not Fps60 is named "Fps30", so a further frame rate would need its own case here
    // and in ReadData's check.
    return fps == TargetFps::Fps60 ? "Fps60" : "Fps30";
}

}  // namespace Brimlow::GameGraphics
