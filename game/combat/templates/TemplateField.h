#pragma once
// Reads a record field that names a template by resource path ("Combat/Bullet"): the template
// must be registered before the records are read (RegisterCombatTemplates does it for combat).

#include "engine/core/GameObject.h"

namespace Engine {
class JsonField;
}

namespace Rooftop::Combat {

// The template under the path in `fields[key]`; empty when absent (reported when `required`) or
// when no template has that path (reported).
Engine::Ref<Engine::GameObject> ReadTemplate(const Engine::JsonField& fields, const char* key, bool required);

}  // namespace Rooftop::Combat
