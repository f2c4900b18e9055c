#pragma once
// What the authored controls of the screens call, by operation name: a button's "onClick", a
// toggle's or slider's "onValueChanged" in content/screens/*.json names one of these. The screen
// builder refuses names the table does not hold, so a typo is an error at load, not a dead button.

#include <functional>
#include <string>
#include <unordered_map>

namespace Rooftop::Ui {

struct ScreenActions {
    std::unordered_map<std::string, std::function<void()>> Calls;            // "StartGame", "NextLevel", ...
    std::unordered_map<std::string, std::function<void(int)>> IntCalls;      // "PurchaseUpgrade"
    std::unordered_map<std::string, std::function<void(bool)>> BoolCalls;    // "SetVibro", "SetAudio"
    std::unordered_map<std::string, std::function<void(float)>> FloatCalls;  // "SetSensitivity"
    // The screens' own feedback, by sound ID: every button clicks ("Button_Click"), a
    // coin pop-up chimes ("Coin_Collect"). Empty: the screens are silent.
    std::function<void(const std::string&)> PlaySound;
};

inline const std::string ButtonClickSound = "Button_Click";
inline const std::string CoinSound = "Coin_Collect";

}  // namespace Rooftop::Ui
