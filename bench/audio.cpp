// Audio costs: mixing playing sources into the 48 kHz stereo output, and synthesising the game's
// sounds from their recipes. "realtime" is seconds of audio made per second of CPU time.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SynthRecipeParser.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Engine.h"

namespace {

using namespace Engine;

constexpr int kBlockFrames = 1024;  // one SDL device buffer, about 21 ms

// state.range(0) looping sources with different pitches, all through one mixer group at -6 dB.
void BM_MixPlayingSources(benchmark::State& state) {
    Debug::SetEchoToStderr(false);
    Runtime runtime;
    auto mixer = AudioMixer::Create("Main");
    mixer->ExposeVolume("Volume", *mixer->master());
    mixer->SetFloat("Volume", -6.0f);
    std::vector<float> tone(48000);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<float>((i * 7) % 200) / 200.0f - 0.5f;
    auto clip = AudioClip::FromFloat("tone", tone, 1, 44100);
    for (int i = 0; i < state.range(0); ++i) {
        auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->SetLoop(true);
        source->SetPitch(0.75f + 0.05f * static_cast<float>(i % 10));
        source->SetOutputAudioMixerGroup(mixer->master());
        source->Play();
    }
    AudioSystem& audio = runtime.Service<AudioSystem>();
    std::vector<float> out(kBlockFrames * AudioSystem::kChannels);
    for (auto _ : state) {
        audio.Mix(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["realtime"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kBlockFrames / AudioSystem::kSampleRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixPlayingSources)->Arg(1)->Arg(16)->Arg(64)->Arg(150)->Unit(benchmark::kMicrosecond);

// Every recipe of content/audio, parsed once, rendered per iteration.
void BM_SynthesizeGameSounds(benchmark::State& state) {
    Debug::SetEchoToStderr(false);
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    SynthesizeFolder(std::string(ROOFTOP_SOURCE_DIR) + "/content/audio", clips);
    std::vector<SynthRecipe> recipes;
    double seconds = 0.0;
    for (const auto& [name, clip] : clips) {
        recipes.push_back(*LoadSynthRecipe(std::string(ROOFTOP_SOURCE_DIR) + "/content/audio/" + name + ".json"));
        seconds += clip->length();
    }
    for (auto _ : state) {
        for (const SynthRecipe& recipe : recipes) benchmark::DoNotOptimize(Synthesize(recipe));
    }
    state.counters["recipes"] = static_cast<double>(recipes.size());
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynthesizeGameSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
