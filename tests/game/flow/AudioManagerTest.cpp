// Sounds by name: one source per single sound, a pool per overlapping one, the double play of
// an overlapping sound's first source, recycling of finished sources, and the sound setting.

#include <vector>

#include "FlowTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "game/flow/GameManager.h"
#include "game/flow/audio/AudioConfig.h"
#include "game/flow/audio/AudioManager.h"

namespace Rooftop::Flow::Testing {
namespace {

class AudioManagerTest : public FlowSceneTest {
protected:
    int Playing(const std::string& name) {
        int n = 0;
        for (Engine::Transform* child : scene.Audio->AudioSources()->children()) {
            auto* source = child->gameObject()->GetComponent<Engine::AudioSource>();
            n += child->gameObject()->name() == name && source->isPlaying();
        }
        return n;
    }
    int Sources(const std::string& name) {
        int n = 0;
        for (Engine::Transform* child : scene.Audio->AudioSources()->children())
            n += child->gameObject()->name() == name;
        return n;
    }
    // Lets the mixer run past the end of the fixture's 50 ms clip.
    void MixPastTheClip() {
        std::vector<float> buffer(4800 * 2);
        runtime->Service<Engine::AudioSystem>().Mix(buffer.data(), 4800);
    }
};

TEST_F(AudioManagerTest, SourcesAreNamedByIdAndKindUnderAudioSources) {
    Build();
    ASSERT_TRUE(scene.Audio->AudioSources());
    EXPECT_EQ(scene.Audio->AudioSources()->gameObject()->name(), "Audio Sources");
    EXPECT_EQ(Sources("Helicopter_Rotors_s"), 1);
    EXPECT_EQ(Sources("Gun_Fire_m"), 1 + AudioManager::SourcesMadeInAdvance);  // the template and its pool
    EXPECT_TRUE(scene.Audio->SourceOf("Helicopter_Rotors")->loop());
}

TEST_F(AudioManagerTest, TheFirstPlayOfAnOverlappingSoundPlaysOneSourceTheSecondTwo) {
    Build();
    scene.Audio->Play("Gun_Fire");
    EXPECT_EQ(Playing("Gun_Fire_m"), 1);
    scene.Audio->Play("Gun_Fire");
    EXPECT_EQ(Playing("Gun_Fire_m"), 2);
    scene.Audio->Play("No_Such_Sound");
}

TEST_F(AudioManagerTest, FinishedOverlappingSourcesGoBackSoManyShotsNeedFewSources) {
    Build();
    for (int shot = 0; shot < 40; ++shot) {
        scene.Audio->Play("Gun_Fire");
        MixPastTheClip();
        Frames(1);
    }
    // The recorded first source and one fresh source per shot, reused: no source made beyond the pool.
    EXPECT_EQ(Sources("Gun_Fire_m"), 1 + AudioManager::SourcesMadeInAdvance);
}

TEST_F(AudioManagerTest, WithoutASpeakerTheNullOutputStillFinishesSoundsSoEveryShotIsHeard) {
    Build();
    runtime->Service<Engine::AudioSystem>().OpenNullOutput();  // as a headless game does
    for (int shot = 0; shot < 40; ++shot) {
        scene.Audio->Play("Gun_Fire");
        // The first source (restarted by every play) and this shot's own: the earlier ones ended
        // by the frames' time alone. Without an output they would all still play, the pool would
        // run dry and later shots would have no source.
        ASSERT_EQ(Playing("Gun_Fire_m"), shot == 0 ? 1 : 2) << "shot " << shot;
        Frames(4);  // 62.5 ms, past the 50 ms clip
    }
    EXPECT_EQ(Sources("Gun_Fire_m"), 1 + AudioManager::SourcesMadeInAdvance);
}

TEST_F(AudioManagerTest, WithSoundOffNothingPlaysButStopStillStops) {
    Build();
    scene.Audio->Play("Helicopter_Rotors");
    EXPECT_EQ(Playing("Helicopter_Rotors_s"), 1);
    scene.Game->SetAudio(false);
    scene.Audio->Stop("Helicopter_Rotors");
    EXPECT_EQ(Playing("Helicopter_Rotors_s"), 0);
    scene.Audio->Play("Helicopter_Rotors");
    scene.Audio->Play("Gun_Fire");
    EXPECT_EQ(Playing("Helicopter_Rotors_s"), 0);
    EXPECT_EQ(Playing("Gun_Fire_m"), 0);
}

TEST_F(AudioManagerTest, TheFirstRecordOfAnIdWins) {
    Load();
    std::shared_ptr<AudioConfig> rotors;
    for (const auto& sound : content.Sounds) {
        if (sound->ID == "Helicopter_Rotors") rotors = sound;
    }
    ASSERT_TRUE(rotors);
    auto second = std::make_shared<AudioConfig>(*rotors);
    second->Loop = !rotors->Loop;
    content.Sounds.push_back(second);
    Build();
    ASSERT_TRUE(scene.Audio->SourceOf("Helicopter_Rotors"));
    EXPECT_EQ(scene.Audio->SourceOf("Helicopter_Rotors")->loop(), rotors->Loop);
    EXPECT_EQ(Sources("Helicopter_Rotors_s"), 1);
}

}  // namespace
}  // namespace Rooftop::Flow::Testing
