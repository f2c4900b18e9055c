/*
 * Drives one bot, survivor or zombie, from set-up through running, climbing and fighting to its
 * death and reuse. SetConfig loads the numbers, ApplySkin dresses the bot, and StartMoving sends
 * it off. Bullets, blows and blasts arrive as broadcast events, pass the armour and then the hit
 * points, and a kill leads to StartDying or, for the fire kind, to Baikonur. FixedUpdate advances
 * the timers and at the end calls Die, which reports the death. ResetBot undoes all this except
 * the hit points, which SetConfig refills.
 */
#include "game/combat/bots/BotController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/content/IntegerConversion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "game/base/EventManager.h"
#include "game/combat/bots/ArmorController.h"
#include "game/combat/bots/ArmorManager.h"
#include "game/combat/bots/BotPopulation.h"
#include "game/combat/bots/BotSkin.h"
#include "game/combat/bots/RagdollController.h"
#include "game/combat/bullets/BulletConfig.h"
#include "game/combat/bullets/BulletControler.h"
#include "game/combat/effects/CombatFeedback.h"
#include "game/combat/effects/HitBlink.h"
#include "game/combat/explosives/ExplosionParams.h"
#include "game/combat/explosives/ExplosiveController.h"
#include "game/combat/health/HealthBarUI.h"

