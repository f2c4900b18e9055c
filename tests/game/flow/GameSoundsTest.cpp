// The game's sounds as a player hears them: every AudioConfig record of the shipped content has a
// clip that is loud enough at its record's volume, no two sound alike (they differ in length, in
// spectrum or in how their energy falls over time), the rotors reach a phone's speaker, and the
// busiest mix stays clean. The clips are written to <build>/sounds/<ID>.wav for a person to
// listen to.

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <filesystem>
#include <map>
#include <numbers>

#include "FlowTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "game/flow/audio/AudioConfig.h"
#include "game/flow/audio/AudioManager.h"
#include "support/ContentPath.h"

namespace Rooftop::Flow::Testing {
namespace {

// Every sound the game plays by name.
const char* const kGameSounds[] = {"MainTheme",        "Helicopter_Rotors", "Level_Complete", "Level_Failed",
                                   "Upgrade_Purchase", "Gun_Fire",          "Gun_Reloading",  "Dynamite_Explosion",
                                   "Barrel_Explosion", "Crate_Destroy",     "Zombie_Death",   "Armor_Break",
                                   "Firework_FX",      "Button_Click",      "Coin_Collect"};

constexpr int kFrame = 2048;      // samples per spectrum frame
constexpr int kBands = 9;         // octaves from 40 Hz
constexpr float kLowest = 40.0f;  // Hz, bottom of the first octave
constexpr int kSlices = 8;        // parts of the clip the energy curve is measured over

void Fft(std::vector<std::complex<double>>& x) {
    const std::size_t n = x.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * w;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// What a listener tells sounds apart by, measured on the mono mix of a clip.
struct Character {
    float seconds = 0.0f;
    float loudestDb = -120.0f;              // RMS of the loudest 50 ms, at the record's volume
    std::array<float, kBands> bandsDb{};    // share of the energy per octave, dB
    std::array<float, kSlices> slicesDb{};  // share of the energy per eighth of the clip, dB
};

float Db(double share) {
    return static_cast<float>(10.0 * std::log10(std::max(share, 1e-6)));
}

Character Measure(const Engine::AudioClip& clip, float volume) {
    const int channels = clip.channels();
    std::vector<float> mono(clip.samples());
    for (std::size_t i = 0; i < mono.size(); ++i) {
        for (int c = 0; c < channels; ++c) mono[i] += clip.data()[i * channels + c] / static_cast<float>(channels);
    }
    Character ch;
    ch.seconds = clip.length();
    const std::size_t window = static_cast<std::size_t>(clip.frequency() / 20);
    double sum = 0.0, loudest = 0.0, total = 0.0;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        sum += static_cast<double>(mono[i]) * mono[i];
        if (i >= window) sum -= static_cast<double>(mono[i - window]) * mono[i - window];
        loudest = std::max(loudest, sum / static_cast<double>(std::min(i + 1, window)));
        total += static_cast<double>(mono[i]) * mono[i];
    }
    ch.loudestDb = Db(loudest * volume * volume);
    std::array<double, kSlices> slices{};
    for (std::size_t i = 0; i < mono.size(); ++i) {
        slices[std::min<std::size_t>(i * kSlices / mono.size(), kSlices - 1)] += static_cast<double>(mono[i]) * mono[i];
    }
    for (int s = 0; s < kSlices; ++s) ch.slicesDb[s] = Db(slices[s] / std::max(total, 1e-12));
    std::array<double, kBands> bands{};
    std::vector<std::complex<double>> frame(kFrame);
    for (std::size_t start = 0; start < mono.size(); start += kFrame / 2) {
        for (int k = 0; k < kFrame; ++k) {
            const std::size_t i = start + static_cast<std::size_t>(k);
            const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * k / (kFrame - 1));
            frame[k] = i < mono.size() ? mono[i] * hann : 0.0;
        }
        Fft(frame);
        for (int k = 1; k < kFrame / 2; ++k) {
            const double hz = static_cast<double>(k) * clip.frequency() / kFrame;
            const int band = static_cast<int>(std::floor(std::log2(hz / kLowest)));
            if (band >= 0 && band < kBands) bands[band] += std::norm(frame[k]);
        }
    }
    double spectrum = 0.0;
    for (double b : bands) spectrum += b;
    for (int b = 0; b < kBands; ++b) ch.bandsDb[b] = Db(bands[b] / std::max(spectrum, 1e-12));
    return ch;
}

// Share of a clip's energy above `hz`, from the spectrum of its mono mix.
double ShareAbove(const Engine::AudioClip& clip, double hz) {
    double above = 0.0, all = 0.0;
    std::vector<std::complex<double>> frame(kFrame);
    const std::vector<float>& data = clip.data();
    const std::size_t frames = clip.samples();
    for (std::size_t start = 0; start + kFrame <= frames; start += kFrame / 2) {
        for (int k = 0; k < kFrame; ++k) {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * k / (kFrame - 1));
            double mono = 0.0;
            for (int c = 0; c < clip.channels(); ++c) mono += data[(start + k) * clip.channels() + c];
            frame[k] = mono * hann;
        }
        Fft(frame);
        for (int k = 1; k < kFrame / 2; ++k) {
            const double energy = std::norm(frame[k]);
            all += energy;
            if (static_cast<double>(k) * clip.frequency() / kFrame > hz) above += energy;
        }
    }
    return all > 0.0 ? above / all : 0.0;
}

