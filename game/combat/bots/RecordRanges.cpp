/*
 * Reads a bot record's [low, high] pair and hands back the caller's fallback whenever the field is
 * absent or malformed.
 */
#include "game/combat/bots/RecordRanges.h"

#include "engine/content/AssetJson.h"

namespace Rooftop::Combat {

Engine::Vector2 ReadRange(const Engine::JsonField& fields, const char* key, Engine::Vector2 fallback) {
    Engine::JsonField field = fields[key];
    if (!field.exists()) return fallback;
    if (!field.isArray() || field.size() != 2) {
        field.Fail("expected [low, high]");
        return fallback;
    }
    // An entry that falls back to -1 fails the next check, while equal ends such as [2, 2] pass.
    const Engine::Vector2 range{field.At(0).AsNumber(-1.0f), field.At(1).AsNumber(-1.0f)};
    if (range.x < 0.0f || range.y < range.x) {
        field.Fail("expected two numbers with 0 <= low <= high");
        return fallback;
    }
    return range;
}

}  // namespace Rooftop::Combat