namespace Rooftop::Combat {

using namespace Engine;
using Flow::EventManager;

namespace {

constexpr float kRunningSpeed = 0.1f;          // agent speed from which the run plays, units per second
// A record speed of 3 gives 3 - 0.03 = 2.97.
constexpr float kSpeedTrim = -0.01f;           // the agent runs a hair under the record's speed
constexpr float kAngularPerSpeed = 10000.0f;   // degrees per second per unit of speed
constexpr float kClimbUpPerHeight = 0.0025f;   // climb-over speed factor per unit of agent height
constexpr float kClimbUpDone = 0.95f;          // normalised time of "Climb_Up" that ends the climb
constexpr float kFriendlyBulletReach = 0.25f;  // share of the radius that reaches a survivor
constexpr float kFriendlyBulletDamage = 0.5f;
constexpr float kBulletPushScale = 0.01f;
constexpr float kHeadBurstForce = 10.0f;
constexpr float kHeadBurstRadius = 10.0f;
constexpr float kLaunchHold = 9999.0f;     // despawn delay held while a fire zombie rises
constexpr float kLaunchBlastDepth = 1.0f;  // units below the bot the launch blast comes from
constexpr float kChargeOffset = -0.1f;
constexpr int kAttackVariants = 4;
const std::string kZombieTag = "Zombie";

// Indices into the vest's Fxs list, so the authored order of the effects matters.
enum VestEffect { Charge = 0, Flames = 1, Burst = 2 };

void SetShown(const Ref<Transform>& t, bool shown) {
    if (Transform* transform = t.Get()) transform->gameObject()->SetActive(shown);
}

// Null when the bot wears no vest or the vest has too few effects. Callers test the result, so an
// unarmoured bot can go through the same code.
Transform* VestEffectOf(ArmorManager* armor, int index) {
    ArmorController* vest = armor ? armor->GetBody() : nullptr;
    if (!vest || index >= static_cast<int>(vest->Fxs.size())) return nullptr;
    return vest->Fxs[static_cast<std::size_t>(index)].Get();
}

}  // namespace

// Copies authored fields alone. Timers, flags and cached components start fresh in the clone, and
// Awake finds the components again. A new authored field must be added here or clones will lose
// it.
BotController::BotController(const BotController& other)
    : Engine::Behaviour(other),
      HealthBar(other.HealthBar),
      ArmorBar(other.ArmorBar),
      Emotions(other.Emotions),
      Skins(other.Skins),
      BotConfig(other.BotConfig),
      EmotionTime(other.EmotionTime),
      HeadCollider(other.HeadCollider),
      ExplosionHead(other.ExplosionHead),
      BodySkins(other.BodySkins),
      BodySkinsNoHead(other.BodySkinsNoHead) {}

// Points the copied references at the clone's own objects. Skins and BotConfig are left out
// because clones share them.
void BotController::RemapReferences(const CloneMap& map) {
    map.Remap(HealthBar);
    map.Remap(ArmorBar);
    map.Remap(Emotions);
    map.Remap(HeadCollider);
    map.Remap(ExplosionHead);
    map.Remap(BodySkins);
    map.Remap(BodySkinsNoHead);
}

BotType BotController::Type() const {
    return BotConfig ? BotConfig->Type : BotType::Zombie;
}

void BotController::Awake() {
    // The components are fetched before SetConfig runs below, since it passes scale and speed on
    // to them.
    _rdController = GetComponent<RagdollController>();
    _agent = GetComponent<NavMeshAgent>();
    _hitBlink = GetComponent<HitBlink>();
    _armorManager = GetComponent<ArmorManager>();
    // The flesh of each body is this bot's own, so a flash shows on this bot only.
    for (const Ref<BotSkin>& skin : BodySkins) {
        if (!skin) continue;
        if (std::shared_ptr<Material> flesh = skin->SlotMaterial(1)) {
            // Slot 1 holds the flesh that ApplySkin later hands to the blink. Slot 0 takes one of
            // the shared Skins materials and needs no copy.
            skin->SetSlotMaterial(1, std::make_shared<Material>(*flesh));
        }
    }
    if (Transform* head = ExplosionHead.Get()) {
        // Inactive children are included, as the burst head stays hidden until it is used.
        // _headParts and _headPartsStart are filled in the same order and share indices, which
        // ResetHead relies on.
        head->gameObject()->GetComponentsInChildren(_headParts, true);
        _headPartsStart.reserve(_headParts.size());
        for (const Rigidbody* piece : _headParts) {
            _headPartsStart.push_back(
                {piece->transform()->localPosition(), piece->transform()->localRotation(), piece->mass()});
        }
    }
    _climbSpeedMultiplier = RestClimbSpeedMultiplier;
    SetConfig(BotConfig);
    // ResetBot returns the bot to this point, and FixedUpdate measures from it to tell when the
    // bot has strayed.
    _startPos = transform()->position();
}

void BotController::OnEnable() {
    EventManager::StartListening(BulletControler::Bullet_Hit_Event, this, &BotController::OnBulletHit);
    EventManager::StartListening(Bot_Attack_Event, this, &BotController::OnBotAttack);
    EventManager::StartListening(ExplosiveController::Explosion_Event, this, &BotController::OnBarrelExplode);
}

// Must mirror OnEnable entry for entry. A disabled bot then hears no hits, blows or blasts.
void BotController::OnDisable() {
    EventManager::StopListening(BulletControler::Bullet_Hit_Event, this, &BotController::OnBulletHit);
    EventManager::StopListening(Bot_Attack_Event, this, &BotController::OnBotAttack);
    EventManager::StopListening(ExplosiveController::Explosion_Event, this, &BotController::OnBarrelExplode);
}

Animator* BotController::Anim() const {
    return _rdController ? _rdController->AnimationController.Get() : nullptr;
}

// ---- set-up by the spawner ---------------------------------------------------------------------

void BotController::SetConfig(std::shared_ptr<Combat::BotConfig> config) {
    BotConfig = std::move(config);
    // A null record is stored, but hit points, timers and agent keep their previous values.
    if (!BotConfig) return;
    const float scale = BotConfig->ScaleFactor;
    _scaleConfig = Vector3(1.0f) * scale;
    if (_rdController) _rdController->SetScale(scale);
    _deathTimer = BotConfig->DeathDespawnTime;
    _currentHp = BotConfig->HP;
    if (Ui::HealthBarUI* bar = HealthBar.Get()) bar->UpdateHealth(BotConfig->HP, BotConfig->HP, false);
    _attackTimer = BotConfig->AttackTime;
    if (_agent) {
        _agent->SetAcceleration(BotConfig->Speed);
        _agent->SetSpeed(BotConfig->Speed + BotConfig->Speed * kSpeedTrim);
        // At speed 3 this is 30000 degrees per second, so the agent turns almost at once and does
        // not swing wide at corners.
        _agent->SetAngularSpeed(BotConfig->Speed * kAngularPerSpeed);
    }
    if (BotConfig->Type == BotType::Friendly) {
        if (Animator* animator = Anim()) animator->SetBool(Fear, true);
    }
}

void BotController::ApplySkin() {
    if (BodySkins.empty() || !BotConfig) return;
    transform()->SetLocalScale(_scaleConfig);
    if (BotConfig->Equipment && _armorManager) {
        _armorManager->SetEquipment(BotConfig->Equipment);
        // SetEquipment leaves the pieces hidden, so they have to be shown separately.
        _armorManager->ShowArmor();
    }
    const int lo = Engine::SaturatingInteger<int>(std::floor(BotConfig->Skins.x));
    // The upper end is inclusive in the record but left out by Range, hence the + 1. Skins of [0,
    // 2] give lo 0 and hi 3, and the draw yields 0, 1 or 2.
    const int hi = Engine::SaturatingInteger<int>(std::floor(BotConfig->Skins.y + 1.0f));
    int skin = lo;
    int material = 0;
    if (hi >= 1) {
        skin = hi <= lo ? lo : Random::Range(lo, hi);
        // One material is drawn for the whole bot and put on every body, hidden ones included.
        material = Skins.empty() ? 0 : Random::Range(0, static_cast<int>(Skins.size()));
    }
    // Remembered so that HeadExplode and ResetHead swap the right body for its headless twin.
    _currentSkinIndex = skin;
    for (int i = 0; i < static_cast<int>(BodySkins.size()); ++i) {
        BotSkin* body = BodySkins[static_cast<std::size_t>(i)].Get();
        if (!body) continue;
        body->SetShown(i == skin);
        if (_hitBlink && i == skin) {
            if (std::shared_ptr<Material> flesh = body->SlotMaterial(1)) _hitBlink->SetMaterial(flesh);
        }
        if (!Skins.empty() && Skins[static_cast<std::size_t>(material)])
            body->SetSlotMaterial(0, Skins[static_cast<std::size_t>(material)]);
    }
}

void BotController::StartMoving(Vector3 destination) {
    _destination = destination;
    Animator* animator = Anim();
    if (_isClimbing) {
        // While climbing, StepClimb moves the transform itself, and an enabled agent would compete
        // with it for the position.
        if (_agent) _agent->SetEnabled(false);
        if (animator) {
            animator->SetBool(Climb, true);
            animator->SetInteger(Idle, 0);
        }
    } else if (_agent) {
        // Enabled first, because StartAttack, StartWin or an earlier climb may have left the agent
        // stopped or switched off, and the mesh test should see it running.
        _agent->SetEnabled(true);
        if (_agent->isOnNavMesh()) {
            _agent->SetIsStopped(false);
            _agent->SetDestination(destination);
        }
    }
    if (Type() == BotType::Friendly && animator) animator->SetBool(Fear, false);
    _isRunning = true;
    _isAttacking = false;
    EventManager::TriggerEvent<BotController*>(Bot_Start_Moving_Event, this);
}

void BotController::StartFear(bool emote) {
    if (Animator* animator = Anim()) animator->SetBool(Fear, true);
    if (Emotions.empty()) return;
    // Clears the icons before showing the first one, so two moods do not overlap. FixedUpdate
    // hides it again once EmotionTime has passed.
    HideEmotions();
    if (emote) {
        _emote = true;
        _emotionTimer = EmotionTime;
        SetShown(Emotions[0], true);
    }
}

void BotController::StartWin() {
    Animator* animator = Anim();
    // The animator's own flag serves as the guard: repeated calls do not restart the icon or its
    // timer.
    if (animator && animator->GetBool(Win)) return;
    if (_agent) _agent->SetEnabled(false);
    if (animator) {
        animator->SetBool(Win, true);
        animator->SetBool(Fear, false);
    }
    if (!Emotions.empty()) {
        _emote = true;
        _emotionTimer = EmotionTime;
        // Hiding comes first because it also switches off the icons' parent, which
        // ShowRandomEmotion then switches on for the icon it picks.
        HideEmotions();
        ShowRandomEmotion("Happy");
    }
    IsWinEmote = true;
}

// Reads the current record to decide what to undo (launch, armour, survivor's pose), so it has to
// run before SetConfig replaces that record.
void BotController::ResetBot() {
    if (_rdController) {
        _rdController->ResetBodies();
        _rdController->DeActivateBodies();
    }
    if (_agent) _agent->SetEnabled(true);
    // Needs the skin index of the finished life to hide the right headless body, so it must come
    // before that index is cleared further down.
    if (ExplosionHead) ResetHead();
    if (_agent) {
        if (_agent->isOnNavMesh()) _agent->SetIsStopped(true);
        // Warp moves the agent's own position along with the bot. Setting the transform alone
        // could leave the agent steering from the old place.
        _agent->Warp(_startPos);
    }
    transform()->SetPosition(_startPos);
    _lastHarm = HarmSource::None;
    IsWinEmote = _headHit = _igoreAttacking = _isRunning = _isAttacking = _isDying = _isClimbing = false;
    _climbSpeedMultiplier = RestClimbSpeedMultiplier;
    Animator* animator = Anim();
    if (BotConfig && BotConfig->EnemyType == EnemyType::Fire) {
        if (animator) animator->SetBool(Floating, false);
        _baikonur = false;
        _baikonurTimer = LaunchSeconds;
    }
    if (!Emotions.empty()) {
        _emote = true;
        _emotionTimer = EmotionTime;
        HideEmotions();
    }
    // Takes the armour off as well as mending it; ApplySkin puts it on again.
    if (BotConfig && BotConfig->Equipment && _armorManager) _armorManager->ResetArmor();
    if (Type() == BotType::Friendly && animator) {
        animator->SetBool(Win, false);
        animator->SetBool(Fear, true);
    }
    if (_hitBlink) _hitBlink->ResetBlink();
    _currentSkinIndex = 0;
    _deathTimer = BotConfig ? BotConfig->DeathDespawnTime : 0.0f;
}

// ---- each physics step -------------------------------------------------------------------------

void BotController::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    Animator* animator = Anim();
    if (animator && animator->enabled()) {
        // A launch takes over the whole step. The early return keeps the death countdown and the
        // stray check from running while the bot rises.
        if (_baikonur) {
            StepLaunch(dt);
            return;
        }
        // True means the climb has just ended and StartMoving has already given new orders, so the
        // rest of this step is skipped.
        if (_isClimbing && StepClimb()) return;
        if (_agent && _agent->isActiveAndEnabled() && !_agent->isStopped() &&
            glm::length(_agent->velocity()) >= kRunningSpeed) {
            _isRunning = true;
            animator->SetInteger(Attack, 0);
            animator->SetInteger(Idle, 0);
            animator->SetFloat(Move, 1.0f);
        }
        if (_isAttacking && Type() == BotType::Zombie) {
            // StartAttack leaves the timer below zero, so the first blow falls on the next step
            // and later ones are AttackTime apart. While _igoreAttacking is set, a blow that is
            // due waits.
            if (_attackTimer > 0.0f) {
                _attackTimer -= dt;
            } else if (!_igoreAttacking) {
                // Range leaves out its upper end, so this picks attack 1, 2, 3 or 4; 0 means no
                // attack.
                animator->SetInteger(Attack, Random::Range(1, kAttackVariants + 1));
                animator->SetFloat(Move, 0.0f);
                // Broadcast to all listening bots, not sent to one victim. Each survivor decides
                // in OnBotAttack whether it stood close enough.
                EventManager::TriggerEvent<BotController*>(Bot_Attack_Event, this);
                _attackTimer = BotConfig ? BotConfig->AttackTime : 0.0f;
            }
        }
    }
    // Kept outside the animator block, so the despawn delay goes on counting when the animator is
    // switched off or absent.
    if (_isDying) {
        if (_deathTimer > 0.0f) {
            _deathTimer -= dt;
        } else {
            Die();
        }
    }
    if (_emote) {
        if (_emotionTimer <= 0.0f) {
            HideEmotions();
            _emote = false;
            _emotionTimer = EmotionTime;
        } else {
            _emotionTimer -= dt;
        }
    }
    // Skipped for a dying bot, so a body thrown far by a blast does not report its death early.
    if (!_isDying && glm::distance(_startPos, transform()->position()) > StrayDistance) {
        // Lost off the map: it still counts as down for its building, but pays nothing.
        StartDying(false);
        // Called at once, without waiting out DeathDespawnTime.
        Die();
    }
}

