#pragma once
// Reads a two-number range field ("Skins": [0, 2], "Reward": [1, 3]) of a bot record.

#include "engine/core/Math.h"

namespace Engine {
class JsonField;
}

namespace Rooftop::Combat {

// `[x, y]` with 0 <= x <= y; absent gives `fallback` silently, anything else is reported.
Engine::Vector2 ReadRange(const Engine::JsonField& fields, const char* key, Engine::Vector2 fallback);

}  // namespace Rooftop::Combat
