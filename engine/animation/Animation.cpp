/*
 * Plays named clip states and writes their mixed pose to the bones under this object. Play and
 * Stop only switch states; AdvanceFrame does the work, moving the clock of each enabled state,
 * collecting the events it passed, applying the pose, ending finished one-shot clips and
 * dispatching the events, in that order. Bone mappings are kept per clip, so replacing or removing
 * a state also forgets its clip's mapping.
 */
#include "engine/animation/Animation.h"

#include "engine/core/ClockDue.h"
#include "engine/core/Debug.h"

namespace Engine {

WrapMode AnimationState::effectiveWrapMode() const {
    // A mode set on the state wins; Default defers to the clip's own loop flag.
    if (_wrapMode != WrapMode::Default) return _wrapMode;
    return _clip->isLooping() ? WrapMode::Loop : WrapMode::Once;
}

Animation::Animation(const Animation& other)
    : AnimationPlayer(other), playAutomatically(other.playAutomatically), wrapMode(other.wrapMode), _clip(other._clip) {
    // Clips are shared, but each state is a new object, so pointers to the source's states do not
    // reach the copy. Time, weight and enabled are not carried over.
    for (const auto& s : other._states) {
        auto copy = std::make_unique<AnimationState>(s->name(), s->clip());
        copy->SetWrapMode(s->wrapMode());
        copy->SetSpeed(s->speed());
        _states.push_back(std::move(copy));
    }
}

void Animation::SetClip(std::shared_ptr<const AnimationClip> clip) {
    _clip = std::move(clip);
    if (!_clip) return;
    for (const auto& s : _states) {
        // Compared by object, not by name: a clip already listed under another name is not added
        // twice, while a different clip of the same name replaces that state through AddClip.
        if (s->clip() == _clip) return;
    }
    AddClip(_clip);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) {
        Debug::LogWarning(PlayerLabel(this) + ": AddClip without a clip");
        return;
    }
    // Has to come before the next line, which moves the clip away.
    if (name.empty()) name = clip->name();
    AnimationState state(name, std::move(clip));
    state.SetWrapMode(wrapMode);
    if (AnimationState* existing = Find(name)) {
        // Done while the old state still holds its clip, since the assignment below lets go of it.
        // ApplyPose maps a clip again when it needs it, so forgetting one that another state
        // shares is harmless.
        _bones.Forget(*existing->clip());
        *existing = std::move(state);  // the state object stays where callers point
        return;
    }
    _states.push_back(std::make_unique<AnimationState>(std::move(state)));
}

void Animation::RemoveClip(const std::string& name) {
    for (auto it = _states.begin(); it != _states.end(); ++it) {
        if ((*it)->name() != name) continue;
        _bones.Forget(*(*it)->clip());
        _states.erase(it);
        return;
    }
}

AnimationState* Animation::Find(const std::string& name) {
    for (const auto& s : _states) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

AnimationState* Animation::operator[](const std::string& name) {
    return Find(name);
}

AnimationState* Animation::GetState(int index) {
    return index >= 0 && index < GetClipCount() ? _states[index].get() : nullptr;
}

bool Animation::Play() {
    for (const auto& s : _states) {
        // Looks for the clip object, so a default clip whose state was removed ends in the warning
        // and false.
        if (_clip && s->clip() == _clip) return Play(s->name());
    }
    Debug::LogWarning(PlayerLabel(this) + ": Play without a default clip");
    return false;
}

bool Animation::Play(const std::string& name) {
    AnimationState* state = Find(name);
    if (!state) {
        Debug::LogWarning(PlayerLabel(this) + ": no clip state \"" + name + "\"");
        return false;
    }
    // The chosen state is left out, which keeps its time when it is already playing.
    for (const auto& s : _states) {
        if (s.get() != state) {
            s->SetEnabled(false);
            s->SetTime(0.0f);
        }
    }
    state->SetEnabled(true);
    state->SetWeight(1.0f);
    return true;
}

void Animation::Stop() {
    for (const auto& s : _states) {
        s->SetEnabled(false);
        s->SetTime(0.0f);
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = Find(name)) {
        s->SetEnabled(false);
        s->SetTime(0.0f);
    }
}

void Animation::Rewind() {
    for (const auto& s : _states) s->SetTime(0.0f);
}

bool Animation::IsPlaying(const std::string& name) const {
    for (const auto& s : _states) {
        if (s->name() == name) return s->enabled();
    }
    return false;
}

bool Animation::isPlaying() const {
    for (const auto& s : _states) {
        if (s->enabled()) return true;
    }
    return false;
}

void Animation::OnEnable() {
    AnimationPlayer::OnEnable();
    // Goes through Play, so each enable also stops and rewinds the other states.
    if (playAutomatically && _clip) Play();
}

void Animation::ApplyPose() {
    _bones.SetRoot(transform(), this);
    // All enabled clips are mapped before Resolve and Begin, so that the bone count covers every
    // clip added to the mix below.
    for (const auto& s : _states) {
        if (s->enabled()) _bones.Map(*s->clip());
    }
    _bones.Resolve();
    _pose.Begin(_bones.size());
    for (const auto& s : _states) {
        if (!s->enabled()) continue;
        // Just Loop wraps; the other modes hold at the ends. In a 2 s clip, time 2.5 samples 0.5
        // when looping and 2 otherwise.
        bool loop = s->effectiveWrapMode() == WrapMode::Loop;
        _pose.Add(*s->clip(), _bones.Map(*s->clip()), s->clip()->ClipTime(s->time(), loop), s->weight());
    }
    _pose.Finish(_bones);
    _pose.Apply(_bones);
}

void Animation::Sample() {
    ApplyPose();
}

void Animation::AdvanceFrame(double seconds) {
    bool any = false;
    for (const auto& s : _states) {
        if (!s->enabled()) continue;
        any = true;
        const double from = s->time();
        s->SetTime(from + seconds * s->speed());
        WrapMode mode = s->effectiveWrapMode();
        // The start is included when playback leaves from 0, otherwise an event at time 0 would be
        // missed on the first frame.
        s->clip()->EventsCrossed(from, s->time(), mode == WrapMode::Loop, from <= 0.0, _pendingEvents);
    }
    // With nothing enabled the bones are left alone, so a pose set by other means stays.
    if (!any) return;
    ApplyPose();
    // A clip played once shows its last pose, then stops and rewinds.
    for (const auto& s : _states) {
        if (s->enabled() && s->effectiveWrapMode() == WrapMode::Once && ClockReached(s->time(), s->length())) {
            s->SetEnabled(false);
            s->SetTime(0.0f);
        }
    }
    // Comes after the loops over the states. A finished one-shot is already disabled and rewound
    // here, so a listener that plays it again starts it from 0.
    DispatchEvents();
}

}  // namespace Engine
