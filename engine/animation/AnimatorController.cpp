// Reading of a controller:
//   { "clips": "humanoid",
//     "parameters": [ { "name": "move", "type": "Float", "default": 0 } ],
//     "layers": [ { "name": "Base Layer", "defaultState": "Idle",
//                   "states": [ { "name": "Run", "clip": "Run", "speed": 1 } ],
//                   "transitions": [ { "from": "Idle", "to": "Run", "duration": 0.1,
//                                      "conditions": [ { "parameter": "move", "mode": "Greater", "threshold": 0.5 } ] }
//                                      ] } ] }
// A transition's "from" may be "Any State"; giving "exitTime" makes it wait for that normalised time.

#include "engine/animation/AnimatorController.h"

#include <cmath>

#include "engine/content/AssetCache.h"
#include "engine/content/IntegerConversion.h"

namespace Engine {
namespace {

// Reserved as a source: a transition from this name applies to the whole layer, even if a state is
// called the same.
constexpr const char* kAnyState = "Any State";

// These names serve both for matching the JSON text and for error messages, so a change here
// changes the accepted format.
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

// On an unknown name `out` keeps its value, and the caller reads on with the type the parameter
// started with.
bool ReadParameterType(const JsonField& f, AnimatorParameterType& out) {
    std::string name = f.AsString();
    for (auto type : {AnimatorParameterType::Float, AnimatorParameterType::Int, AnimatorParameterType::Bool,
                      AnimatorParameterType::Trigger}) {
        if (name == TypeName(type)) {
            out = type;
            return true;
        }
    }
    return f.Fail("expected \"Float\", \"Int\", \"Bool\" or \"Trigger\", found \"" + name + "\"");
}

// Errors are reported and reading goes on, so one load can list several. Conditions and states
// refer to parameters by their index in this list, so the order of the pushes matters.
void ReadParameters(const JsonField& list, AnimatorController& c) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonField p = list.At(i);
        p.ExpectOnly({"name", "type", "default"});
        AnimatorParameter param;
        param.name = p.RequiredString("name");
        param.nameHash = AnimatorNameHash(param.name);
        // The isString test keeps a missing or mistyped name from also being reported as an empty
        // one.
        if (p["name"].isString() && param.name.empty()) p["name"].Fail("a parameter needs a name");
        // Checked before the push, so a parameter does not find itself. The comparison is by hash,
        // so two names with equal hashes count as duplicates as well.
        if (c.FindParameter(param.nameHash) >= 0) p["name"].Fail("parameter \"" + param.name + "\" is declared twice");
        ReadParameterType(p["type"], param.type);
        JsonField def = p["default"];
        // Without a default the parameter keeps the initial values of AnimatorParameter.
        if (def.exists()) {
            switch (param.type) {
                case AnimatorParameterType::Float:
                    param.defaultFloat = def.AsNumber();
                    break;
                case AnimatorParameterType::Int:
                    param.defaultInt = def.AsInt();
                    break;
                case AnimatorParameterType::Bool:
                    param.defaultBool = def.AsBool();
                    break;
                case AnimatorParameterType::Trigger:
                    def.Fail("a trigger has no default");
                    break;
            }
        }
        c.parameters.push_back(std::move(param));
    }
}

// The table of allowed pairs: a trigger can only be tested with If, a Float only with Greater or
// Less, and an Int with all four comparisons. ReadCondition also uses it to list the fitting modes
// in its error.
bool ModeFitsType(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Int;
    }
    return false;
}

