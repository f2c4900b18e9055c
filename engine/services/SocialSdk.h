#pragma once
// The social-network SDK as a game sees it at start, with a local backend: Initialize schedules
// the initialisation, which completes on the next Update (never inside Initialize); callbacks run
// only from Update, on the caller's thread. Test controls make the init fail or hide the game.

#include <functional>
#include <string>

namespace Engine {

class SocialSdk {
public:
    using InitCompleteCallback = std::function<void()>;
    // isGameShown is false while the SDK's own interface covers the game.
    using VisibilityCallback = std::function<void(bool isGameShown)>;

    bool IsInitialized() const { return _initialized; }

    // Starts initialisation; onInitComplete runs on the next Update whether or not it succeeded
    // (check IsInitialized there). Called again while pending or after success: a warning, the
    // new callbacks replace the old ones and onInitComplete runs on the next Update.
    void Initialize(InitCompleteCallback onInitComplete, VisibilityCallback onVisibilityChanged);

    // Reports an app launch/resume to the network; logged as an error (and not counted) before
    // the SDK is initialised.
    void ActivateApp();

    // Delivers pending completions and visibility changes.
    void Update();

    // Test controls and readbacks.
    void SetInitShouldFail(bool fail) { _initShouldFail = fail; }
    // The game becomes hidden (false) or shown again (true); the callback runs on the next Update.
    void SetGameShown(bool isGameShown);
    int ActivationCount() const { return _activations; }
    int InitAttempts() const { return _initAttempts; }

private:
    InitCompleteCallback _onInitComplete;
    VisibilityCallback _onVisibilityChanged;
    bool _initialized = false;
    bool _initPending = false;
    bool _initShouldFail = false;
    bool _visibilityPending = false;
    bool _gameShown = true;
    int _activations = 0;
    int _initAttempts = 0;
};

}  // namespace Engine