void BotController::StepLaunch(float dt) {
    Transform* t = transform();
    if (_baikonurTimer > 0.0f) {
        _baikonurTimer -= dt;
        // d is the most the bot may rise in this step, and it grows as time runs out: 0 with half
        // a second or more left, 0.5 at 0.25 seconds, close to 1 at the end. The bot spins in
        // place first and then shoots upward.
        const float d = std::clamp(1.0f - 2.0f * _baikonurTimer, 0.0f, 1.0f);
        const Vector3 position = t->position();
        t->SetPosition(Math::MoveTowards(position, position + Vector3(0.0f, LaunchRise, 0.0f), d));
        t->RotateAround(t->position(), Vector3(0.0f, 1.0f, 0.0f), LaunchSpinDegrees * dt);
        return;
    }
    _baikonur = false;
    _baikonurTimer = LaunchSeconds;
    if (Transform* burst = VestEffectOf(_armorManager, Burst)) burst->gameObject()->SetActive(true);
    // The ragdoll is switched before Explode below, so the blast acts on the body in its new
    // state.
    if (_rdController) _rdController->ToggleRagdoll();
    if (Transform* flames = VestEffectOf(_armorManager, Flames)) flames->gameObject()->SetActive(false);
    ExplosionParams blast;
    blast.Sender = this;
    blast.Position = t->position() - Vector3(0.0f, kLaunchBlastDepth, 0.0f);
    blast.Radius = LaunchBlastRadius;
    // The blast is given straight to this bot's ragdoll and not broadcast, so it throws the body
    // without hurting other bots.
    blast.Damage = 0;
    blast.Force = LaunchBlastForce;
    if (_rdController) _rdController->Explode(blast);
    // Replaces the long hold set by Baikonur, and the ordinary countdown to Die starts from here.
    _deathTimer = BotConfig ? BotConfig->DeathDespawnTime : 0.0f;
}

