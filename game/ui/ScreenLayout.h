#pragma once
// The authored description of the game's screens, read from content/screens/*.json: one file per
// screen, each a tree of elements placed with anchors in 1080 x 1920 reference units. Reading
// checks everything the builder relies on (types, names of bindings and operations, values), so
// that building cannot fail half-way. Format (every key but "type" is optional):
//   { "screen": "Title", "order": 0, "color": "#00000080", "elements": [
//       { "type": "text", "name": "Level", "bind": "TitleLevelLabel", "anchorMin": [0.5, 1],
//         "anchorMax": [0.5, 1], "pivot": [0.5, 1], "position": [0, -200], "size": [900, 120],
//         "text": "LEVEL 1", "fontSize": 96, "bold": true, "textColor": "#FFFFFF" },
//       { "type": "button", "text": "PLAY", "onClick": ["Vibrate", "StartGame"], ... } ] }
// Element types: rect, image, text, button, toggle, slider, input, upgrade, tutorial.
// An "onClick" entry is an operation name or { "call": name, "arg": int }; "onValueChanged" of a
// toggle or slider names operations taking the new value.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/ui/text/Text.h"
#include "game/ui/ScreenActions.h"

namespace Rooftop::Ui {

enum class ElementType { Rect, Image, Text, Button, Toggle, Slider, Input, Upgrade, Tutorial };

struct ActionCall {
    std::string call;
    int arg = 0;
    bool hasArg = false;
};

struct ElementLayout {
    ElementType type = ElementType::Rect;
    std::string name;
    std::string bind;  // a UIController reference (or "WinUI.X", "ControlsTutorial.X", "MoneyUI.Text")
    bool active = true;
    Engine::Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Engine::Vector2 position{0.0f, 0.0f};  // anchored position, reference units
    Engine::Vector2 size{100.0f, 100.0f};  // size delta, reference units
    Engine::Vector3 rotation{0.0f};        // Euler degrees
    Engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Text (labels and the captions of controls).
    std::string text;
    int fontSize = 48;
    bool bold = false;
    Engine::TextAnchor align = Engine::TextAnchor::MiddleCenter;
    Engine::Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool shadow = false;  // a dark drop shadow under the text, for labels over the scene
    bool greyed = false;  // images: drawn desaturated (a SaturatedSprite), for what is not earned
    // Controls.
    std::vector<ActionCall> onClick;
    std::vector<std::string> onValueChanged;
    bool interactable = true;
    bool isOn = true;                                      // toggles
    std::string onText = "ON", offText = "OFF";            // toggles
    Engine::Color onColor{0.25f, 0.80f, 0.35f, 1.0f};      // toggles
    Engine::Color offColor{0.85f, 0.25f, 0.20f, 1.0f};     // toggles
    float minValue = 0.0f, maxValue = 1.0f, value = 0.0f;  // sliders
    Engine::Color fillColor{0.30f, 0.80f, 0.35f, 1.0f};    // sliders
    bool handle = true;                                    // sliders
    std::string placeholder;                               // input fields
    bool integerOnly = false;                              // input fields
    // Tutorial.
    float radius = 300.0f, heightCoef = 1.0f, speedCoef = 2.0f;
    std::vector<ElementLayout> children;
};

// The whole-screen root of one file, with what the screen's own component takes.
struct ScreenLayout {
    std::string file;
    std::string screen;  // Title, GamePlay, GameOver, Win, Settings, Dev, MoneyPopup
    int order = 0;       // draw order: higher draws on top
    ElementLayout root;
    // Win: reveal timings and the ease of each scale-up (empty: a back-out overshoot).
    // MoneyPopup: the pop-up's life.
    float scaleTime = 0.4f, rotationTime = 8.0f;
    Engine::AnimationCurve scaleCurve;
    float time = 1.0f, height = 160.0f, fadePosition = 0.2f, fadeOutDelay = 0.5f;
};

// Reads one screen file's text; errors are "<file>: <JSON path>: <what was expected>".
bool ReadScreenLayout(const std::string& text, const std::string& file, const ScreenActions& actions, ScreenLayout& out,
                      std::vector<std::string>& errors);

// Every *.json of the folder, by ascending order then file name; also checks that each screen
// appears exactly once.
std::vector<ScreenLayout> ReadScreenFolder(const std::string& dir, const ScreenActions& actions,
                                           std::vector<std::string>& errors);

}  // namespace Rooftop::Ui
