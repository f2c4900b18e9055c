#pragma once
// Switches a costly component and costly scene objects on exactly when the engine's current
// quality configuration index is at least `_minQualityIndex`: at the first frame and after every
// quality change while it is enabled (it listens only while enabled).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/rx/Disposable.h"
#include "graphics/IQualityManager.h"

namespace Brimlow::GameGraphics {

class QualityDependent : public Engine::Behaviour {
public:
    QualityDependent() = default;
    QualityDependent(const QualityDependent& other)
        : Engine::Behaviour(other),
          _minQualityIndex(other._minQualityIndex),
          _heavyScript(other._heavyScript),
          _heavyObjects(other._heavyObjects) {}

    // Authored.
    int _minQualityIndex = 2;
    Engine::Ref<Engine::Behaviour> _heavyScript;
    std::vector<Engine::Ref<Engine::GameObject>> _heavyObjects;

    void Setup();
    bool IsHighQuality() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { Setup(); }

private:
    void StopListening();

    IQualityManager* qualityManager = nullptr;
    IQualityManager::ListenerId _listener = 0;
    Engine::Rx::Disposable _waitForManager;
};

}  // namespace Brimlow::GameGraphics
