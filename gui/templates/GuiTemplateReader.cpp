/*
 * Turns the JSON text of a window template into a tree of scene objects. LoadOrBuild answers from
 * the registry, or loads the text and hands it to Build, which registers what Read returns; Check
 * runs the same Read and throws the tree away. Read makes the root and lets ReadNode fill it,
 * calling itself for the children and the small helpers for rectangles, texts and component lists.
 * Complaints gather in the shared AssetErrors while reading goes on, and the outcome decides
 * whether the tree is kept.
 */
#include "gui/templates/GuiTemplateReader.h"

#include "common/log/BrimlowLog.h"
#include "engine/content/AssetJson.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Ui.h"
#include "gui/templates/GuiComponentTypes.h"

namespace Brimlow::Gui::Templates {

using Engine::JsonField;

namespace {

// An absent rect and an empty one differ: without "rect" the element stretches over its parent,
// while "rect": {} gives a 100 by 100 box at the parent's centre, because the missing fields then
// take their own fallbacks.
void ReadRect(const JsonField& rect, Engine::RectTransform* t) {
    if (!rect.exists()) {
        t->SetAnchors({0, 0}, {1, 1});
        t->SetSizeDelta({0, 0});
        return;
    }
    if (!rect.ExpectObject()) return;
    rect.ExpectOnly({"anchorMin", "anchorMax", "pivot", "position", "size"});
    t->SetAnchors(GuiTemplateReader::ReadVector2(rect["anchorMin"], {0.5f, 0.5f}),
                  GuiTemplateReader::ReadVector2(rect["anchorMax"], {0.5f, 0.5f}));
    t->SetPivot(GuiTemplateReader::ReadVector2(rect["pivot"], {0.5f, 0.5f}));
    t->SetAnchoredPosition(GuiTemplateReader::ReadVector2(rect["position"], {0, 0}));
    t->SetSizeDelta(GuiTemplateReader::ReadVector2(rect["size"], {100, 100}));
}

void ReadText(const JsonField& text, Engine::GameObject* object) {
    if (!text.ExpectObject()) return;
    text.ExpectOnly({"value", "size", "color", "align"});
    auto* label = object->AddComponent<Engine::Text>();
    label->SetText(text.String("value", ""));
    // A missing size means 40; 1 to 400 is the accepted range.
    label->SetFontSize(static_cast<int>(text.IntegerIn("size", 40, 1, 400)));
    label->SetColor(GuiTemplateReader::ReadColor(text["color"], Engine::Color::White()));
    using A = Engine::TextAnchor;
    label->SetAlignment(text.Choice<A>("align", A::MiddleCenter,
                                       {{"UpperLeft", A::UpperLeft},
                                        {"UpperCenter", A::UpperCenter},
                                        {"UpperRight", A::UpperRight},
                                        {"MiddleLeft", A::MiddleLeft},
                                        {"MiddleCenter", A::MiddleCenter},
                                        {"MiddleRight", A::MiddleRight},
                                        {"LowerLeft", A::LowerLeft},
                                        {"LowerCenter", A::LowerCenter},
                                        {"LowerRight", A::LowerRight}}));
    label->SetRaycastTarget(false);  // taps go to the control behind
}

void ReadComponents(const JsonField& list, Engine::GameObject* object) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonField entry = list.At(i);
        if (!entry.ExpectObject()) continue;
        const std::string className = entry.RequiredString("class");
        if (className.empty()) continue;
        // An unknown class is reported and the loop moves on, so one pass can name several bad
        // entries. A known class receives the whole entry, which is how it gets at its own keys.
        const GuiComponentTypes::Adder* adder = GuiComponentTypes::Find(className);
        if (!adder) {
            entry["class"].Fail("expected a registered component class, got '" + className + "'");
            continue;
        }
        (*adder)(object, entry);
    }
}

// Fills an object that already exists: whoever created it has named it, so "name" is accepted here
// but read in the loop over the children. The order matters: the object's own parts, then the full
// subtree, then the registered components, and the active flag last.
void ReadNode(const JsonField& node, Engine::GameObject* object) {
    if (!node.ExpectObject()) return;
    node.ExpectOnly(
        {"name", "active", "rect", "canvas", "canvasGroup", "image", "text", "button", "components", "children"});
    ReadRect(node["rect"], static_cast<Engine::RectTransform*>(object->transform()));
    if (JsonField canvas = node.OptionalObject("canvas"); canvas.exists()) {
        // Its own draw order over the root canvas's (messages above every dialog, say).
        canvas.ExpectOnly({"sortingOrder"});
        auto* own = object->AddComponent<Engine::Canvas>();
        own->SetOverrideSorting(true);
        own->SetSortingOrder(static_cast<int>(canvas.IntegerIn("sortingOrder", 0, -30000, 30000)));
        object->AddComponent<Engine::GraphicRaycaster>();
    }
    if (JsonField group = node.OptionalObject("canvasGroup"); group.exists()) {
        group.ExpectOnly({"alpha", "blocksRaycasts"});
        auto* canvasGroup = object->AddComponent<Engine::CanvasGroup>();
        canvasGroup->SetAlpha(static_cast<float>(group.NumberIn("alpha", 1.0, 0.0, 1.0)));
        canvasGroup->blocksRaycasts = group.Bool("blocksRaycasts", true);
    }
    if (JsonField image = node.OptionalObject("image"); image.exists()) {
        image.ExpectOnly({"color", "raycastTarget"});
        auto* graphic = object->AddComponent<Engine::Image>();
        graphic->SetColor(GuiTemplateReader::ReadColor(image["color"], Engine::Color::White()));
        graphic->SetRaycastTarget(image.Bool("raycastTarget", true));
    }
    if (JsonField text = node.OptionalObject("text"); text.exists()) ReadText(text, object);
    // The entry takes no keys; its presence alone adds the button.
    if (JsonField button = node.OptionalObject("button"); button.exists()) {
        button.ExpectOnly({});
        object->AddComponent<Engine::Button>();
    }
    JsonField children = node.OptionalArray("children");
    for (std::size_t i = 0; i < children.size(); ++i) {
        JsonField child = children.At(i);
        // A child that is not an object still gets a placeholder name, so that ReadNode is reached
        // and its ExpectObject deals with the bad value. For "children": [5] an object called
        // "child" is made and left empty.
        const std::string name = child.isObject() ? child.RequiredString("name") : std::string("child");
        Engine::GameObject* made = Engine::GameObject::CreateWith<Engine::RectTransform>(name, object->transform());
        ReadNode(child, made);
    }
    // After the children, so that a component's entry can name parts below it by path.
    ReadComponents(node.OptionalArray("components"), object);
    // Comes last, so the object stays active while its subtree and components are being added.
    if (!node.Bool("active", true)) object->SetActive(false);
}

}  // namespace