// Resolves the parameter name to an index into c.parameters, so the parameters must have been read
// before any transition.
void ReadCondition(const JsonField& f, const AnimatorController& c, AnimatorTransition& t) {
    static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
    f.ExpectOnly({"parameter", "mode", "threshold"});
    AnimatorCondition condition;
    std::string paramName = f.RequiredString("parameter");
    condition.parameter = c.FindParameter(AnimatorNameHash(paramName));
    if (condition.parameter < 0 && f["parameter"].isString()) f["parameter"].Fail("no parameter \"" + paramName + "\"");
    std::string mode = f.RequiredString("mode");
    bool known = false;
    for (const auto& [name, value] : kModes) {
        if (mode != name) continue;
        condition.mode = value;
        known = true;
    }
    if (!known && f["mode"].isString()) {
        f["mode"].Fail("expected If, IfNot, Greater, Less, Equals or NotEqual, found \"" + mode + "\"");
    }
    // Both lookups must have succeeded, since an index of -1 would read outside the parameter
    // list.
    if (known && condition.parameter >= 0) {
        AnimatorParameterType type = c.parameters[condition.parameter].type;
        if (!ModeFitsType(condition.mode, type)) {
            // Lists what would have been accepted: for a Bool parameter this gives "If, IfNot",
            // for a Float "Greater, Less".
            std::string fitting;
            for (const auto& [name, value] : kModes) {
                if (ModeFitsType(value, type)) fitting += (fitting.empty() ? "" : ", ") + std::string(name);
            }
            f["mode"].Fail(mode + " does not apply to the " + TypeName(type) + " parameter \"" + paramName +
                           "\" (expected " + fitting + ")");
        }
        // If and IfNot need no threshold, so it is required only for the other four modes.
        bool numeric = condition.mode != AnimatorConditionMode::If && condition.mode != AnimatorConditionMode::IfNot;
        if (numeric) condition.threshold = f.RequiredNumber("threshold");
        // Only equality needs a whole number: an Int may be tested as Greater than 2.5, but Equals
        // 2.5 is an error.
        if (numeric && type == AnimatorParameterType::Int && !ExactInteger<int>(condition.threshold) &&
            (condition.mode == AnimatorConditionMode::Equals || condition.mode == AnimatorConditionMode::NotEqual)) {
            f["threshold"].Fail("an integer parameter is compared with a whole number within the range of an int");
        }
    }
    // Added even after an error, so that ReadTransition does not also complain of a transition
    // without conditions. The parameter index may be -1 here, but the reported error makes
    // FromJson drop the controller.
    t.conditions.push_back(condition);
}

// Reads one state and appends it to the layer. The state holds a shared pointer to its clip, so
// the clip outlives the library it was found in.
void ReadState(const JsonField& s, const std::string& layerName, const AnimationClipLibrary* clips,
               AnimatorController& c, AnimatorLayer& layer) {
    s.ExpectOnly({"name", "clip", "length", "loop", "speed", "speedParameter", "tag"});
    AnimatorState state;
    state.name = s.RequiredString("name");
    if (s["name"].isString() && state.name.empty()) s["name"].Fail("a state needs a name");
    state.nameHash = AnimatorNameHash(state.name);
    // For the state "Run" in "Base Layer" this hashes "Base Layer.Run", which lets callers name a
    // state with its layer.
    state.fullPathHash = AnimatorNameHash(layerName + "." + state.name);
    // FindState compares full paths too, so after "Run" a state named "Base Layer.Run" in that
    // layer also counts as a duplicate.
    if (layer.FindState(state.nameHash) >= 0) s["name"].Fail("state \"" + state.name + "\" is defined twice");
    state.tag = s.String("tag", {});
    state.tagHash = AnimatorNameHash(state.tag);
    std::string clipName = s.String("clip", {});
    if (!clipName.empty()) {
        state.clip = clips ? clips->Find(clipName) : nullptr;
        // Keeps two mistakes apart: having no clip library at all, and having one that lacks this
        // clip.
        if (!clips) {
            s["clip"].Fail("no clips to take \"" + clipName +
                           "\" from (expected the controller's \"clips\" to hold it)");
        } else if (!state.clip) {
            s["clip"].Fail("no clip \"" + clipName + "\"");
        }
        if (s["length"].exists()) s["length"].Fail("a state with a clip takes the clip's length");
    }
    // A state without a clip still takes time, 1 second unless the JSON gives a length.
    state.length = state.clip ? state.clip->length() : s.Number("length", 1.0f);
    // Written as a negated comparison so that NaN fails as well. A clip whose own length is 0 is
    // refused here too.
    if (!(state.length > 0.0f)) s["length"].Fail("a state's length must be above 0 seconds");
    // The state's own "loop" wins over the clip's flag; with neither, the state does not loop.
    state.loop = s.Bool("loop", state.clip ? state.clip->isLooping() : false);
    state.speed = s.Number("speed", 1.0f);
    std::string speedParam = s.String("speedParameter", {});
    if (!speedParam.empty()) {
        state.speedParameter = c.FindParameter(AnimatorNameHash(speedParam));
        // The index is tested first, so the type is never read at -1.
        if (state.speedParameter < 0 || c.parameters[state.speedParameter].type != AnimatorParameterType::Float) {
            s["speedParameter"].Fail("expected the name of a Float parameter, found \"" + speedParam + "\"");
        }
    }
    layer.states.push_back(std::move(state));
}

