/*
 * Finds a joystick that can rumble and wraps it as the output that plays haptic pulses.
 * OpenSdlRumble takes a reference on SDL's joystick subsystem and tries the devices in index
 * order. The first one that qualifies passes to an SdlRumble object together with that reference,
 * and its destructor gives both back; if none qualifies, the function returns the reference
 * itself.
 */
#include "engine/services/SdlRumble.h"

#include "engine/core/Debug.h"

#include <SDL.h>

namespace Engine {

namespace {

class SdlRumble final : public RumbleOutput {
public:
    explicit SdlRumble(SDL_Joystick* joystick) : _joystick(joystick) {}
    ~SdlRumble() override {
        // After SDL_Quit the joystick is already closed and freed: touching it would be a use after free.
        if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
            // The joystick is closed first, while this object's reference still keeps the
            // subsystem running.
            SDL_JoystickClose(_joystick);
            SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        }
    }
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    // Amplitude 1 becomes 257 and 255 becomes 65535, so the cast loses nothing for amplitudes
    // within 1..255.
    bool Rumble(int amplitude, int durationMs) override {
        // Both motors at the same strength: 1..255 maps onto SDL's 0..65535.
        const auto strength = static_cast<Uint16>(amplitude * 257);
        return SDL_JoystickRumble(_joystick, strength, strength, static_cast<Uint32>(durationMs)) == 0;
    }

    std::string Name() const override {
        const char* name = SDL_JoystickName(_joystick);
        return name != nullptr ? name : "joystick";
    }

private:
    SDL_Joystick* _joystick;
};

}  // namespace

std::unique_ptr<RumbleOutput> OpenSdlRumble() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        Debug::LogWarning(std::string("Haptics: SDL joystick subsystem unavailable (") + SDL_GetError() +
                          "); pulses are recorded only");
        return nullptr;
    }
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        if (joystick == nullptr) {
            continue;
        }
        if (SDL_JoystickHasRumble(joystick) == SDL_TRUE) {
            auto output = std::make_unique<SdlRumble>(joystick);
            Debug::Log("Haptics: pulses play on " + output->Name());
            return output;
        }
        SDL_JoystickClose(joystick);
    }
    // No SdlRumble took over the reference from SDL_InitSubSystem, so it is released here.
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    Debug::Log("Haptics: no rumble device found; pulses are recorded only");
    return nullptr;
}

}  // namespace Engine
