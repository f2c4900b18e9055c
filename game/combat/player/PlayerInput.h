#pragma once
// Touch aiming: a finger placed anywhere becomes a floating joystick. The drag moves the on-screen
// crosshair one to one, a ray from the input camera through the crosshair finds the aim point,
// and "InputStart" / "InputHold" / "InputEnd" carry it (aim point, whether the ray hit). Only the
// first touch of the list is followed; a new finger is taken on its began phase (or, if it went
// down while the followed one was ending, as soon as that one is gone). The crosshair
// pulses whenever a bullet hurts a bot ("BotTakeDamage" without payload).
// Screen positions are pixels with the origin at the bottom left, z = 0.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "game/combat/effects/BlinkCurve.h"

namespace Engine {
class Camera;
class Image;
class RectTransform;
struct Touch;
}  // namespace Engine

namespace Rooftop::Combat {

class PlayerInput : public Engine::Behaviour {
public:
    // Payloads of all three: Vector3 aim point, bool whether the aim ray hit something.
    static inline const std::string Input_Start_Event = "InputStart";
    static inline const std::string Input_Hold_Event = "InputHold";
    static inline const std::string Input_End_Event = "InputEnd";
    // Heard without payload: a bullet hurt a bot.
    static inline const std::string Bot_Take_Bullet_Damage_Event = "BotTakeDamage";

    bool IsControllable = false;              // input is processed only while set
    Engine::Ref<Engine::Camera> InputCamera;  // the aim ray is cast through it
    Engine::LayerMask TargetMask = Engine::LayerMask::Everything();
    float RayMaxDistance = 500.0f;                   // world units
    Engine::Ref<Engine::Transform> InterfaceScaler;  // x of its local scale is the interface scale k
    Engine::Ref<Engine::Image> Stick;                // the knob
    Engine::Ref<Engine::RectTransform> StickArea;    // the base; its size sets the reach
    bool IsStatic = false;                           // the base stays where the touch began
    Engine::Ref<Engine::RectTransform> Crosshair;
    Engine::Ref<Engine::RectTransform> CrosshairArea;  // its size bounds the release point
    float CrosshariScale = 1.5f;                       // crosshair scale at the peak of a pulse (S)
    float CrosshairScaleTime = 0.4f;                   // seconds of a pulse (T)
    float CrosshairSpeed = 1.0f;                       // aim speed, 0.1 .. 50 (the settings slider)
    // How many pixels the crosshair moves per pixel of the finger's drag, from CrosshairSpeed: the
    // settings slider makes the crosshair follow the finger faster or slower.
    float CrosshairGain() const;

    PlayerInput() = default;
    PlayerInput(const PlayerInput& other);

    void ShowCrosshair();
    void HideCrosshair();
    // Crosshair back to its start position; release point to the origin.
    void ResetInput();

    // The steps of one touch, public so that tools can drive them (each does nothing while not
    // controllable). `p` in screen pixels.
    void InputStart(Engine::Vector3 p);
    void InputHold(Engine::Vector3 p);
    void InputEnd(Engine::Vector3 p);

    // Read-outs of the joystick (for the interface and tests).
    Engine::Vector3 StickValue() const { return _stickValue; }
    Engine::Vector3 ReleasePoint() const { return _currentInputPos; }
    Engine::Vector3 StartInputPos() const { return _startInputPos; }
    bool IsPulsing() const { return _pulse.running; }
    int FollowedFinger() const { return _previousFingerId; }

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandleTouch(const Engine::Touch& touch);
    void UpdatePulse();
    void OnBulletDamage();
    // Casts the aim ray through `screen` and raises `eventName` with the aim point.
    void Aim(const std::string& eventName, Engine::Vector3 screen);
    float InterfaceScale() const;
    Engine::Vector3 CrosshairPosition() const;
    void SetCrosshairPosition(Engine::Vector3 p);
    void SetKnob(Engine::Vector3 p);
    void SetBase(Engine::Vector3 p);

    Engine::Vector3 _startInputPos{0.0f};
    Engine::Vector3 _currentInputPos{0.0f};
    Engine::Vector3 _stickValue{0.0f};
    float _prevMagn = 0.0f;
    int _previousFingerId = 0;
    bool _overUIonStart = false;
    Engine::Vector3 _startCrosshairPos{0.0f};
    Engine::Vector3 _startCrossPos{0.0f};
    Engine::Vector3 _startCrossScale{1.0f};
    FlashTimer _pulse;  // a pulse runs, and its seconds left
};

}  // namespace Rooftop::Combat
