#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace Engine {
namespace {

constexpr int kDeviceBufferFrames = 1024;     // about 21 ms at 48 kHz
constexpr double kRingCapacitySeconds = 0.2;  // mixing ahead never goes further than this

}  // namespace

SdlAudioOutput::SdlAudioOutput(int sampleRate, int channels)
    : _sampleRate(sampleRate),
      _channels(channels),
      _ring(static_cast<std::size_t>(std::ceil(sampleRate * kRingCapacitySeconds)), channels) {}

SdlAudioOutput::~SdlAudioOutput() {
    // After SDL_Quit the device is already closed and freed: touching it would be a use after free.
    if (!_holdsSubsystem || SDL_WasInit(SDL_INIT_AUDIO) == 0) return;
    if (_device != 0) SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(int sampleRate, int channels) {
    std::string failure;
    if (auto output = TryOpen(sampleRate, channels, failure)) return output;
    Debug::LogWarning("Audio: no sound device (" + failure + "); using SDL's dummy driver, nothing will be heard");
    // Override: an SDL_AUDIODRIVER naming a missing driver must not block the fallback.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    auto output = TryOpen(sampleRate, channels, failure);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // a later open tries the real driver again
    if (!output) Debug::LogError("Audio: the dummy driver failed too (" + failure + "); sound is off");
    return output;
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::TryOpen(int sampleRate, int channels, std::string& failure) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(sampleRate, channels));
    output->_holdsSubsystem = true;
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(channels);
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = &SdlAudioOutput::Pull;
    wanted.userdata = output.get();
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts to whatever the hardware wants, so the ring's format holds.
    output->_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (output->_device == 0) {
        failure = SDL_GetError();
        return nullptr;  // the destructor gives the subsystem reference back
    }
    output->_bufferFrames = obtained.samples;
    output->_driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "unknown";
    SDL_PauseAudioDevice(output->_device, 0);
    Debug::Log("Audio: playing on SDL's " + output->_driver + " driver, " + std::to_string(sampleRate) + " Hz");
    return output;
}

int SdlAudioOutput::FramesWanted(double frameSeconds) const {
    const double ahead = _bufferFrames + 2.0 * std::max(frameSeconds, 0.0) * _sampleRate;
    const auto target = static_cast<std::size_t>(std::min(ahead, static_cast<double>(_ring.capacityFrames())));
    const std::size_t queued = _ring.availableFrames();
    return target > queued ? static_cast<int>(target - queued) : 0;
}

int SdlAudioOutput::Submit(const float* interleaved, int frames) {
    return static_cast<int>(_ring.Write(interleaved, static_cast<std::size_t>(std::max(frames, 0))));
}

void SdlAudioOutput::Pull(void* self, std::uint8_t* stream, int bytes) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    auto* samples = reinterpret_cast<float*>(stream);
    const std::size_t frames = static_cast<std::size_t>(bytes) / (sizeof(float) * output._channels);
    const std::size_t got = output._ring.Read(samples, frames);
    std::fill(samples + got * output._channels, samples + frames * output._channels, 0.0f);
    output._framesPulled.fetch_add(frames, std::memory_order_relaxed);
    output._underrunFrames.fetch_add(frames - got, std::memory_order_relaxed);
}

}  // namespace Engine
