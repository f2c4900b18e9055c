#pragma once
// Authored lookup tables of colours and sprites by string key. A missing key is logged and
// answered with the default colour (white when none is given) or an empty sprite.

#include <optional>
#include <string>
#include <vector>

#include "engine/content/JsonField.h"
#include "engine/ui/graphics/Sprite.h"

namespace Brimlow::Gui::Widgets {

struct ColorData {
    std::string Id;
    Engine::Color Color = Engine::Color::White();
};

class ColorsMap {
public:
    std::vector<ColorData> _colorsMap;
    bool _foldout = false;  // authoring only

    Engine::Color GetColor(const std::string& id, std::optional<Engine::Color> defaultColor = std::nullopt) const;
    Engine::Color operator[](const std::string& id) const { return GetColor(id); }
    // {"colors": [{"id": "gold", "color": [r, g, b, a]}, ...]}; errors name the file and field.
    static ColorsMap FromJson(const Engine::JsonField& root);
};

struct SpriteData {
    std::string Id;
    Engine::SpritePtr Sprite;
};

class SpritesMap {
public:
    std::vector<SpriteData> _spritesMap;
    bool _foldout = false;  // authoring only

    Engine::SpritePtr GetSprite(const std::string& id) const;
    Engine::SpritePtr operator[](const std::string& id) const { return GetSprite(id); }
};

}  // namespace Brimlow::Gui::Widgets
