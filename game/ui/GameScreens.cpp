/*
 * Turns the screen layouts read from a folder into a tree of interface objects under one canvas.
 * BuildGameScreens reads the whole folder first, makes an inactive root with the UIController, has
 * Builder walk each layout, stores the panels in the controller and activates the root last.
 * Builder recurses through the elements: each gets its rectangle, its widget parts, its children
 * and then its binding. A scope carried along the walk tells a binding which win screen, coin
 * pop-up or tutorial it belongs to. Handlers come by name from the same actions table the reader
 * was given.
 */
#include "game/ui/GameScreens.h"

#include <functional>

#include "common/log/BrimlowLog.h"
#include "engine/ui/Ui.h"
#include "game/combat/effects/SaturatedSprite.h"
#include "game/ui/MoneyUI.h"
#include "game/ui/ScreenBindings.h"
#include "game/ui/ScreenLayout.h"
#include "game/ui/ToggleUI.h"
#include "game/ui/UIController.h"
#include "game/ui/UIElementTutorial.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/WinUI.h"

namespace Rooftop::Ui {

using namespace Engine;

namespace {

const Color kTrack{0.10f, 0.12f, 0.16f, 0.85f};
const Color kHandle{1.0f, 1.0f, 1.0f, 1.0f};
const Color kInputBack{1.0f, 1.0f, 1.0f, 0.95f};
const Color kInputText{0.10f, 0.10f, 0.12f, 1.0f};

// The size is relative to the anchors: where they span the parent, it is added to that span, and
// where they meet in a point, it is the full size.
RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 position, Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// The anchors run from corner to corner and the size adds nothing, so the child follows the
// parent's rectangle when that changes.
RectTransform* Fill(const std::string& name, Transform* parent) {
    return MakeRect(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

// A label in the element's look on `go` (wrapping at its width), with the optional drop shadow.
Text* AddLabel(GameObject* go, const ElementLayout& e, const std::string& text) {
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(e.fontSize);
    label->SetColor(e.textColor);
    label->SetAlignment(e.align);
    label->SetFontStyle(e.bold ? FontStyle::Bold : FontStyle::Normal);
    label->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    label->SetVerticalOverflow(VerticalWrapMode::Overflow);
    label->SetRaycastTarget(false);  // taps go to the control behind
    if (e.shadow) {
        auto* shadow = go->AddComponent<Shadow>();
        shadow->SetEffectColor({0.0f, 0.0f, 0.0f, 0.6f});
        shadow->SetEffectDistance({4.0f, -4.0f});
    }
    return label;
}

// The same on a new child that fills `parent`.
Text* MakeLabel(const std::string& name, Transform* parent, const ElementLayout& e, const std::string& text) {
    return AddLabel(Fill(name, parent)->gameObject(), e, text);
}

// Builds one screen at a time, depth first. The controller stays in the scope for the builder's
// whole life, while the win, money and tutorial owners are set and taken back as the walk enters
// and leaves them.
class Builder {
public:
    Builder(UIController* controller, const ScreenActions& actions) : _actions(actions) {
        _scope.controller = controller;
    }

    GameObject* BuildScreen(const ScreenLayout& layout, Transform* parent) {
        // The scope is put back after the screen, so a later screen cannot bind its parts to this
        // one's WinUI or MoneyUI.
        BindScope saved = _scope;
        GameObject* root = MakeElement(layout.root, parent, [&](GameObject* go) {
            // The screen's name decides which component its root gets. Other screens get none, and
            // bindings that need a win or money owner then fail in them.
            if (layout.screen == "Win") {
                auto* win = go->AddComponent<WinUI>();
                win->ScaleTime = layout.scaleTime;
                win->RotationTime = layout.rotationTime;
                win->ScaleCurve = layout.scaleCurve;
                _scope.win = win;
                // The win screen reaches the controller here, through its component; AssignPanel
                // has no case for it.
                _scope.controller->WinUI = win;
            } else if (layout.screen == "MoneyPopup") {
                auto* money = go->AddComponent<MoneyUI>();
                money->Time = layout.time;
                money->Height = layout.height;
                money->FadePosition = layout.fadePosition;
                money->FadeOutDelay = layout.fadeOutDelay;
                _scope.money = money;
            }
        });
        _scope = saved;
        return root;
    }

private:
    // `beforeChildren` adds the screen's own component before the parts that bind to it are made.
    GameObject* MakeElement(const ElementLayout& e, Transform* parent,
                            const std::function<void(GameObject*)>& beforeChildren = {}) {
        RectTransform* rect = MakeRect(e.name.empty() ? "Element" : e.name, parent, e.anchorMin, e.anchorMax, e.pivot,
                                       e.position, e.size);
        rect->SetLocalEulerAngles(e.rotation);
        GameObject* go = rect->gameObject();
        // Saved before AddParts, because a tutorial element puts itself into the scope there.
        BindScope saved = _scope;
        AddParts(e, go);
        if (beforeChildren) beforeChildren(go);
        // Children are built and bound before their parent's own binding is applied. They see the
        // owners that AddParts and beforeChildren have just put into the scope.
        for (const ElementLayout& child : e.children) MakeElement(child, rect);
        // A binding without its owner is logged and skipped; the element itself stays in the
        // screen.
        if (!e.bind.empty() && !ApplyBind(e.bind, go, _scope)) {
            Brimlow::Utils::BrimlowLog::LogError("Game screens: \"" + e.bind + "\" cannot be bound outside its screen");
        }
        if (e.type == ElementType::Tutorial) _scope = saved;  // its parts are bound inside it only
        // The authored active state comes last, after the element's parts, children and binding
        // are in place.
        go->SetActive(e.active);
        return go;
    }

    // Leaves the image's raycast setting alone, since the controls built on it need it to receive
    // taps. The plain image case switches it off itself.
    Image* Background(const ElementLayout& e, GameObject* go) {
        auto* image = go->AddComponent<Image>();
        image->SetColor(e.color);
        return image;
    }

    // Adds the components that make the bare rectangle into its widget. A Rect gets none and
    // serves only to group and place its children.
    void AddParts(const ElementLayout& e, GameObject* go) {
        switch (e.type) {
            case ElementType::Rect:
                break;
            case ElementType::Image: {
                // Pictures only: a touch that starts on one still aims (controls take their own).
                Image* image = Background(e, go);
                image->SetRaycastTarget(false);
                // The greying component works on this image, so it is given the reference at once.
                if (e.greyed) go->AddComponent<Combat::SaturatedSprite>()->saturatedImage = image;
                break;
            }
            case ElementType::Text:
                AddLabel(go, e, e.text);
                break;
            case ElementType::Button:
                MakeButton(e, go);
                break;
            case ElementType::Toggle:
                MakeToggle(e, go);
                break;
            case ElementType::Slider:
                MakeSlider(e, go);
                break;
            case ElementType::Input:
                MakeInput(e, go);
                break;
            case ElementType::Upgrade:
                MakeUpgrade(e, go);
                break;
            case ElementType::Tutorial: {
                auto* tutorial = go->AddComponent<UIElementTutorial>();
                tutorial->_lemniscateRadius = e.radius;
                tutorial->_heightCoef = e.heightCoef;
                tutorial->_speedCoef = e.speedCoef;
                // From here until MakeElement restores the scope, descendants can bind themselves
                // as this tutorial's finger, hand or labels.
                _scope.tutorial = tutorial;
                break;
            }
        }
    }

    // The click sounds first, so that it is heard also when the press changes screens.
    void WireClicks(const ElementLayout& e, Button* button) {
        // Without a sound function no listener is added, so a click never calls an empty function.
        if (_actions.PlaySound)
            button->onClick.AddPersistentListener([play = _actions.PlaySound] { play(ButtonClickSound); });
        // An authored argument selects the int table: PurchaseUpgrade with argument 1 becomes a
        // listener that calls fn(1). Both the function and the argument are captured by value. A
        // name missing from its table would make at() throw, so the names must have been checked
        // when the files were read.
        for (const ActionCall& c : e.onClick) {
            if (c.hasArg) {
                const auto& fn = _actions.IntCalls.at(c.call);
                button->onClick.AddPersistentListener([fn, arg = c.arg] { fn(arg); });
            } else {
                button->onClick.AddPersistentListener(_actions.Calls.at(c.call));
            }
        }
    }

    // Shared by plain buttons and upgrades. The background gives the button a surface to tap, and
    // an empty text makes no label, which MakeUpgrade relies on.
    Button* MakeButton(const ElementLayout& e, GameObject* go) {
        Background(e, go);
        auto* button = go->AddComponent<Button>();
        button->SetInteractable(e.interactable);
        if (!e.text.empty()) MakeLabel("Label", go->transform(), e, e.text);
        WireClicks(e, button);
        return button;
    }

    // A panel with the caption at the left and an ON / OFF badge at the right.
    void MakeToggle(const ElementLayout& e, GameObject* go) {
        Background(e, go);
        auto* toggle = go->AddComponent<Toggle>();
        // The starting state is set silently, so building a toggle does not report a change;
        // SwitchUI below brings the badges into line with it.
        toggle->SetIsOnWithoutNotify(e.isOn);
        toggle->SetInteractable(e.interactable);
        Text* caption = MakeLabel("Label", go->transform(), e, e.text);
        auto* captionRect = static_cast<RectTransform*>(caption->transform());
        // The right margin clears the badge: it is 180 wide and 24 from the edge, taking 204
        // units, so a margin of 220 leaves a gap of 16.
        captionRect->SetOffsetMin({40, 0});
        captionRect->SetOffsetMax({-220, 0});
        auto* ui = go->AddComponent<ToggleUI>();
        // Both badges take the same place at the right edge, and their images ignore raycasts so
        // that a tap on them reaches the toggle's panel.
        auto badge = [&](const char* name, const std::string& text, Color colour) {
            RectTransform* r = MakeRect(name, go->transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {180, 84});
            auto* back = r->gameObject()->AddComponent<Image>();
            back->SetColor(colour);
            back->SetRaycastTarget(false);
            // A copy of the element's look, so the badge keeps its font size and shadow while the
            // alignment, colour and weight are its own.
            ElementLayout look = e;
            look.align = TextAnchor::MiddleCenter;
            look.textColor = Color::White();
            look.bold = true;
            MakeLabel("Text", r, look, text);
            return r->gameObject();
        };
        ui->On = badge("On", e.onText, e.onColor);
        ui->Off = badge("Off", e.offText, e.offColor);
        ui->SwitchUI(e.isOn);
        // The switch and the toggle's own state follow every value the toggle announces, also the
        // stored values told at start, so that the next tap flips what the player sees.
        toggle->onValueChanged.AddPersistentListener([ui = Ref<ToggleUI>(ui), t = Ref<Toggle>(toggle)](bool v) {
            // The silent setter matters here: one that notified would raise onValueChanged again
            // from inside its own listener.
            if (t) t->SetIsOnWithoutNotify(v);
            if (ui) ui->SwitchUI(v);
        });
        // The game's handlers are added after the display listener, one for each authored name,
        // and must be in the bool table.
        for (const std::string& name : e.onValueChanged)
            toggle->onValueChanged.AddPersistentListener(_actions.BoolCalls.at(name));
    }

    void MakeSlider(const ElementLayout& e, GameObject* go) {
        auto* track = Background(e, go);
        // Exact white counts as no authored colour and gets the dark track. Any other colour is
        // kept.
        if (e.color == Color::White()) track->SetColor(kTrack);
        auto* slider = go->AddComponent<Slider>();
        RectTransform* fillArea = Fill("Fill Area", go->transform());
        // The fill starts with no width at the left edge and the full height of its area; the
        // slider then sizes it through the fill rectangle.
        auto* fill = MakeRect("Fill", fillArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                         ->gameObject()
                         ->AddComponent<Image>();
        fill->SetColor(e.fillColor);
        fill->SetRaycastTarget(false);
        slider->SetFillRect(static_cast<RectTransform*>(fill->transform()));
        // Without a handle the slider gets no target graphic either, which suits a progress bar
        // that is only read.
        if (e.handle) {
            RectTransform* handleArea = Fill("Handle Area", go->transform());
            auto* handle = MakeRect("Handle", handleArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {44, 28})
                               ->gameObject()
                               ->AddComponent<Image>();
            handle->SetColor(kHandle);
            slider->SetHandleRect(static_cast<RectTransform*>(handle->transform()));
            slider->SetTargetGraphic(handle);
        }
        // The range goes in before the value, so that the value is set against the authored
        // limits. It is set silently, so building the screen does not tell the game of a new
        // setting.
        slider->SetMinValue(e.minValue);
        slider->SetMaxValue(e.maxValue);
        slider->SetValueWithoutNotify(e.value);
        slider->SetInteractable(e.interactable);
        if (!e.interactable) slider->SetTransition(Selectable::Transition::None);  // a bar, not a control
        for (const std::string& name : e.onValueChanged)
            slider->onValueChanged.AddPersistentListener(_actions.FloatCalls.at(name));
    }

    // The typed text and the hint are two labels over the same area, both with the element's font
    // and alignment. The hint differs only in its greyer colour and its words.
    void MakeInput(const ElementLayout& e, GameObject* go) {
        auto* back = Background(e, go);
        // As with the slider, exact white stands for an unset colour and gives the default
        // background.
        if (e.color == Color::White()) back->SetColor(kInputBack);
        auto* field = go->AddComponent<InputField>();
        ElementLayout look = e;
        look.textColor = kInputText;
        Text* label = MakeLabel("Text", go->transform(), look, "");
        ElementLayout hint = look;
        hint.textColor = {0.45f, 0.45f, 0.50f, 1.0f};
        Text* placeholder = MakeLabel("Placeholder", go->transform(), hint, e.placeholder);
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        if (e.integerOnly) field->SetContentType(InputField::ContentType::IntegerNumber);
        // Six characters keep a whole number at 999999 or less, well within an int.
        field->SetCharacterLimit(6);
    }

    // The button with its title at the top, "LEVEL n" in the middle and the cost at the bottom.
    void MakeUpgrade(const ElementLayout& e, GameObject* go) {
        ElementLayout plain = e;  // the captions are the upgrade's own lines
        plain.text.clear();
        Button* button = MakeButton(plain, go);
        // Out of reach, the button dims but stays solid, so its lines keep reading over the scene.
        ColorBlock colours = button->colors();
        // The colour block is a local copy, so the change reaches the button only through
        // SetColors.
        colours.disabledColor = {0.55f, 0.55f, 0.58f, 1.0f};
        button->SetColors(colours);
        auto* upgrade = go->AddComponent<UpgradeButton>();
        upgrade->Button = button;
        // Makes one empty caption across a band of the button, with top and bottom as fractions of
        // its height: 1.0 and 0.70 give the upper 30 percent. The anchors are set before the
        // offsets because the 16 unit side margins are measured from them.
        auto line = [&](const char* name, float top, float bottom, int size, Color colour, TextAnchor align) {
            ElementLayout look = e;
            look.fontSize = size;
            look.textColor = colour;
            look.align = align;
            Text* t = MakeLabel(name, go->transform(), look, "");
            auto* r = static_cast<RectTransform*>(t->transform());
            r->SetAnchors({0, bottom}, {1, top});
            r->SetOffsetMin({16, 0});
            r->SetOffsetMax({-16, 0});
            return t;
        };
        // The level line uses the title's colour at 85 percent brightness with the same alpha, so
        // a channel of 1.0 becomes 0.85.
        const Color second{e.textColor.r * 0.85f, e.textColor.g * 0.85f, e.textColor.b * 0.85f, e.textColor.a};
        upgrade->Title = line("Title", 1.0f, 0.70f, e.fontSize, e.textColor, TextAnchor::MiddleCenter);
        // Index 1 holds the word and index 0 the number, so the order must not be swapped. The
        // size is cut to a whole number: a font size of 40 gives 80 / 3, which becomes 26.
        upgrade->Description[1] = line("LevelWord", 0.70f, 0.45f, e.fontSize * 2 / 3, second, TextAnchor::MiddleRight);
        upgrade->Description[0] = line("LevelNumber", 0.70f, 0.45f, e.fontSize * 2 / 3, second, TextAnchor::MiddleLeft);
        // "LEVEL" ends a little left of the middle and the number follows it.
        auto* word = static_cast<RectTransform*>(upgrade->Description[1]->transform());
        auto* number = static_cast<RectTransform*>(upgrade->Description[0]->transform());
        // The word and the number meet at 62 percent of the width, each held back 6 units. On a
        // button 300 wide the split is at 186, so the word ends at 180 and the number starts at
        // 192.
        word->SetAnchors({0, 0.45f}, {0.62f, 0.70f});
        word->SetOffsetMax({-6, 0});
        number->SetAnchors({0.62f, 0.45f}, {1, 0.70f});
        number->SetOffsetMin({6, 0});
        RectTransform* costBadge =
            MakeRect("CostBadge", go->transform(), {0.1f, 0.06f}, {0.9f, 0.40f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* badgeImage = costBadge->gameObject()->AddComponent<Image>();
        badgeImage->SetColor({0.0f, 0.0f, 0.0f, 0.25f});
        badgeImage->SetRaycastTarget(false);
        upgrade->Cost = MakeLabel("Cost", costBadge, e, "");
        // The title takes the authored text here because it was cleared from the copy given to
        // MakeButton, which would otherwise have drawn it a second time.
        upgrade->Title->SetText(e.text);
    }

    // Held by reference, so the table must outlive the builder.
    const ScreenActions& _actions;
    BindScope _scope;
};

// Screens that a panel field shows by activation.
void AssignPanel(UIController& c, const std::string& screen, GameObject* root) {
    // A screen name without a branch here is still built under the canvas, but no panel field of
    // the controller points to it.
    if (screen == "Title")
        c.TitleScreen = root;
    else if (screen == "GamePlay")
        c.GamePlayScreen = root;
    else if (screen == "GameOver")
        c.GameOverScreen = root;
    else if (screen == "Settings")
        c.SettingsScreen = root;
    else if (screen == "Dev")
        c.DevScreen = root;
    else if (screen == "MoneyPopup")
        c.MoneyTemplate = root;
}

}  // namespace

// Runs the same reading step as the build and drops the layouts, so no objects are made.
std::vector<std::string> CheckGameScreens(const std::string& screensDir, const ScreenActions& actions) {
    std::vector<std::string> errors;
    ReadScreenFolder(screensDir, actions, errors);
    return errors;
}

GameScreensResult BuildGameScreens(const std::string& screensDir, const ScreenActions& actions) {
    GameScreensResult result;
    // All files are read before any object is created, so a problem in one of them leaves the
    // scene untouched and the controller null.
    std::vector<ScreenLayout> screens = ReadScreenFolder(screensDir, actions, result.errors);
    if (!result.errors.empty()) return result;  // each line was logged as it was found
    // An event system that is already current is reused; a second one is not added.
    if (!EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    // The controller's object is built inactive, so that its creation hooks run once every
    // reference is set (the pop-ups are made from the finished template).
    GameObject* root = GameObject::CreateWith<RectTransform>("Game screens");
    root->SetActive(false);
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // With the width governing, the scale is the screen width over 1080. A 1440 x 3200 screen
    // gives 1.333, so the canvas is 1080 x 2400 units and taller phones gain height, not smaller
    // controls.
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = 0.0f;  // the width governs, as on every phone
    root->AddComponent<GraphicRaycaster>();
    auto* controller = root->AddComponent<UIController>();
    controller->PlaySound = actions.PlaySound;

    Builder builder(controller, actions);
    // Every panel is left inactive whatever its root element's authored state, and this happens
    // before the root is activated.
    for (const ScreenLayout& layout : screens) {
        GameObject* panel = builder.BuildScreen(layout, root->transform());
        AssignPanel(*controller, layout.screen, panel);
        // Screens wait for GameManager to show them; the pop-up template never shows itself.
        panel->SetActive(false);
    }
    // This must follow the loop: activation wakes the controller, which by then has its panels,
    // labels and template.
    root->SetActive(true);
    // Brings the canvas layout up to date before the caller gets the controller.
    Canvas::ForceUpdateCanvases();
    result.controller = controller;
    return result;
}

}  // namespace Rooftop::Ui
