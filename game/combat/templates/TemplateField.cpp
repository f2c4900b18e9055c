/*
 * Turns a record's path field into a reference to the matching registered template, reporting a
 * missing required field or an unknown path through the field.
 */
#include "game/combat/templates/TemplateField.h"

#include "engine/content/AssetJson.h"
#include "engine/core/Resources.h"

namespace Rooftop::Combat {

Engine::Ref<Engine::GameObject> ReadTemplate(const Engine::JsonField& fields, const char* key, bool required) {
    Engine::JsonField field = fields[key];
    if (!field.exists()) {
        if (required) field.Fail("expected the resource path of a template");
        return {};
    }
    std::string path = field.AsString();
    // A present but blank path gives an empty reference with no report.
    if (path.empty()) return {};
    Engine::GameObject* found = Engine::Resources::Load(path);
    if (!found) field.Fail("expected the path of a registered template; none is registered under \"" + path + "\"");
    return found;
}

}  // namespace Rooftop::Combat
