#include "game/flow/audio/AudioConfig.h"

#include "engine/audio/Synthesizer.h"
#include "game/base/records/RecordFields.h"
#include "game/base/records/RecordRegistry.h"

namespace Rooftop::Flow {

std::shared_ptr<AudioConfig> AudioConfig::FromJson(const Engine::JsonField& fields, RecordReader& reader) {
    fields.ExpectOnly({"MultiplePlay", "Clip", "Pitch", "Volume", "PlayOnActivate", "Loop"});
    auto config = std::make_shared<AudioConfig>();
    config->ID = reader.id();
    config->MultiplePlay = fields.Bool("MultiplePlay", false);
    config->Pitch = PositiveNumber(fields, "Pitch", 1.0f);
    config->Volume = fields.Number("Volume", 1.0f);
    if (config->Volume < 0.0f || config->Volume > 1.0f) fields["Volume"].Fail("expected a volume from 0 to 1");
    config->PlayOnActivate = fields.Bool("PlayOnActivate", false);
    config->Loop = fields.Bool("Loop", false);
    // The clip is the sound recipe content/audio/<Clip>.json, rendered now.
    const std::string clip = fields.String("Clip", config->ID);
    if (!IsPlainName(clip)) {
        fields["Clip"].Fail("expected the name of a sound recipe in audio/");
        return config;
    }
    config->AudioClip = Engine::SynthesizeFile(reader.contentRoot() + "/audio/" + clip + ".json");
    if (!config->AudioClip) fields["Clip"].Fail("expected a sound recipe audio/" + clip + ".json that renders");
    return config;
}

}  // namespace Rooftop::Flow
