#pragma once
// Builds window templates from content: the text resource at a path ("Gui/ShopDialog" is
// content/Gui/ShopDialog.json) describes a tree of interface elements, and the result is
// registered as the template at the same path. Every complaint names the file and the field;
// a template with any complaint is not registered.
//
// A node: {"name", "active", "rect": {"anchorMin", "anchorMax", "pivot", "position", "size"},
//          "canvas": {"sortingOrder"} (its own draw order),
//          "canvasGroup": {"alpha"}, "image": {"color"}, "text": {"value", "size", "color",
//          "align"}, "button": {}, "components": [{"class", ...}], "children": [nodes]}
// Vectors are arrays of numbers ([x, y]; colours [r, g, b, a] from 0 to 1). A missing "rect"
// fills the parent.

#include <string>

#include "engine/content/JsonField.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Brimlow::Gui::Templates {

class GuiTemplateReader {
public:
    // The template at `path`, built from its text resource when not yet registered; null when
    // there is no such resource or it has errors.
    static Engine::GameObject* LoadOrBuild(const std::string& path);
    // Builds and registers; null on errors (reported against `source`).
    static Engine::GameObject* Build(const std::string& path, const std::string& text, const std::string& source);
    // Only checks the text (for the content check): true when Build would make the template;
    // every complaint is in `errors`. Nothing is registered.
    static bool Check(const std::string& path, const std::string& text, Engine::AssetErrors& errors);

    // Readers shared by the component classes' entries.
    static Engine::Vector2 ReadVector2(const Engine::JsonField& field, Engine::Vector2 fallback);
    static Engine::Color ReadColor(const Engine::JsonField& field, Engine::Color fallback);
    // The component T on the object at `key`'s path below `root` ("Panel/Close"); an absent key
    // gives null, a path or component that is not there is reported.
    template <class T>
    static T* ReadPart(const Engine::JsonField& entry, const char* key, Engine::GameObject* root) {
        Engine::JsonField field = entry[key];
        if (!field.exists()) return nullptr;
        Engine::Transform* found = root->transform()->Find(field.AsString());
        T* part = found ? found->gameObject()->GetComponent<T>() : nullptr;
        if (!part) field.Fail("no such part below " + root->name());
        return part;
    }
    static Engine::GameObject* ReadPartObject(const Engine::JsonField& entry, const char* key,
                                              Engine::GameObject* root);

private:
    // The template's tree, not registered; null (destroyed) when anything was reported.
    static Engine::GameObject* Read(const std::string& path, const std::string& text, Engine::AssetErrors& errors);
};

}  // namespace Brimlow::Gui::Templates