// Moves the bot toward its destination and, once within one scaled body height of it, plays the
// climb over the edge. Returns true in the step where the climb is finished.
bool BotController::StepClimb() {
    Animator* animator = Anim();
    const Vector3 p = transform()->position();
    const float scale = BotConfig ? BotConfig->ScaleFactor : 1.0f;
    const float reach = (_agent ? _agent->height() : 0.0f) * scale;
    if (glm::distance(p, _destination) <= reach && animator) {
        if (!animator->GetBool(Climb_Up)) {
            // The climb over the edge is much slower. With a height of 2 and scale 1 the factor is
            // 0.005, so a ClimbSpeed of 3 moves the bot 0.015 units per step.
            _climbSpeedMultiplier = reach * kClimbUpPerHeight;
            animator->SetBool(Climb, false);
            animator->SetBool(Climb_Up, true);
            animator->SetInteger(Idle, 0);
            animator->SetFloat(Move, 1.0f);
        }
        const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        // Both tests are needed: until the animator has entered the climb-up state, the normalised
        // time belongs to the state before it.
        if (state.IsName(Climb_Up_State) && state.normalizedTime >= kClimbUpDone) {
            animator->SetBool(Climb_Up, false);
            // Cleared before StartMoving, which would otherwise take its climbing branch again and
            // leave the agent off.
            _isClimbing = false;
            BotPopulation* spawner = BotPopulation::Current();
            StartMoving(spawner ? spawner->GetNearestFriendly(_destination) : _destination);
            return true;
        }
    }
    const float climbSpeed = BotConfig ? BotConfig->ClimbSpeed : 0.0f;
    // The distance is per physics step and not scaled by time, so changing the fixed time step
    // changes the climbing speed. MoveTowards stops at the destination and does not overshoot.
    transform()->SetPosition(Math::MoveTowards(p, _destination, climbSpeed * _climbSpeedMultiplier));
    return false;
}

