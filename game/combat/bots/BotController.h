#pragma once
// The behaviour of one bot. A zombie runs (or climbs a wall) to the nearest survivor and beats
// it; a survivor cowers and its death loses the level. Every bot hears every bullet hit and
// every explosion and decides by distance whether it is concerned; armour takes damage first;
// a killed bot goes limp (a fire zombie rises spinning for half a second and is blasted apart),
// may lose its head, pays its coin reward once and, after its despawn delay, reports its death
// so that BotManager recycles it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/combat/bots/BotConfig.h"
#include "game/combat/bots/HarmSource.h"
#include "game/combat/bots/PhysicsBodyParams.h"

namespace Engine {
class Animator;
class Collider;
struct Collision;
class Material;
class NavMeshAgent;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Rooftop::Ui {
class HealthBarUI;
}

namespace Rooftop::Combat {

class ArmorManager;
class BotSkin;
class BulletControler;
class HitBlink;
class RagdollController;
struct ExplosionParams;

class BotController : public Engine::Behaviour {
public:
    // Payload of every bot event: BotController* (the bot), except the payload-less "BotTakeDamage"
    // raised for a bullet's damage.
    static inline const std::string Bot_Attack_Event = "BotAttack";
    static inline const std::string Bot_Death_Event = "BotDeath";
    static inline const std::string Bot_Start_Dying_Event = "BotStartDying";
    static inline const std::string Bot_Start_Moving_Event = "BotStartMoving";
    static inline const std::string Bot_Take_Bullet_Damage_Event = "BotTakeDamage";
    static inline const std::string Bot_Take_Damage_Event = "BotTakeDamage";

    // Animator parameter names.
    static inline const std::string Idle = "idle";
    static inline const std::string Move = "move";
    static inline const std::string Attack = "attack";
    static inline const std::string Fear = "fear";
    static inline const std::string Win = "win";
    static inline const std::string Climb = "climbing";
    static inline const std::string Climb_Up = "climb_up";
    static inline const std::string Floating = "floating";
    // The state whose end the climb watches (layer 0).
    static inline const std::string Climb_Up_State = "Climb_Up";

    static constexpr float AttackReach = 4.5f;          // a blow hurts survivors closer than this
    static constexpr float StrayDistance = 500.0f;      // units from the start that count as lost
    static constexpr float HeadHitDistance = 0.35f;     // from the head's bounds: the head bursts
    static constexpr float LaunchSeconds = 0.5f;        // a fire zombie's rise
    static constexpr float LaunchRise = 0.45f;          // units above the bot aimed at each step
    static constexpr float LaunchSpinDegrees = 720.0f;  // per second
    static constexpr float LaunchBlastRadius = 2.5f;
    static constexpr float LaunchBlastForce = 2500.0f;
    static constexpr float RestClimbSpeedMultiplier = 0.01f;

    // Authored.
    Engine::Ref<Ui::HealthBarUI> HealthBar;
    Engine::Ref<Ui::HealthBarUI> ArmorBar;                 // required when the bot wears equipment
    std::vector<Engine::Ref<Engine::Transform>> Emotions;  // 0: fear; others "Sad"/"Happy" under one parent
    std::vector<std::shared_ptr<Engine::Material>> Skins;  // clothes materials drawn from
    std::shared_ptr<Combat::BotConfig> BotConfig;
    float EmotionTime = 1.0f;  // seconds an icon stays up
    Engine::Ref<Engine::Collider> HeadCollider;
    Engine::Ref<Engine::Transform> ExplosionHead;       // hidden; its children are loose head pieces
    std::vector<Engine::Ref<BotSkin>> BodySkins;        // the alternative bodies (_skins)
    std::vector<Engine::Ref<BotSkin>> BodySkinsNoHead;  // their headless counterparts, same order

    BotController() = default;
    BotController(const BotController& other);

    // Called by the spawner.
    void SetConfig(std::shared_ptr<Combat::BotConfig> config);
    void ApplySkin();
    void StartMoving(Engine::Vector3 destination);
    void SetClimbing() { _isClimbing = true; }
    void StartFear(bool emote);
    void StartWin();
    void StopAttacking() { _igoreAttacking = true; }
    void ResetBot();
    // The first blow falls at the next physics step (called by the survivor it touched).
    void StartAttack();
    // Takes hit points (never below 0); true when killed. Blinks, updates the bar, raises
    // "BotTakeDamage" while alive.
    bool TakeDamage(int damage);

    Engine::NavMeshAgent* Agent() const { return _agent; }
    RagdollController* Ragdoll() const { return _rdController; }
    ArmorManager* Armor() const { return _armorManager; }
    bool IsWinEmote = false;

    BotType Type() const;
    int CurrentHp() const { return _currentHp; }
    bool IsDying() const { return _isDying; }
    bool IsRunning() const { return _isRunning; }
    bool IsAttacking() const { return _isAttacking; }
    bool IsClimbing() const { return _isClimbing; }
    bool IsLaunching() const { return _baikonur; }
    bool IgnoresAttacking() const { return _igoreAttacking; }
    bool HeadHit() const { return _headHit; }
    // Of the last damage that reached the bot's hit points since its reset; a dead survivor's
    // tells how the attempt was lost.
    HarmSource LastHarm() const { return _lastHarm; }
    int CurrentSkinIndex() const { return _currentSkinIndex; }
    Engine::Vector3 Destination() const { return _destination; }
    Engine::Vector3 StartPosition() const { return _startPos; }
    float DeathTimer() const { return _deathTimer; }
    BotController* AttackZombie() const { return _attackZombie.Get(); }

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void OnBulletHit(const Engine::Collision* collision, BulletControler* bullet);
    void OnBotAttack(BotController* attacker);
    void OnBarrelExplode(ExplosionParams e);
    bool CheckBulletDistance(Engine::Vector3 hitPoint, float radius);
    // Armour first, then hit points; true when killed.
    bool DamageThroughArmor(int damage, HarmSource source);
    void StepLaunch(float dt);
    bool StepClimb();
    // Dying starts once: the agent stops, the reward is paid (unless `paid` is false) and
    // "BotStartDying" is raised.
    void StartDying(bool paid);
    void AnnounceDying(bool paid);
    void PayReward();
    Engine::Animator* Anim() const;
    void Baikonur();
    void HeadExplode();
    void ResetHead();
    void Die();
    void HideEmotions();
    void ShowRandomEmotion(const char* kind);
    void UpdateArmorBar();

    RagdollController* _rdController = nullptr;
    Engine::NavMeshAgent* _agent = nullptr;
    ArmorManager* _armorManager = nullptr;
    HitBlink* _hitBlink = nullptr;
    int _currentHp = 0;
    Engine::Ref<BotController> _attackZombie;
    Engine::Vector3 _startPos{0.0f};
    Engine::Vector3 _scaleConfig{1.0f};
    Engine::Vector3 _destination{0.0f};
    float _attackTimer = 0.0f;
    float _deathTimer = 0.0f;
    float _baikonurTimer = LaunchSeconds;
    float _emotionTimer = 0.0f;
    float _climbSpeedMultiplier = RestClimbSpeedMultiplier;
    int _currentSkinIndex = 0;
    HarmSource _lastHarm = HarmSource::None;
    bool _isRunning = false, _isAttacking = false, _isDying = false, _isClimbing = false;
    bool _headHit = false, _igoreAttacking = false, _baikonur = false, _emote = false;
    std::vector<Engine::Rigidbody*> _headParts;      // under ExplosionHead, inactive ones included
    std::vector<PhysicsBodyParams> _headPartsStart;  // local position and rotation of each
};

}  // namespace Rooftop::Combat
