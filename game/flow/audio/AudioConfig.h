#pragma once
// One named sound of the game: the clip (rendered from content/audio/<Clip>.json by the engine's
// synthesiser) and how its source plays it. Record type "AudioConfig", id = the sound's ID:
//   "AudioConfig": { "Gun_Fire": { "MultiplePlay": true, "Clip": "Gun_Fire", "Volume": 0.8, "Voices": 4 } }

#include <memory>
#include <string>

namespace Engine {
class AudioClip;
class JsonField;
}  // namespace Engine

namespace Rooftop::Flow {

class RecordReader;

struct AudioConfig {
    static constexpr const char* RecordType = "AudioConfig";

    std::string ID;             // what Play and Stop name (the record's id)
    bool MultiplePlay = false;  // may overlap itself: gets a pool of sources
    std::shared_ptr<Engine::AudioClip> AudioClip;
    float Pitch = 1.0f;
    float Volume = 1.0f;  // linear 0..1
    bool PlayOnActivate = false;
    bool Loop = false;
    // At most this many of the sound at once; a further play stops the oldest (0: no cap). Keeps a
    // burst of shots or blasts from stacking up into a wall of noise.
    int Voices = 0;

    static std::shared_ptr<AudioConfig> FromJson(const Engine::JsonField& fields, RecordReader& reader);
};

}  // namespace Rooftop::Flow
