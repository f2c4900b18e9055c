#pragma once
// The gun on the player's mount: while the trigger is held it fires at its record's rate on the
// physics clock, raising "FireBullet" with the muzzle position for each shot, empties its clip
// and reloads. The last bullet of a clip starts the reload in the same physics step; a trigger
// pull during a reload (clip empty) restarts the reload from the full reload time.
// Launch mode (the gun leaves the mount and later bursts like a thrown charge) is available to
// callers; the shot flow never starts it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Engine {
class Animator;
class MeshRenderer;
class ParticleSystem;
}  // namespace Engine

namespace Rooftop::Combat {

class GunManager;
struct GunConfig;

class GunController : public Engine::Behaviour {
public:
    static inline const std::string Fire_Bullet_Event = "FireBullet";          // payload: Vector3 muzzle
    static inline const std::string Start_Reloading_Event = "StartReloading";  // no payload
    static inline const std::string Gun_Launched_Event = "GunLaunched";        // payload: GunController*
    static inline const std::string Fire_Anim = "fire";
    static inline const std::string Reload_Anim = "reload";
    // Units per second the gun slides back onto the mount after StartAnim.
    static constexpr float SlideSpeed = 2.0f;

    Engine::Ref<Engine::Transform> GunFirePoint;  // the muzzle

    GunController() = default;
    // Authored fields only.
    GunController(const GunController& other) : Engine::Behaviour(other), GunFirePoint(other.GunFirePoint) {}

    // Once: finds the muzzle flash, renderers and animator; `manager` is the mount's manager.
    void Init(GunManager* manager);
    void ShowGun();
    void HideGun();
    // Displaced by (0.5, -0.5, 0); the physics steps slide it back onto the mount.
    void StartAnim();
    void StartFire() { _isFiring = true; }
    // Releases the trigger; with `reload` and an empty clip, starts a reload.
    void StopFire(bool reload);
    void StartReloading();
    // Full clip, idle, hidden.
    void ResetGun();
    // Leaves the mount (launch mode).
    void Launch();
    void SetPath(std::vector<Engine::Vector3> path);
    // The gun's own burst at the end of a launch (once per launch): "Explosion" with the record's
    // radius, damage and force, a hit effect, and the gun goes back to its pool.
    void Burst();

    bool IsFiring() const { return _isFiring; }
    bool IsAnimated() const { return _isAnimated; }  // sliding into the mount
    bool IsReloading() const { return _isReloading; }
    bool IsLaunched() const { return _isLaunched; }
    int CurrentClipSize() const { return _currentClipSize; }
    // Physics-clock seconds of the next allowed shot.
    double FiringTime() const { return _firingTime; }
    float ReloadTimer() const { return _reloadTimer; }

    void RemapReferences(const Engine::CloneMap& map) override { map.Remap(GunFirePoint); }

protected:
    void FixedUpdate() override;

private:
    const GunConfig* Config() const;
    void FireShot(double clock);
    void SetAnim(const std::string& parameter, bool value);

    GunManager* _manager = nullptr;
    bool _isFiring = false;
    bool _isReloading = false;
    Engine::Animator* _animationController = nullptr;
    int _currentClipSize = 0;
    float _reloadTimer = 0.0f;
    double _firingTime = 0.0;
    Engine::ParticleSystem* _fx = nullptr;
    std::vector<Engine::MeshRenderer*> _renderers;
    bool _isAnimated = false;
    bool _isLaunched = false;
    std::vector<Engine::Vector3> _path;
    int _currentPathIndex = 0;
    bool _isExploded = false;
    bool _isInitialized = false;
};

}  // namespace Rooftop::Combat