// ---- contact and blows -------------------------------------------------------------------------

void BotController::OnTriggerEnter(Collider& other) {
    const Rigidbody* body = other.attachedRigidbody();
    // Handled from the survivor's side. The zombie's body must be kinematic, so loose,
    // physics-driven parts rolling into a survivor do not start a fight.
    if (!body || !body->isKinematic() || _isAttacking || !other.CompareTag(kZombieTag) || Type() != BotType::Friendly)
        return;
    // Looks upward through the parents, since the collider touched may belong to a limb and not to
    // the object carrying the controller.
    BotController* zombie = other.gameObject()->GetComponentInParent<BotController>();
    if (!zombie) return;
    _attackZombie = zombie;
    if (!zombie->IsAttacking()) zombie->StartAttack();
}

void BotController::StartAttack() {
    if (Animator* animator = Anim()) {
        animator->SetInteger(Attack, 0);
        // Picks idle pose 1 or 2 to hold until the first blow.
        animator->SetInteger(Idle, Random::Range(1, 3));
        animator->SetFloat(Move, 0.0f);
    }
    _isRunning = false;
    if (_agent && _agent->isOnNavMesh()) _agent->SetIsStopped(true);
    _isAttacking = true;
    _attackTimer = -1.0f;
}

void BotController::OnBotAttack(BotController* attacker) {
    if (Type() != BotType::Friendly || !attacker || attacker->Type() != BotType::Zombie) return;
    // Written as a negated "less than", so a distance exactly at the reach counts as a miss.
    if (!(glm::distance(attacker->transform()->position(), transform()->position()) < AttackReach)) return;
    const int damage = attacker->BotConfig ? attacker->BotConfig->Damage : 0;
    if (!DamageThroughArmor(damage, HarmSource::Zombie)) return;
    if (BotConfig && BotConfig->EnemyType == EnemyType::Fire) {
        Baikonur();
        return;
    }
    if (_rdController) _rdController->ActivateRagdoll();
    if (!Emotions.empty()) SetShown(Emotions[0], false);
    StartDying(true);
}