// Mean difference of two profiles in dB, each floored where a listener no longer hears a share.
template <std::size_t N>
float ProfileDistance(const std::array<float, N>& a, const std::array<float, N>& b) {
    constexpr float kFloor = -30.0f;
    float d = 0.0f;
    for (std::size_t i = 0; i < N; ++i) d += std::fabs(std::max(a[i], kFloor) - std::max(b[i], kFloor));
    return d / static_cast<float>(N);
}

class GameSoundsTest : public FlowSceneTest {
protected:
    void SetUp() override {
        FlowSceneTest::SetUp();
        Load(Engine::Testing::ContentPath());
        for (const auto& sound : content.Sounds) {
            if (sound && sound->AudioClip && !records.count(sound->ID)) records[sound->ID] = sound;
        }
    }
    std::map<std::string, std::shared_ptr<AudioConfig>> records;
};

TEST_F(GameSoundsTest, EverySoundHasARecordWithAClipLoudEnoughAtItsVolume) {
    const std::filesystem::path folder = std::filesystem::path(ROOFTOP_BINARY_DIR) / "sounds";
    std::filesystem::create_directories(folder);
    for (const char* id : kGameSounds) {
        ASSERT_TRUE(records.count(id)) << id << " has no record with a clip";
        const AudioConfig& record = *records[id];
        const Character ch = Measure(*record.AudioClip, record.Volume);
        // A quiet 50 ms is what a shot under the rotors and the theme has to beat.
        EXPECT_GT(ch.loudestDb, -20.0f) << id;
        EXPECT_TRUE(Engine::SaveWav(*record.AudioClip, (folder / (std::string(id) + ".wav")).string())) << id;
    }
}

TEST_F(GameSoundsTest, NoTwoSoundsAlike) {
    std::map<std::string, Character> measured;
    for (const char* id : kGameSounds) {
        ASSERT_TRUE(records.count(id)) << id;
        measured[id] = Measure(*records[id]->AudioClip, records[id]->Volume);
    }
    for (auto a = measured.begin(); a != measured.end(); ++a) {
        for (auto b = std::next(a); b != measured.end(); ++b) {
            const float lengths =
                std::max(a->second.seconds, b->second.seconds) / std::min(a->second.seconds, b->second.seconds);
            const float spectra = ProfileDistance(a->second.bandsDb, b->second.bandsDb);
            const float shapes = ProfileDistance(a->second.slicesDb, b->second.slicesDb);
            // Any one is enough to tell them apart: half as long again, or 4 dB apart on average
            // per octave or per eighth of the sound.
            EXPECT_TRUE(lengths > 1.5f || spectra > 4.0f || shapes > 4.0f)
                << a->first << " and " << b->first << " sound alike: length x" << lengths << ", spectrum " << spectra
                << " dB, shape " << shapes << " dB";
        }
    }
}

TEST_F(GameSoundsTest, TheRotorsCarryAbovePhoneSpeakersLowestNotes) {
    ASSERT_TRUE(records.count("Helicopter_Rotors"));
    // A phone's speaker plays little below 300 Hz: at least a third of the loop's energy sits above.
    EXPECT_GT(ShareAbove(*records["Helicopter_Rotors"]->AudioClip, 300.0), 1.0 / 3.0);
}

// Three seconds of the heaviest fire a level sees, over the rotors and the theme: a shot every
// tenth of a second, a blast every half second, a zombie falling every quarter. Each sound keeps
// to its voice cap and the limited mix never reaches full scale.
TEST_F(GameSoundsTest, TheBusiestMixKeepsItsVoiceCapsAndNeverReachesFullScale) {
    Build();
    Engine::AudioSystem& audio = runtime->Service<Engine::AudioSystem>();
    scene.Audio->Play("MainTheme");
    scene.Audio->Play("Helicopter_Rotors");
    constexpr int kFps = 64, kPerFrame = Engine::AudioSystem::kSampleRate / kFps;
    std::vector<float> block(kPerFrame * Engine::AudioSystem::kChannels);
    float peak = 0.0f;
    int fullScale = 0;
    for (int frame = 0; frame < 3 * kFps; ++frame) {
        if (frame % 6 == 0) scene.Audio->Play("Gun_Fire");
        if (frame % 32 == 0) scene.Audio->Play("Barrel_Explosion");
        if (frame % 16 == 8) scene.Audio->Play("Zombie_Death");
        ASSERT_LE(audio.VoicesOf(records["Gun_Fire"]->AudioClip.get()), 4u) << "frame " << frame;
        ASSERT_LE(audio.VoicesOf(records["Barrel_Explosion"]->AudioClip.get()), 3u) << "frame " << frame;
        audio.Mix(block.data(), kPerFrame);
        for (float sample : block) {
            peak = std::max(peak, std::fabs(sample));
            fullScale += std::fabs(sample) >= 1.0f;
        }
        Frames(1);
    }
    EXPECT_EQ(fullScale, 0);
    EXPECT_LE(peak, audio.limiter().ceiling() + 1e-6f);
}

}  // namespace
}  // namespace Rooftop::Flow::Testing