// An absent field gives the fallback without complaint; a wrong shape, such as [10], is reported
// and gives the fallback too, so the caller can carry on reading. In a well-formed pair the two
// numbers have separate fallbacks.
Engine::Vector2 GuiTemplateReader::ReadVector2(const JsonField& field, Engine::Vector2 fallback) {
    if (!field.exists()) return fallback;
    if (!field.isArray() || field.size() != 2) {
        field.Fail("expected [x, y]");
        return fallback;
    }
    return {field.At(0).AsNumber(fallback.x), field.At(1).AsNumber(fallback.y)};
}

Engine::Color GuiTemplateReader::ReadColor(const JsonField& field, Engine::Color fallback) {
    if (!field.exists()) return fallback;
    if (!field.isArray() || (field.size() != 3 && field.size() != 4)) {
        field.Fail("expected [r, g, b] or [r, g, b, a] from 0 to 1");
        return fallback;
    }
    // Three numbers mean an opaque colour: [1, 0, 0] becomes (1, 0, 0, 1).
    Engine::Color c{field.At(0).AsNumber(), field.At(1).AsNumber(), field.At(2).AsNumber(),
                    field.size() == 4 ? field.At(3).AsNumber(1.0f) : 1.0f};
    return c;
}

// The counterpart of ReadPart for entries that need the object itself and no particular component.
// Null can mean an absent key or a path that was not found; just the second is reported. The path
// is resolved at once, so the parts must already be built.
Engine::GameObject* GuiTemplateReader::ReadPartObject(const JsonField& entry, const char* key,
                                                      Engine::GameObject* root) {
    JsonField field = entry[key];
    if (!field.exists()) return nullptr;
    Engine::Transform* found = root->transform()->Find(field.AsString());
    if (!found) field.Fail("no such part below " + root->name());
    return found ? found->gameObject() : nullptr;
}

Engine::GameObject* GuiTemplateReader::Read(const std::string& path, const std::string& text,
                                            Engine::AssetErrors& errors) {
    // The framework's classes must be registered before ReadComponents looks names up.
    GuiComponentTypes::RegisterFramework();
    const auto slash = path.find_last_of('/');
    // The root is named after the last part of the path: "Gui/ShopDialog" gives "ShopDialog", and
    // a path without a slash is used whole.
    Engine::GameObject* root = Engine::Scene::Current().CreateTemplateWith<Engine::RectTransform>(
        slash == std::string::npos ? path : path.substr(slash + 1));
    const bool ok =
        Engine::ReadAssetDocument(text, errors, [&](const JsonField& document) { ReadNode(document, root); });
    if (!ok) {
        // The root was made before parsing began, so a failed read has to remove it along with
        // whatever was built below it.
        Engine::Object::DestroyImmediate(root);
        return nullptr;
    }
    return root;
}

Engine::GameObject* GuiTemplateReader::Build(const std::string& path, const std::string& text,
                                             const std::string& source) {
    Engine::AssetErrors errors(source);
    Engine::GameObject* root = Read(path, text, errors);
    if (root) Engine::Resources::Registry().RegisterTemplate(path, root);
    return root;
}

// Builds the tree for real, component adders included, so the text goes through the same checks as
// in Build. The answer covers the whole list passed in: complaints already there make it false as
// well.
bool GuiTemplateReader::Check(const std::string& path, const std::string& text, Engine::AssetErrors& errors) {
    Engine::GameObject* root = Read(path, text, errors);
    if (root) Engine::Object::DestroyImmediate(root);
    return errors.ok();
}

// The registry is asked first, so a template that was built once is returned without reading its
// text again. A failed build registers nothing, and the next call therefore tries the text again.
Engine::GameObject* GuiTemplateReader::LoadOrBuild(const std::string& path) {
    if (Engine::GameObject* registered = Engine::Resources::Load(path)) return registered;
    std::optional<std::string> text = Engine::Resources::LoadText(path);
    if (!text) return nullptr;
    return Build(path, *text, Engine::Resources::Registry().contentRoot() + "/" + path + ".json");
}

}  // namespace Brimlow::Gui::Templates