// ---- damage ------------------------------------------------------------------------------------

bool BotController::DamageThroughArmor(int damage, HarmSource source) {
    // When the armour holds, the source of harm is not recorded. When it gives way, the body takes
    // the full damage, with nothing taken off for what the armour absorbed: a hit of 8 on armour
    // with 5 left still costs the body 8.
    if (BotConfig && BotConfig->Equipment && _armorManager && !_armorManager->TakeDamage(damage)) return false;
    _lastHarm = source;
    return TakeDamage(damage);
}

void BotController::OnBarrelExplode(ExplosionParams e) {
    if (!(glm::distance(e.Position, transform()->position()) < e.Radius)) return;
    // Every blast on the roofs is the player's doing: a barrel or a fire zombie's vest set off by a round.
    if (!DamageThroughArmor(e.Damage, HarmSource::PlayerFire)) return;
    // Leaves before the ragdoll step, because a launch needs the animator at first and switches to
    // the ragdoll at its end.
    if (BotConfig && BotConfig->EnemyType == EnemyType::Fire) {
        Baikonur();
        return;
    }
    if (_rdController) _rdController->ActivateRagdoll();
    if (_agent) _agent->SetEnabled(false);
    Feedback::Haptic(Feedback::Pulse::Light);
    // Follows ActivateRagdoll, so the push meets a body already handed over to physics.
    if (_rdController) _rdController->Explode(e);
    if (!Emotions.empty()) SetShown(Emotions[0], false);
    StartDying(true);
}

// Besides answering whether the bullet reached the bot, this sets _headHit, which StartDying reads
// to decide on the head burst. It must therefore run before the damage is dealt.
bool BotController::CheckBulletDistance(Vector3 hitPoint, float radius) {
    const Collider* main = _rdController ? _rdController->MainCollider.Get() : nullptr;
    // Measures to the nearest point of the collider's bounds, so a hit on a large body is not
    // judged by its distance from the origin.
    const Vector3 closest = main ? main->ClosestPointOnBounds(hitPoint) : transform()->position();
    if (const Collider* head = HeadCollider.Get()) {
        _headHit = glm::distance(hitPoint, head->ClosestPointOnBounds(hitPoint)) < HeadHitDistance;
    }
    const float distance = glm::distance(hitPoint, closest);
    // For a radius of 2, a zombie is hit within 2 units and a survivor within 0.5, which spares
    // survivors from near misses.
    const float reach = Type() == BotType::Friendly ? radius * kFriendlyBulletReach : radius;
    return distance < reach;
}

