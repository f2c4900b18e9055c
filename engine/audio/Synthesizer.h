#pragma once
// Renders synthesiser recipes into mono clips at the recipe's sample rate. Deterministic: the same
// recipe gives the same samples every time (noise is seeded by the recipe).

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipe.h"

namespace Engine {

// The most samples a recipe may render, counting every repeat of every part: four of the longest
// clips at the highest rate. Within every field's own limit, parts repeated thousands of times
// could otherwise take minutes and hundreds of megabytes.
constexpr double kMaxRenderedSamples = 4.0 * 120.0 * 192000.0;

// The clip of a recipe, named after it. Null (with an error) for a recipe without parts or one
// that renders more than kMaxRenderedSamples.
std::shared_ptr<AudioClip> Synthesize(const SynthRecipe& recipe);
// Loads, checks and renders one recipe file; null (with an error naming the file) when it is bad.
std::shared_ptr<AudioClip> SynthesizeFile(const std::string& path);
// Renders every *.json recipe in `folder` into `clips`, keyed by clip name. Bad files are left out
// with an error each; the answer is false when any file was bad or the folder cannot be read.
bool SynthesizeFolder(const std::string& folder, std::map<std::string, std::shared_ptr<AudioClip>>& clips);

}  // namespace Engine
