/*
 * Initialize and SetGameShown only record what is pending, and Update turns that into state
 * changes and callbacks. Initialisation is handled before visibility, so a visibility change
 * pending in the same Update is reported after the init callback.
 */
#include "engine/services/SocialSdk.h"

#include "engine/core/Debug.h"

#include <utility>

namespace Engine {

void SocialSdk::Initialize(InitCompleteCallback onInitComplete, VisibilityCallback onVisibilityChanged) {
    if (_initialized || _initPending) {
        Debug::LogWarning(_initialized ? "SocialSdk: Initialize called again after initialisation"
                                       : "SocialSdk: Initialize called again while initialising");
    }
    _onInitComplete = std::move(onInitComplete);
    _onVisibilityChanged = std::move(onVisibilityChanged);
    _initPending = true;
}

void SocialSdk::ActivateApp() {
    if (!_initialized) {
        Debug::LogError("SocialSdk: ActivateApp called before the SDK was initialised");
        return;
    }
    ++_activations;
}

void SocialSdk::SetGameShown(bool isGameShown) {
    _gameShown = isGameShown;
    _visibilityPending = true;
}

void SocialSdk::Update() {
    if (_initPending) {
        // Cleared before the callback runs, so an Initialize call made inside it sets the flag
        // again and is served by the next Update.
        _initPending = false;
        ++_initAttempts;
        // Once initialised, a repeated request keeps that state even if _initShouldFail has been
        // set since.
        if (!_initialized) {
            _initialized = !_initShouldFail;
        }
        // Copied so that the callback may call Initialize again without destroying itself.
        const InitCompleteCallback onInitComplete = _onInitComplete;
        if (onInitComplete) {
            onInitComplete();
        }
    }
    // A change made before any callback was given waits for one.
    if (_visibilityPending && _onVisibilityChanged) {
        _visibilityPending = false;
        const VisibilityCallback onVisibilityChanged = _onVisibilityChanged;
        // Several changes between two updates give one call, with the latest value.
        onVisibilityChanged(_gameShown);
    }
}

}  // namespace Engine