void BotController::OnBulletHit(const Collision* collision, BulletControler* bullet) {
    if (!bullet || !bullet->Config()) return;
    const BulletConfig& config = *bullet->Config();
    const Vector3 h = BulletControler::HitPoint(collision, *bullet);
    if (!CheckBulletDistance(h, config.DamageRadius)) return;
    // Armour takes the full bullet damage; the halving for survivors below applies to the body
    // alone.
    if (BotConfig && BotConfig->Equipment && _armorManager && !_armorManager->TakeDamage(config.BulletDamage)) {
        UpdateArmorBar();
        return;
    }
    int damage = config.BulletDamage;
    // Rounded down: a bullet of 3 costs a survivor 1 hit point, and a bullet of 1 costs none
    // though the bot still blinks.
    if (Type() == BotType::Friendly)
        damage = static_cast<int>(std::floor(static_cast<float>(damage) * kFriendlyBulletDamage));
    _lastHarm = HarmSource::PlayerFire;
    if (TakeDamage(damage)) {
        if (BotConfig && BotConfig->EnemyType == EnemyType::Fire) {
            Baikonur();
            return;
        }
        if (_rdController) _rdController->ActivateRagdoll();
        Rigidbody* struck = collision ? collision->rigidbody.Get() : nullptr;
        if (struck && !(_rdController && _rdController->CheckBody(struck))) {
            // The minus sign turns the relative velocity round for the push. A BulletForce of 100
            // scales it by 1.
            struck->AddForceAtPosition(-collision->relativeVelocity * (config.BulletForce * kBulletPushScale), h,
                                       ForceMode::Force);
        }
        StartDying(true);
        return;
    }
    if (Type() == BotType::Friendly && !Emotions.empty()) {
        // A visible fear icon gives way to a sad one at once. If another emotion is still being
        // timed, it is left to finish and no new one is picked.
        if (Transform* fear = Emotions[0].Get(); fear && fear->gameObject()->activeSelf()) _emote = false;
        SetShown(Emotions[0], false);
        if (!_emote) {
            ShowRandomEmotion("Sad");
            _emote = true;
            _emotionTimer = EmotionTime;
        }
    }
    // Raised just for a hit that reached the body and was survived; hits held by armour and
    // killing hits return earlier.
    EventManager::TriggerEvent(Bot_Take_Bullet_Damage_Event);
}

// Hit points stop at 0: with 10 left, a hit of 12 gives -2, stored as 0, and returns true. A bot
// already at 0 reports a kill again on further hits. Starting the death is left to the caller.
bool BotController::TakeDamage(int damage) {
    const int left = _currentHp - damage;
    const bool killed = left <= 0;
    _currentHp = killed ? 0 : left;
    if (!killed && _hitBlink) _hitBlink->Blink();
    if (Ui::HealthBarUI* bar = HealthBar.Get()) bar->UpdateHealth(_currentHp, BotConfig ? BotConfig->HP : 0, !killed);
    if (!killed) EventManager::TriggerEvent<BotController*>(Bot_Take_Damage_Event, this);
    return killed;
}

void BotController::UpdateArmorBar() {
    Ui::HealthBarUI* bar = ArmorBar.Get();
    if (bar && _armorManager) {
        bar->UpdateHealth(_armorManager->GetCurrentArmorHP(), _armorManager->GetTotalArmorHP(),
                          !_armorManager->IsBroken());
    }
}

// ---- dying -------------------------------------------------------------------------------------

void BotController::PayReward() {
    const int reward = BotConfig ? BotConfig->DrawReward() : 0;
    // The coins appear at the health bar when there is one, otherwise at the bot's own position.
    const Transform* at = HealthBar ? HealthBar->transform() : transform();
    if (BotPopulation* spawner = BotPopulation::Current()) spawner->PayBotReward(reward, at->position());
}

void BotController::AnnounceDying(bool paid) {
    if (paid) PayReward();
    EventManager::TriggerEvent<BotController*>(Bot_Start_Dying_Event, this);
    if (Type() == BotType::Zombie) Feedback::PlaySound("Zombie_Death");
}

void BotController::StartDying(bool paid) {
    // A dying bot still hears bullets and blasts, and TakeDamage goes on returning true for it.
    // This guard keeps it from paying and being announced twice.
    if (_isDying) return;
    if (_agent) _agent->SetEnabled(false);
    // Set before the announcement, so a listener that harms this bot in turn stops at the guard.
    _isDying = true;
    AnnounceDying(paid);
    if (_headHit) HeadExplode();
}