// The layer's states must all be read already, because "from" and "to" are looked up among them
// and may name any state, earlier or later.
void ReadTransition(const JsonField& f, const AnimatorController& c, AnimatorLayer& layer) {
    f.ExpectOnly({"from", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
    std::string from = f.RequiredString("from");
    std::string to = f.RequiredString("to");
    // A source of -1 means either "Any State" or an unknown name, so the checks below compare
    // `from` as well.
    int source = from == kAnyState ? -1 : layer.FindState(AnimatorNameHash(from));
    AnimatorTransition t;
    t.destination = layer.FindState(AnimatorNameHash(to));
    if (from != kAnyState && source < 0 && f["from"].isString())
        f["from"].Fail("no state \"" + from + "\" (or \"Any State\")");
    if (t.destination < 0 && f["to"].isString()) f["to"].Fail("no state \"" + to + "\"");
    JsonField conditions = f.OptionalArray("conditions");
    for (std::size_t i = 0; i < conditions.size(); ++i) ReadCondition(conditions.At(i), c, t);
    // Kept apart from the value, as exitTime reads 1 both when it is absent and when the JSON says
    // 1.
    t.hasExitTime = f["exitTime"].exists();
    t.exitTime = f.Number("exitTime", 1.0f);
    t.duration = f.Number("duration", 0.0f);
    t.offset = f.Number("offset", 0.0f);
    t.canTransitionToSelf = f.Bool("canTransitionToSelf", false);
    // There is no upper limit: an exit time of 2.5 is accepted.
    if (t.exitTime < 0.0f) f["exitTime"].Fail("an exit time must not be negative");
    if (t.duration < 0.0f) f["duration"].Fail("a duration must not be negative");
    if (t.offset < 0.0f || t.offset > 1.0f) f["offset"].Fail("an offset is a normalised time from 0 to 1");
    // With neither, nothing would say when the transition is to be taken.
    if (!t.hasExitTime && t.conditions.empty()) f.Fail("a transition needs conditions or an exit time");
    // Nothing is stored without a destination, so stored transitions hold a valid state index.
    if (t.destination < 0) return;
    // The name is tested again so that an unknown source is not stored as a transition from any
    // state.
    if (source < 0 && from == kAnyState) {
        layer.anyStateTransitions.push_back(std::move(t));
    } else if (source >= 0) {
        layer.states[source].transitions.push_back(std::move(t));
    }
}

// Appends the layer only at the end, so during reading c.layers.size() is this layer's own index:
// the second layer without a name becomes "Layer 1".
void ReadLayer(const JsonField& f, const AnimationClipLibrary* clips, AnimatorController& c) {
    f.ExpectOnly({"name", "weight", "defaultState", "states", "transitions"});
    AnimatorLayer layer;
    layer.name = f.String("name", c.layers.empty() ? "Base Layer" : "Layer " + std::to_string(c.layers.size()));
    // The first layer has weight 1 whatever the JSON says, as it is the base the others are laid
    // over.
    layer.defaultWeight = c.layers.empty() ? 1.0f : f.Number("weight", 1.0f);
    JsonField states = f.RequiredArray("states");
    if (states.isArray() && states.size() == 0) states.Fail("a layer needs at least one state");
    // States come before the default state and the transitions, which both look them up by name.
    for (std::size_t i = 0; i < states.size(); ++i) ReadState(states.At(i), layer.name, clips, c, layer);
    std::string defaultState = f.String("defaultState", {});
    if (!defaultState.empty()) {
        layer.defaultState = layer.FindState(AnimatorNameHash(defaultState));
        if (layer.defaultState < 0) f["defaultState"].Fail("no state \"" + defaultState + "\"");
    }
    // A failed lookup leaves -1, which is raised to 0 so the index points at the first state.
    layer.defaultState = std::max(layer.defaultState, 0);
    JsonField transitions = f.OptionalArray("transitions");
    for (std::size_t i = 0; i < transitions.size(); ++i) ReadTransition(transitions.At(i), c, layer);
    c.layers.push_back(std::move(layer));
}

}  // namespace

// Takes the hash of a short name or of a full path and returns the first match, or -1. It serves
// both loading, on the states read so far, and the Animator's lookups during play.
int AnimatorLayer::FindState(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    }
    return -1;
}

