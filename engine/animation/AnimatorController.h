#pragma once
// The animator state machine asset: named parameters (int, float, bool, trigger), layers of
// states (a clip or a bare length, speed, loop) and transitions between them (from a state or
// from any state) taken when all their conditions hold and, if they have one, once the exit time
// is reached. Shared and immutable: animators hold it as shared_ptr<const AnimatorController>.
// Indices inside it (parameters, states) are positions in its vectors.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClipLibrary.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/content/AssetJson.h"

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = 0;       // index into the controller's parameters
    float threshold = 0.0f;  // compared with numeric parameters
};

struct AnimatorTransition {
    int destination = 0;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;             // normalised time of the source state
    float duration = 0.0f;             // cross-fade, seconds; 0 snaps
    float offset = 0.0f;               // normalised time the destination starts at
    bool canTransitionToSelf = false;  // any-state transitions only: may restart the current state
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;
    std::string tag;
    int tagHash = 0;
    std::shared_ptr<const AnimationClip> clip;  // none: a timed state that moves no bone
    float length = 1.0f;                        // seconds at speed 1 (the clip's length)
    float speed = 1.0f;
    int speedParameter = -1;  // a float parameter multiplying the speed, or -1
    bool loop = false;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f;  // the base layer always weighs 1
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // tried before the current state's own

    int FindState(int nameOrPathHash) const;  // -1 when absent
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int FindParameter(int nameHash) const;  // -1 when absent

    // Loading: a content resource ("animation/zombie_controller"), a file, or text in hand.
    // Clip names are looked up in the document's "clips" (a sibling clip library such as
    // "humanoid", or an array of clips), else in `clips` when given. Null when invalid.
    static std::shared_ptr<const AnimatorController> Load(const AssetSource& source);
    static std::shared_ptr<const AnimatorController> Parse(const std::string& text, const std::string& label,
                                                           std::shared_ptr<const AnimationClipLibrary> clips = nullptr);
    static std::shared_ptr<AnimatorController> FromJson(const JsonField& root, const AssetSource& source,
                                                        const AnimationClipLibrary* clips = nullptr);
};

}  // namespace Engine