void BotController::Baikonur() {
    if (Animator* animator = Anim()) animator->SetBool(Floating, true);
    if (_isDying) return;
    if (_agent) _agent->SetEnabled(false);
    // Holds off the death report until StepLaunch puts the real delay in place.
    _deathTimer = kLaunchHold;
    // Marked before the charge goes off below, so a blast that comes back to this bot does not
    // start a second launch.
    _isDying = true;
    // With the main collider off, it cannot catch on anything during the rise.
    if (_rdController && _rdController->MainCollider) _rdController->MainCollider->SetEnabled(false);
    _baikonur = true;
    _baikonurTimer = LaunchSeconds;
    if (Transform* charge = VestEffectOf(_armorManager, Charge)) {
        charge->gameObject()->SetActive(true);
        if (auto* barrel = charge->gameObject()->GetComponentInChildren<ExplosiveController>(true))
            barrel->Explode(kChargeOffset);
    }
    if (Transform* flames = VestEffectOf(_armorManager, Flames)) flames->gameObject()->SetActive(true);
    AnnounceDying(true);
}

void BotController::HeadExplode() {
    Transform* head = ExplosionHead.Get();
    if (!head) return;
    // The pieces are activated before they are pushed, since inactive bodies take no part in the
    // simulation.
    head->gameObject()->SetActive(true);
    const Vector3 centre = HeadCollider ? HeadCollider->transform()->position() : head->position();
    for (Rigidbody* piece : _headParts)
        piece->AddExplosionForce(kHeadBurstForce, centre, kHeadBurstRadius, 0.0f, ForceMode::Force);
    // A negative index turns into a very large unsigned number, so the size tests below reject it
    // along with indices that are too high.
    const auto index = static_cast<std::size_t>(_currentSkinIndex);
    if (index < BodySkins.size() && BodySkins[index]) BodySkins[index]->SetShown(false);
    if (index < BodySkinsNoHead.size() && BodySkinsNoHead[index]) BodySkinsNoHead[index]->SetShown(true);
}

// Hides just the headless body; the whole one is shown again by the next ApplySkin.
void BotController::ResetHead() {
    for (std::size_t i = 0; i < _headParts.size(); ++i) {
        Rigidbody* piece = _headParts[i];
        piece->SetVelocity(Vector3(0.0f));
        piece->SetAngularVelocity(Vector3(0.0f));
        piece->transform()->SetLocalPositionAndRotation(_headPartsStart[i].Position, _headPartsStart[i].Rotation);
    }
    SetShown(ExplosionHead, false);
    _headHit = false;
    const auto index = static_cast<std::size_t>(_currentSkinIndex);
    if (index < BodySkinsNoHead.size() && BodySkinsNoHead[index]) BodySkinsNoHead[index]->SetShown(false);
}

void BotController::Die() {
    // Cleared so that the countdown in FixedUpdate does not report the same death on every later
    // step.
    _isDying = false;
    EventManager::TriggerEvent<BotController*>(Bot_Death_Event, this);
}

// ---- emotion icons -----------------------------------------------------------------------------

void BotController::HideEmotions() {
    // Takes the parent from the second icon and hides it along with the icons; ShowRandomEmotion
    // switches a parent back on for the icon it picks.
    if (Emotions.size() > 1 && Emotions[1]) {
        if (Transform* parent = Emotions[1]->parent()) parent->gameObject()->SetActive(false);
    }
    for (const Ref<Transform>& icon : Emotions) SetShown(icon, false);
}

// Counts the icons whose name contains the given word, draws one, then walks the list again to
// show it and hide the other matches. Returns without a draw when no name matches.
void BotController::ShowRandomEmotion(const char* kind) {
    int count = 0;
    for (const Ref<Transform>& icon : Emotions) count += icon && icon->name().find(kind) != std::string::npos;
    if (count == 0) return;
    int pick = Random::Range(0, count);
    for (const Ref<Transform>& icon : Emotions) {
        if (!icon || icon->name().find(kind) == std::string::npos) continue;
        // The counter drops once per match and equals 0 for a single icon. With three matches and
        // a draw of 1 it reads 1, 0, -1, so the second is shown.
        const bool chosen = pick-- == 0;
        icon->gameObject()->SetActive(chosen);
        if (chosen && icon->parent()) icon->parent()->gameObject()->SetActive(true);
    }
}

}  // namespace Rooftop::Combat
