/*
 * Lays tweens and callbacks out on one time axis and plays them for a position the base class
 * computes. Composing calls add items and stretch the loop length until the first run, when
 * Startup sorts the items and further changes are refused. ApplyAt then does the stepping: it
 * finishes a forward loop being left, rewinds tweens that lie ahead of the position and runs
 * forward through those reached. A callback may kill the sequence midway, so activity is checked
 * again between steps.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace Engine::Tweening {

bool SequenceCore::Composable(const char* operation) const {
    if (!isActive() || isStarted()) {
        Debug::LogError(std::string("Sequence::") + operation +
                        ": a sequence cannot change once it has started or been killed");
        return false;
    }
    return true;
}

bool SequenceCore::Place(const char* operation, double time, const std::shared_ptr<TweenCore>& tween) {
    if (!Composable(operation)) return false;
    if (!tween || tween.get() == this || !tween->isActive() || tween->isStarted() || tween->isNested()) {
        Debug::LogError(std::string("Sequence::") + operation +
                        ": the tween is missing, killed, already running or inside another sequence");
        return false;
    }
    // An endless tween has an infinite FullDuration, which would make the loop length infinite and
    // leave Append no finite time to place at.
    if (tween->settings.loops < 0) {
        Debug::LogWarning("Sequence: an endless tween inside a sequence plays one loop");
        tween->settings.loops = 1;
    }
    time = std::max(0.0, time);
    tween->MarkNested();
    _items.push_back(Item{time, tween, nullptr, false});
    // Appending tweens of 1 s and 2 s gives starts 0 and 1 and a length of 3; a Join then starts
    // at 1 too. Callbacks leave this value alone.
    _lastStart = time;
    _duration = std::max(_duration, time + tween->FullDuration());
    return true;
}

bool SequenceCore::PlaceCallback(const char* operation, double time, std::function<void()> callback) {
    if (!Composable(operation)) return false;
    time = std::max(0.0, time);
    _items.push_back(Item{time, nullptr, std::move(callback), false});
    _duration = std::max(_duration, time);
    return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    return Place("Append", _duration, tween);
}
bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    return Place("Join", _lastStart, tween);
}
bool SequenceCore::Insert(double time, const std::shared_ptr<TweenCore>& tween) {
    return Place("Insert", time, tween);
}
bool SequenceCore::AppendCallback(std::function<void()> callback) {
    return PlaceCallback("AppendCallback", _duration, std::move(callback));
}
bool SequenceCore::InsertCallback(double time, std::function<void()> callback) {
    return PlaceCallback("InsertCallback", time, std::move(callback));
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!Composable("AppendInterval")) return false;
    _duration += std::max(0.0, seconds);
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!Composable("PrependInterval")) return false;
    seconds = std::max(0.0, seconds);
    for (Item& item : _items) item.start += seconds;
    _duration += seconds;
    _lastStart += seconds;
    return true;
}

void SequenceCore::Startup() {
    // RunForward stops at the first item past the position, so order matters; the stable sort
    // keeps items with equal starts in the order they were composed.
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

void SequenceCore::ApplyAt(double position, int loopIndex, int increments, bool backward, bool rewound) {
    if (rewound || loopIndex != _lastLoop) {
        // Leaving a forward loop: what it had not reached yet finishes first.
        if (!rewound && loopIndex > _lastLoop && !_lastBackward) RunForward(_duration, _lastIncrements, true);
        for (Item& item : _items) item.fired = false;
    }
    _lastLoop = loopIndex;
    _lastIncrements = increments;
    _lastBackward = backward;
    if (!isActive()) return;
    // With an ease giving 0.25 at the midpoint, a 4 s sequence stands at 1 s after 2 s.
    if (_duration > 0.0) position = EasedFraction(position) * _duration;  // the sequence's own ease
    // Tweens not reached yet go back to their start values, the latest first, so that where two
    // animate the same value the earliest one's start value is what remains.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        // Only started tweens are rewound; Goto could start the others here and capture their
        // values too early.
        if (it->tween && position < it->start && it->tween->isStarted()) it->tween->Goto(0.0, increments);
        if (!isActive()) return;
    }
    RunForward(position, increments, !backward);
}

void SequenceCore::RunForward(double position, int increments, bool fireCallbacks) {
    for (Item& item : _items) {
        if (!isActive() || item.start > position) return;
        if (item.tween) {
            item.tween->Goto(position - item.start, increments);
        } else if (fireCallbacks && !item.fired) {
            // Set before the call, so a callback that moves the sequence within the same loop does
            // not fire again.
            item.fired = true;
            Invoke(item.callback);
        }
    }
}

void SequenceCore::OnKilled() {
    for (Item& item : _items) {
        if (item.tween) item.tween->Kill();
    }
}

void SequenceCore::Release() {
    TweenCore::Release();
    for (Item& item : _items) {
        if (item.tween) item.tween->Release();
    }
    // The items stay until here because OnKilled can run inside RunForward's walk over them.
    _items.clear();
}

}  // namespace Engine::Tweening
