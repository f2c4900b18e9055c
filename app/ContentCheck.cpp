#include "app/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "app/gui_demo/DemoWindows.h"
#include "engine/animation/AnimationClipLibrary.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/SynthRecipeParser.h"
#include "engine/content/AssetJson.h"
#include "game/base/records/RecordRegistry.h"
#include "game/flow/levels/LevelConfig.h"
#include "graphics/GraphicsSettings.h"
#include "gui/templates/GuiTemplateReader.h"
#include "gui/widgets/ColorsMap.h"

namespace Rooftop::App {
namespace {

namespace fs = std::filesystem;

// Checks one file's text; its complaints go to `errors`.
using Check = std::function<void(const std::string& relative, const std::string& text, Engine::AssetErrors& errors)>;

// A kind of content file: where it lives and how it is checked here.
struct Reader {
    const char* folder;  // relative to the content folder; "" for the folder itself
    const char* stem;    // one file's name without ".json", or null for every *.json there
    Check check;         // null: the game's load or the screens read these files already
    // A sound recipe's later fields mean little once an earlier one failed: its reader keeps the first.
    Engine::AssetErrors::Keep keep = Engine::AssetErrors::Keep::All;
};

void CheckGraphicsSettings(const std::string&, const std::string& text, Engine::AssetErrors& errors) {
    Brimlow::GameGraphics::GraphicsSettings::FromJson(text, errors);
}

void CheckColours(const std::string&, const std::string& text, Engine::AssetErrors& errors) {
    Engine::ReadAssetDocument(text, errors,
                              [](const Engine::JsonField& root) { Brimlow::Gui::Widgets::ColorsMap::FromJson(root); });
}

void CheckWindowTemplate(const std::string& relative, const std::string& text, Engine::AssetErrors& errors) {
    Rooftop::GuiDemo::RegisterDemoWindows();  // the classes the templates name
    Brimlow::Gui::Templates::GuiTemplateReader::Check(fs::path(relative).replace_extension().string(), text, errors);
}

// A controller has layers; any other animation document is a clip library.
void CheckAnimation(const std::string& relative, const std::string& text, Engine::AssetErrors& errors) {
    const Engine::AssetSource source = Engine::AssetSource::Resource(fs::path(relative).replace_extension().string());
    Engine::ReadAssetDocument(text, errors, [&](const Engine::JsonField& root) {
        if (root["layers"].present())
            Engine::AnimatorController::FromJson(root, source);
        else
            Engine::AnimationClipLibrary::FromJson(root, source);
    });
}

void CheckSoundRecipe(const std::string& relative, const std::string& text, Engine::AssetErrors& errors) {
    Engine::ParseSynthRecipe(text, relative, errors);
}

const Reader kReaders[] = {
    {"records", nullptr, nullptr},  // the records, and through them the level files they name
    {"flights", "intro", nullptr},  // the intro flight
    {"bots", "rig", nullptr},       // the bot templates
    {"bots", "limbs", nullptr},     // the figures' limbs (read with the bot templates)
    {"combat", "looks", nullptr},   // the combat templates' looks
    {"screens", nullptr, nullptr},  // the game's screens
    {"", "graphicsSettings", CheckGraphicsSettings},
    {"Gui", "Colors", CheckColours},
    {"Gui", nullptr, CheckWindowTemplate},
    {"animation", nullptr, CheckAnimation},
    {"audio", nullptr, CheckSoundRecipe, Engine::AssetErrors::Keep::First},
};

const Reader* ReaderOf(const fs::path& relative) {
    if (relative.extension() != ".json") return nullptr;
    const std::string folder = relative.parent_path().generic_string();
    const std::string stem = relative.stem().string();
    for (const Reader& reader : kReaders) {
        if (folder == reader.folder && (!reader.stem || stem == reader.stem)) return &reader;
    }
    return nullptr;
}

// The level files the level records name ("levels/01.json").
std::set<std::string> NamedLevels(const Flow::RecordRegistry& registry) {
    std::set<std::string> named;
    for (const auto& level : registry.All<Flow::LevelConfig>())
        named.insert("levels/" + level->LevelTemplate + ".json");
    return named;
}

}  // namespace

std::vector<std::string> CheckContentFiles(const std::string& contentRoot, const Flow::RecordRegistry& registry) {
    std::vector<std::string> faults;
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(contentRoot, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), contentRoot, ec));
    }
    if (ec) faults.push_back(contentRoot + ": expected a readable content folder (" + ec.message() + ")");
    std::sort(files.begin(), files.end());

    // Which level files are named is known once the records load cleanly; until then their own
    // faults say more than a list of level files that seem unnamed.
    const bool recordsLoaded = registry.ok();
    const std::set<std::string> namedLevels = NamedLevels(registry);
    for (const fs::path& relative : files) {
        const std::string name = relative.generic_string();
        const std::string label = contentRoot + "/" + name;
        if (relative.extension() == ".md") continue;  // notes for the authors
        if (relative.parent_path() == "levels" && relative.extension() == ".json") {
            if (recordsLoaded && !namedLevels.count(name))
                faults.push_back(label +
                                 ": expected a level file that a LevelConfig names in LevelTemplate; none does");
            continue;
        }
        const Reader* reader = ReaderOf(relative);
        if (!reader) {
            faults.push_back(
                label +
                ": expected a file that a reader of the content takes (records/, levels/, flights/intro, "
                "bots/rig, bots/limbs, combat/looks, screens/, graphicsSettings, Gui/, animation/, audio/ *.json, or "
                "notes *.md); "
                "nothing reads it");
            continue;
        }
        if (!reader->check) continue;
        Engine::AssetErrors errors(label, reader->keep);
        if (const std::optional<std::string> text = Engine::AssetSource::File(label).ReadText())
            reader->check(name, *text, errors);
        else
            errors.Report("", "expected a readable file");
        faults.insert(faults.end(), errors.lines().begin(), errors.lines().end());
    }
    return faults;
}

}  // namespace Rooftop::App
