#pragma once
// Keeps an interface rectangle inside the screen's safe area, following it every frame, on the
// chosen platforms (this build counts as Android: the game ships there). Without
// `fitHorizontaly` or `fitVerticaly` the rectangle spans the whole screen on that axis.

#include "engine/core/Behaviour.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Brimlow::GameGraphics {

class SafeAreaFitter : public Engine::Behaviour {
public:
    enum class TargetPlatforms { All = 0, Android = 1, IOS = 2 };

    SafeAreaFitter() = default;
    SafeAreaFitter(const SafeAreaFitter& other)
        : Engine::Behaviour(other),
          platforms(other.platforms),
          fitHorizontaly(other.fitHorizontaly),
          fitVerticaly(other.fitVerticaly) {}

    // Authored.
    TargetPlatforms platforms = TargetPlatforms::All;
    bool fitHorizontaly = true;
    bool fitVerticaly = true;

    Engine::Rect lastSafeArea() const { return _lastSafeArea; }

protected:
    void Update() override;

private:
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Rect _lastSafeArea;
    bool _fitted = false;
};

}  // namespace Brimlow::GameGraphics
