#pragma once
// Reads synthesiser recipes from JSON (the format of content/audio/*.json). A bad recipe is
// refused with one error that names the file, the field's path and what was expected; unknown
// fields are refused too, so a misspelt name cannot silently fall back to a default.

#include <optional>
#include <string>

#include "engine/audio/SynthRecipe.h"

namespace Engine {

class AssetErrors;

// Parses recipe text; `file` names it in errors and gives the recipe its name (the file name
// without folder and extension).
std::optional<SynthRecipe> ParseSynthRecipe(const std::string& text, const std::string& file);
// The same with the complaints in `errors` (the content check lists them).
std::optional<SynthRecipe> ParseSynthRecipe(const std::string& text, const std::string& file, AssetErrors& errors);
// Reads and parses a recipe file.
std::optional<SynthRecipe> LoadSynthRecipe(const std::string& path);

}  // namespace Engine