// Returns an index, not the parameter, because conditions and speed parameters store indices; -1
// if none matches.
int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const AssetSource& source) {
    return LoadAsset<AnimatorController>(source);
}

// The library is needed only during the call, since each state shares ownership of its clip. The
// label stands in for a path in the source.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text, const std::string& label,
                                                                    std::shared_ptr<const AnimationClipLibrary> clips) {
    AssetSource source = AssetSource::Text(label);
    std::shared_ptr<const AnimatorController> controller;
    bool ok = ReadAssetDocument(text, source,
                                [&](const JsonField& root) { controller = FromJson(root, source, clips.get()); });
    return ok ? controller : nullptr;
}

// Picks the clip library first, then reads the parameters, then the layers, as each step looks
// things up in the ones before. Returns null if any step reported an error, so a partly read
// controller never reaches the caller.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const JsonField& root, const AssetSource& source,
                                                                 const AnimationClipLibrary* clips) {
    if (!root.isObject()) {
        root.Fail("expected a controller object with \"layers\"");
        return nullptr;
    }
    // The list may already hold errors from earlier reading, so only the growth counts: from 2 to
    // 3 means this controller failed, while staying at 2 means it loaded.
    const int errorsBefore = root.errors().count();
    root.ExpectOnly({"name", "clips", "parameters", "layers"});
    // Keeps a library loaded or built here alive while the raw `clips` pointer refers to it.
    std::shared_ptr<const AnimationClipLibrary> own;
    JsonField clipsField = root["clips"];
    if (clipsField.isString()) {
        std::string name = clipsField.AsString();
        auto library = source.Sibling(name);
        if (!library) {
            // A name that gives no sibling source and a library that fails to load are reported
            // separately.
            clipsField.Fail("expected the name of a clip library in the controller's folder, found \"" + name + "\"");
        } else if (!(own = AnimationClipLibrary::Load(*library))) {
            clipsField.Fail("expected a clip library that loads; \"" + name + "\" did not");
        }
    } else if (clipsField.isArray()) {
        auto library = std::make_shared<AnimationClipLibrary>();
        library->AddClips(clipsField);
        own = std::move(library);
    } else if (clipsField.exists()) {
        clipsField.Fail("expected the name of a clip library or an array of clips");
    }
    // Clips named or listed in the document replace the library passed in; they are not merged
    // with it.
    if (own) clips = own.get();

    auto controller = std::make_shared<AnimatorController>();
    controller->name = root.String("name", source.path);
    // Has to come before the layers, whose states and conditions turn parameter names into
    // indices.
    ReadParameters(root.OptionalArray("parameters"), *controller);
    JsonField layers = root.RequiredArray("layers");
    if (layers.isArray() && layers.size() == 0) layers.Fail("a controller needs at least one layer");
    for (std::size_t i = 0; i < layers.size(); ++i) ReadLayer(layers.At(i), clips, *controller);
    return root.errors().count() == errorsBefore ? controller : nullptr;
}

}  // namespace Engine
