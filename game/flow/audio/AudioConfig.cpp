/*
 * Turns one JSON record into an AudioConfig, checks its values and renders its clip on the spot.
 * Bad values are reported through the field's Fail, and the function still has a config to return,
 * possibly one without a clip.
 */
#include "game/flow/audio/AudioConfig.h"

#include "engine/audio/Synthesizer.h"
#include "game/base/records/RecordFields.h"
#include "game/base/records/RecordRegistry.h"

namespace Rooftop::Flow {
namespace {
constexpr int kMostVoices = 64;  // more than the mix ever plays at once
}  // namespace

std::shared_ptr<AudioConfig> AudioConfig::FromJson(const Engine::JsonField& fields, RecordReader& reader) {
    fields.ExpectOnly({"MultiplePlay", "Clip", "Pitch", "Volume", "PlayOnActivate", "Loop", "Voices"});
    auto config = std::make_shared<AudioConfig>();
    config->ID = reader.id();
    config->MultiplePlay = fields.Bool("MultiplePlay", false);
    config->Pitch = PositiveNumber(fields, "Pitch", 1.0f);
    config->Volume = fields.Number("Volume", 1.0f);
    if (config->Volume < 0.0f || config->Volume > 1.0f) fields["Volume"].Fail("expected a volume from 0 to 1");
    config->PlayOnActivate = fields.Bool("PlayOnActivate", false);
    config->Loop = fields.Bool("Loop", false);
    config->Voices = fields.Int("Voices", 0);
    if (config->Voices < 0 || config->Voices > kMostVoices) {
        fields["Voices"].Fail("expected a voice cap from 0 (none) to " + std::to_string(kMostVoices));
        // Falls back to no cap, so the rejected number is not passed on to a source.
        config->Voices = 0;
    }
    // The clip is the sound recipe content/audio/<Clip>.json, rendered now.
    const std::string clip = fields.String("Clip", config->ID);
    // The name, which defaults to the record's id, becomes part of a file path below, so it is
    // checked before it is joined. A rejected name leaves AudioClip null.
    if (!IsPlainName(clip)) {
        fields["Clip"].Fail("expected the name of a sound recipe in audio/");
        return config;
    }
    config->AudioClip = Engine::SynthesizeFile(reader.contentRoot() + "/audio/" + clip + ".json");
    if (!config->AudioClip) fields["Clip"].Fail("expected a sound recipe audio/" + clip + ".json that renders");
    return config;
}

}  // namespace Rooftop::Flow
