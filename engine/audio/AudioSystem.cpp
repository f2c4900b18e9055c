/*
 * Mixes the registered sources into a block of samples and passes it to the outputs. At the end of
 * a frame FeedDevice asks the open output how many frames it wants, and Mix sums the sources,
 * limits the result and appends it to any capture. Sources enter and leave through Register and
 * Unregister, while StartVoice enforces the voice cap.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace Engine {

AudioSystem::AudioSystem(Runtime& runtime) : _runtime(runtime) {
    // The hook captures this object, so the destructor has to remove it.
    _hook = _runtime.AddHook(FrameStage::EndOfFrame, [this] { FeedDevice(); });
}

AudioSystem::~AudioSystem() {
    _runtime.RemoveHook(_hook);
    // The scene goes before the services, so sources have left already; never leave them dangling.
    for (AudioSource* source : _sources) source->_system = nullptr;
}

void AudioSystem::Mix(float* out, int frames) {
    if (frames <= 0) return;
    // Sources add to the buffer, so it must start at zero.
    std::fill(out, out + static_cast<std::size_t>(frames) * kChannels, 0.0f);
    for (AudioSource* source : _sources) source->MixInto(out, frames, kSampleRate);
    // Runs on the full sum and before the capture, so the recording holds the limited samples the
    // device gets.
    _limiter.Process(out, frames, kChannels);
    if (_capture) _capture->Append(out, frames);
}

bool AudioSystem::CaptureTo(const std::string& path) {
    // Any earlier recording is finished even if the new path fails to open.
    CloseCapture();
    _capture = WavCapture::Open(path, kSampleRate, kChannels);
    return _capture != nullptr;
}

bool AudioSystem::CloseCapture() {
    if (!_capture) return true;
    const bool ok = _capture->Close();
    _capture.reset();
    return ok;
}

bool AudioSystem::OpenDevice() {
    if (!_device) _device = SdlAudioOutput::Open(kSampleRate, kChannels);
    return _device != nullptr;
}

void AudioSystem::CloseDevice() {
    _device.reset();
}

void AudioSystem::OpenNullOutput() {
    if (!_nullOutput) _nullOutput = std::make_unique<NullAudioOutput>(kSampleRate);
}

void AudioSystem::CloseNullOutput() {
    _nullOutput.reset();
}

std::size_t AudioSystem::playingCount() const {
    return static_cast<std::size_t>(
        std::count_if(_sources.begin(), _sources.end(), [](const AudioSource* s) { return s->isPlaying(); }));
}

std::size_t AudioSystem::VoicesOf(const AudioClip* clip) const {
    return static_cast<std::size_t>(std::count_if(_sources.begin(), _sources.end(), [clip](const AudioSource* s) {
        return s->isPlaying() && s->clip().get() == clip;
    }));
}

std::uint64_t AudioSystem::StartVoice(AudioSource& source) {
    const std::uint64_t serial = ++_starts;
    const int cap = source.maxVoices();
    if (cap <= 0) return serial;
    const AudioClip* clip = source.clip().get();
    // Few sources play at once, so a scan per start is cheaper than keeping lists per clip.
    for (std::size_t voices = VoicesOf(clip); voices > static_cast<std::size_t>(cap); --voices) {
        AudioSource* oldest = nullptr;
        for (AudioSource* other : _sources) {
            // The starting source keeps its old serial until this call returns, so without the
            // skip a restarted source could be picked as the oldest. With cap 2 and two others
            // playing, the count is 3 and one round stops the lower serial.
            if (other == &source || !other->isPlaying() || other->clip().get() != clip) continue;
            if (!oldest || other->_startSerial < oldest->_startSerial) oldest = other;
        }
        if (!oldest) break;
        oldest->Stop();
    }
    return serial;
}

void AudioSystem::Register(AudioSource* source) {
    // A source listed twice would be mixed twice.
    if (std::find(_sources.begin(), _sources.end(), source) == _sources.end()) _sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    _sources.erase(std::remove(_sources.begin(), _sources.end(), source), _sources.end());
}

void AudioSystem::FeedDevice() {
    if (!_device && !_nullOutput) return;
    const double seconds = _runtime.time().unscaledDeltaTime;
    // The real device decides the amount when both outputs are open.
    const int frames = _device ? _device->FramesWanted(seconds) : _nullOutput->FramesWanted(seconds);
    if (frames <= 0) return;
    _scratch.resize(static_cast<std::size_t>(frames) * kChannels);
    Mix(_scratch.data(), frames);
    // With only the null output the samples go no further, but mixing them has still moved the
    // sources on and fed any capture.
    if (_device) _device->Submit(_scratch.data(), frames);
}

}  // namespace Engine
