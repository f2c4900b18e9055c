/*
 * Turns the authored JSON of the game's screens into ScreenLayout trees and gathers mistakes as
 * lines of text instead of stopping at the first one. ReadScreenFolder lists the files and passes
 * each text to ReadScreenLayout, which reads the screen's settings and hands the same JSON object
 * to ReadElement as the root; ReadElement then calls itself for the children. Operation names are
 * looked up in the caller's ScreenActions, binding names through CheckBind. The small readers
 * share a pattern: an absent key gives the fallback, and a bad one calls Fail but still returns a
 * value, so reading goes on.
 */
#include "game/ui/ScreenLayout.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/content/AssetJson.h"
#include "game/ui/ScreenBindings.h"

namespace Rooftop::Ui {

using Engine::JsonField;

namespace {

// A new ElementType cannot be authored until it has an entry here. ReadName also lists these keys
// in its error message.
const std::map<std::string, ElementType>& TypeNames() {
    static const std::map<std::string, ElementType> names = {
        {"rect", ElementType::Rect},     {"image", ElementType::Image},     {"text", ElementType::Text},
        {"button", ElementType::Button}, {"toggle", ElementType::Toggle},   {"slider", ElementType::Slider},
        {"input", ElementType::Input},   {"upgrade", ElementType::Upgrade}, {"tutorial", ElementType::Tutorial},
    };
    return names;
}

const std::map<std::string, Engine::TextAnchor>& AnchorNames() {
    using A = Engine::TextAnchor;
    static const std::map<std::string, A> names = {
        {"UpperLeft", A::UpperLeft},   {"UpperCenter", A::UpperCenter},   {"UpperRight", A::UpperRight},
        {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
        {"LowerLeft", A::LowerLeft},   {"LowerCenter", A::LowerCenter},   {"LowerRight", A::LowerRight},
    };
    return names;
}

// Each of these needs exactly one file: ReadScreenLayout rejects other names, and ReadScreenFolder
// looks for missing and repeated ones. The message in ReadScreenLayout spells the names out by
// hand, so a change here has to be made there too.
const char* const kScreens[] = {"Title", "GamePlay", "GameOver", "Win", "Settings", "Dev", "MoneyPopup"};

// Gives -1 for anything but a hex digit, so that ReadColor can tell a bad character from the digit
// 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
Engine::Color ReadColor(const JsonField& field, Engine::Color fallback) {
    if (!field.exists()) return fallback;
    const std::string text = field.AsString();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        field.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return fallback;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Pair k sits at positions 2k+1 and 2k+2, after the '#'. Seven characters give three rounds
    // and leave alpha at 1; nine give four. In "#00000080" the last pair is 8 * 16 + 0 = 128, so
    // alpha becomes 128 / 255, about 0.50.
    for (std::size_t k = 0; 2 * k + 1 < text.size(); ++k) {
        const int hi = HexDigit(text[2 * k + 1]), lo = HexDigit(text[2 * k + 2]);
        if (hi < 0 || lo < 0) {
            field.Fail("expected hexadecimal digits in the colour");
            return fallback;
        }
        channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

Engine::Vector2 ReadVector2(const JsonField& field, Engine::Vector2 fallback) {
    if (!field.exists()) return fallback;
    if (!field.isArray() || field.size() != 2) {
        field.Fail("expected [x, y]");
        return fallback;
    }
    return {field.At(0).AsNumber(), field.At(1).AsNumber()};
}

template <class Map>
typename Map::mapped_type ReadName(const JsonField& field, const Map& names, typename Map::mapped_type fallback,
                                   const char* what) {
    if (!field.exists()) return fallback;
    const std::string name = field.AsString();
    auto it = names.find(name);
    if (it != names.end()) return it->second;
    std::string known;
    // The separator goes before each key but the first, and the map is sorted, so the element
    // types read "button, image, input, ...".
    for (const auto& [key, value] : names) known += (known.empty() ? "" : ", ") + key;
    field.Fail(std::string("expected ") + what + " (" + known + "), not \"" + name + "\"");
    return fallback;
}

// `read` on the field itself, or on each element when it is a list.
template <class Read>
void ForOneOrEach(const JsonField& field, Read&& read) {
    // A lone value and a list of one are read alike; an empty list reads nothing and is no error.
    if (!field.isArray()) {
        read(field);
        return;
    }
    for (std::size_t i = 0; i < field.size(); ++i) read(field.At(i));
}

// A name or a list of names (or {"call", "arg"} objects for clicks).
void ReadClicks(const JsonField& field, const ScreenActions& actions, std::vector<ActionCall>& out) {
    if (!field.exists()) return;
    auto one = [&](const JsonField& entry) {
        ActionCall call;
        if (entry.isObject()) {
            entry.ExpectOnly({"call", "arg"});
            call.call = entry.RequiredString("call");
            // The presence of "arg" picks the table, not its value: {"call": "X", "arg": 0} is
            // looked up in IntCalls, while {"call": "X"} and a plain "X" are looked up in Calls.
            call.hasArg = entry["arg"].exists();
            call.arg = entry.Int("arg", 0);
        } else {
            call.call = entry.AsString();
        }
        const bool known = call.hasArg ? actions.IntCalls.count(call.call) > 0 : actions.Calls.count(call.call) > 0;
        if (!known) {
            entry.Fail("no operation \"" + call.call + "\"" +
                       (call.hasArg ? " taking a whole number" : " without arguments"));
            return;
        }
        out.push_back(call);
    };
    ForOneOrEach(field, one);
}

// The table's type is a parameter because toggles pass BoolCalls and sliders FloatCalls. Only the
// name is stored, not the operation behind it.
template <class Table>
void ReadValueCalls(const JsonField& field, const Table& table, const char* what, std::vector<std::string>& out) {
    if (!field.exists()) return;
    auto one = [&](const JsonField& entry) {
        const std::string name = entry.AsString();
        if (!table.count(name)) {
            entry.Fail("no operation \"" + name + "\" taking " + what);
            return;
        }
        out.push_back(name);
    };
    ForOneOrEach(field, one);
}

// Fills e from one JSON object, then its children. e arrives with the struct's defaults, and many
// reads pass the current value as the fallback, so a missing key leaves it alone. The type has to
// be settled first, because the checks on greyed, clicks, value changes and bindings depend on it.
void ReadElement(const JsonField& f, const ScreenActions& actions, bool isRoot, ElementLayout& e) {
    if (isRoot) {
        // The root is the screen object itself, so this list must also admit the keys that
        // ReadScreenLayout reads. A new screen setting has to be added here as well.
        f.ExpectOnly({"screen", "order", "color", "active", "elements", "scaleTime", "rotationTime", "scaleCurve",
                      "time", "height", "fadePosition", "fadeOutDelay", "anchorMin", "anchorMax", "pivot", "position",
                      "size"});
        // Until its own keys say otherwise, the root covers its whole parent: anchors at opposite
        // corners and a size delta of zero. Its alpha of 0 leaves a screen without "color" with a
        // transparent backdrop.
        e.type = ElementType::Image;
        e.anchorMin = {0.0f, 0.0f};
        e.anchorMax = {1.0f, 1.0f};
        e.size = {0.0f, 0.0f};
        e.color = {0.0f, 0.0f, 0.0f, 0.0f};
    } else {
        f.ExpectOnly({"about",     "type",           "name",         "bind",   "active",     "anchorMin",
                      "anchorMax", "pivot",          "position",     "size",   "rotation",   "color",
                      "text",      "fontSize",       "bold",         "align",  "textColor",  "shadow",
                      "onClick",   "onValueChanged", "interactable", "isOn",   "onText",     "offText",
                      "onColor",   "offColor",       "min",          "max",    "value",      "fillColor",
                      "handle",    "placeholder",    "integerOnly",  "radius", "heightCoef", "speedCoef",
                      "greyed",    "children"});
        // Reported here because ReadName accepts an absent key silently. Reading goes on as a
        // Rect, so other mistakes in the element still come out in the same pass.
        if (!f["type"].exists()) f.Fail("expected a \"type\"");
        e.type = ReadName(f["type"], TypeNames(), ElementType::Rect, "an element type");
        e.name = f.String("name", "");
        e.rotation = f["rotation"].exists() ? f["rotation"].AsVector3() : e.rotation;
    }
    e.anchorMin = ReadVector2(f["anchorMin"], e.anchorMin);
    e.anchorMax = ReadVector2(f["anchorMax"], e.anchorMax);
    e.pivot = ReadVector2(f["pivot"], e.pivot);
    e.position = ReadVector2(f["position"], e.position);
    e.size = ReadVector2(f["size"], e.size);
    e.active = f.Bool("active", e.active);
    e.color = ReadColor(f["color"], e.color);
    e.text = f.String("text", "");
    e.fontSize = f.Int("fontSize", e.fontSize);
    if (e.fontSize <= 0 || e.fontSize > 400) f["fontSize"].Fail("expected a font size from 1 to 400");
    e.bold = f.Bool("bold", false);
    e.align = ReadName(f["align"], AnchorNames(), e.align, "an alignment");
    e.textColor = ReadColor(f["textColor"], e.textColor);
    e.shadow = f.Bool("shadow", false);
    e.greyed = f.Bool("greyed", false);
    // Only true is refused on other types; "greyed": false passes anywhere.
    if (e.greyed && e.type != ElementType::Image) f["greyed"].Fail("expected only on an image");
    e.interactable = f.Bool("interactable", true);
    e.isOn = f.Bool("isOn", true);
    e.onText = f.String("onText", e.onText);
    e.offText = f.String("offText", e.offText);
    e.onColor = ReadColor(f["onColor"], e.onColor);
    e.offColor = ReadColor(f["offColor"], e.offColor);
    e.minValue = f.Number("min", 0.0f);
    e.maxValue = f.Number("max", 1.0f);
    // Equal ends fail too. The maximum defaults to 1, so a file that sets only "min": 2 is
    // refused.
    if (!(e.maxValue > e.minValue)) f["max"].Fail("expected a maximum above the minimum");
    // Without "value" the slider starts at its minimum: "min": 0.5 alone gives 0.5, not the
    // struct's 0.
    e.value = f.Number("value", e.minValue);
    e.fillColor = ReadColor(f["fillColor"], e.fillColor);
    e.handle = f.Bool("handle", true);
    e.placeholder = f.String("placeholder", "");
    e.integerOnly = f.Bool("integerOnly", false);
    e.radius = f.Number("radius", e.radius);
    e.heightCoef = f.Number("heightCoef", e.heightCoef);
    e.speedCoef = f.Number("speedCoef", e.speedCoef);

    const bool clickable = e.type == ElementType::Button || e.type == ElementType::Upgrade;
    if (f["onClick"].exists() && !clickable) f["onClick"].Fail("only buttons and upgrades take clicks");
    ReadClicks(f["onClick"], actions, e.onClick);
    if (e.type == ElementType::Toggle) {
        ReadValueCalls(f["onValueChanged"], actions.BoolCalls, "on/off", e.onValueChanged);
    } else if (e.type == ElementType::Slider) {
        ReadValueCalls(f["onValueChanged"], actions.FloatCalls, "a number", e.onValueChanged);
    } else if (f["onValueChanged"].exists()) {
        f["onValueChanged"].Fail("only toggles and sliders have values to pass on");
    }

    if (!isRoot && f["bind"].exists()) {
        e.bind = f["bind"].AsString();
        switch (CheckBind(e.bind, e.type)) {
            case BindCheck::Ok:
                break;
            case BindCheck::Unknown:
                f["bind"].Fail("no reference named \"" + e.bind + "\"");
                break;
            case BindCheck::WrongType:
                f["bind"].Fail("\"" + e.bind + "\" takes " + BindExpectation(e.bind));
                break;
        }
    }

    // The list is sized once, so the reference to e.children[i] stays valid while the recursive
    // call fills it. An entry that is not an object leaves a default element in its slot, and the
    // ones after it are still read.
    const JsonField children = f.OptionalArray(isRoot ? "elements" : "children");
    e.children.resize(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const JsonField child = children.At(i);
        if (!child.isObject()) {
            child.Fail("expected an element object");
            continue;
        }
        ReadElement(child, actions, false, e.children[i]);
    }
}

float Positive(const JsonField& root, const char* key, float fallback) {
    const float v = root.Number(key, fallback);
    // Written as a negation so that a NaN fails along with zero and negative numbers; Fraction
    // does the same.
    if (!(v > 0.0f)) root[key].Fail("expected a positive number of seconds or units");
    return v;
}

float Fraction(const JsonField& root, const char* key, float fallback) {
    const float v = root.Number(key, fallback);
    if (!(v >= 0.0f && v <= 1.0f)) root[key].Fail("expected a fraction from 0 to 1");
    return v;
}

}  // namespace

// Appends to errors without clearing it, so one list can serve several files. When this returns
// false, out may be partly filled.
bool ReadScreenLayout(const std::string& text, const std::string& file, const ScreenActions& actions, ScreenLayout& out,
                      std::vector<std::string>& errors) {
    Engine::AssetErrors report(file);
    out.file = file;
    Engine::ReadAssetDocument(text, report, [&](const JsonField& r) {
        if (!r.isObject()) {
            r.Fail("expected a screen object");
            return;
        }
        out.screen = r.RequiredString("screen");
        if (!out.screen.empty() &&
            std::find(std::begin(kScreens), std::end(kScreens), out.screen) == std::end(kScreens)) {
            r["screen"].Fail("expected one of Title, GamePlay, GameOver, Win, Settings, Dev, MoneyPopup");
        }
        out.order = r.Int("order", 0);
        out.scaleTime = Positive(r, "scaleTime", out.scaleTime);
        out.rotationTime = Positive(r, "rotationTime", out.rotationTime);
        if (r["scaleCurve"].exists()) {
            std::optional<Engine::AnimationCurve> curve = Engine::AnimationCurve::FromJson(r["scaleCurve"]);
            // A single key has no stretch of time to ease over, so it is refused with the same
            // message as a curve that FromJson could not read.
            if (curve && curve->length() >= 2) {
                out.scaleCurve = *curve;
            } else {
                r["scaleCurve"].Fail("expected a curve {\"keys\": [{\"time\", \"value\"}, ...]} of two keys or more");
            }
        }
        out.time = Positive(r, "time", out.time);
        out.height = r.Number("height", out.height);
        out.fadePosition = Fraction(r, "fadePosition", out.fadePosition);
        out.fadeOutDelay = Fraction(r, "fadeOutDelay", out.fadeOutDelay);
        ReadElement(r, actions, true, out.root);
        // The root's key list has no "name", so it takes the screen's.
        out.root.name = out.screen;
    });
    for (const std::string& line : report.lines()) errors.push_back(line);
    return report.ok();
}

// A file that cannot be read or has mistakes is reported and left out, and the others are still
// read. The result can therefore lack a screen or hold one twice, and the caller has to look at
// errors as well as the list.
std::vector<ScreenLayout> ReadScreenFolder(const std::string& dir, const ScreenActions& actions,
                                           std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    std::vector<ScreenLayout> screens;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // When the folder cannot be opened, the iterator starts at its end and the loop above runs
    // zero times, so the failure is picked up here.
    if (ec) {
        errors.push_back(dir + ": expected a readable screens folder (" + ec.message() + ")");
        return {};
    }
    // The directory is listed in no fixed order. Sorting keeps the messages, and which file counts
    // as the first to describe a screen, the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        Engine::AssetSource source = Engine::AssetSource::File(path.string());
        std::optional<std::string> text = source.ReadText();
        if (!text) {
            errors.push_back(path.string() + ": cannot be read");
            continue;
        }
        ScreenLayout layout;
        if (ReadScreenLayout(*text, path.string(), actions, layout, errors)) screens.push_back(std::move(layout));
    }
    for (const char* name : kScreens) {
        int count = 0;
        std::string first;
        for (const ScreenLayout& s : screens) {
            if (s.screen != name) continue;
            if (++count == 1)
                first = s.file;
            else
                errors.push_back(s.file + ": screen: \"" + name + "\" is already described by " + first);
        }
        // Asked only while errors is empty, because a file left out for its own mistakes would
        // also look like a missing screen. The line added here fills the list, so of several
        // missing screens only the first in kScreens order is named.
        if (count == 0 && errors.empty()) errors.push_back(dir + ": no file describes the screen \"" + name + "\"");
    }
    // The stable sort keeps files with equal order in file name order: a.json and b.json, both at
    // 0, stay that way round.
    std::stable_sort(screens.begin(), screens.end(),
                     [](const ScreenLayout& a, const ScreenLayout& b) { return a.order < b.order; });
    return screens;
}

}  // namespace Rooftop::Ui
