/*
 * Looks up entries by scanning the authored vectors in order, so when two entries share an id the
 * earlier one answers and the later is never reached. Loading a colour map from JSON skips entries
 * of the wrong shape rather than giving up, so the result may be partly filled.
 */
#include "gui/widgets/ColorsMap.h"

#include "common/log/BrimlowLog.h"
#include "gui/templates/GuiTemplateReader.h"

namespace Brimlow::Gui::Widgets {

Engine::Color ColorsMap::GetColor(const std::string& id, std::optional<Engine::Color> defaultColor) const {
    for (const ColorData& entry : _colorsMap) {
        if (entry.Id == id) return entry.Color;
    }
    Utils::BrimlowLog::LogError("No color with key: " + id);
    return defaultColor.value_or(Engine::Color::White());
}

ColorsMap ColorsMap::FromJson(const Engine::JsonField& root) {
    ColorsMap map;
    if (!root.ExpectObject()) return map;
    root.ExpectOnly({"colors"});
    Engine::JsonField list = root.RequiredArray("colors");
    for (std::size_t i = 0; i < list.size(); ++i) {
        Engine::JsonField entry = list.At(i);
        // Drops only this entry: with a bad second entry of three, the first and third still load.
        if (!entry.ExpectObject()) continue;
        entry.ExpectOnly({"id", "color"});
        map._colorsMap.push_back({entry.RequiredString("id"),
                                  Templates::GuiTemplateReader::ReadColor(entry["color"], Engine::Color::White())});
    }
    return map;
}

Engine::SpritePtr SpritesMap::GetSprite(const std::string& id) const {
    for (const SpriteData& entry : _spritesMap) {
        if (entry.Id == id) return entry.Sprite;
    }
    Utils::BrimlowLog::LogWarningFormat("No sprite with key: {0}", id);
    return nullptr;
}

}  // namespace Brimlow::Gui::Widgets
