/*
 * Loads records in two stages: AddDocument only files each record's JSON under its type and id,
 * then Build turns the filed ones into objects through the registered builders. A builder follows
 * references through RecordReader, which comes back into Resolve, so records build recursively and
 * the slot's state keeps each to one build. Types must be registered before documents are added,
 * as records of an unknown type are reported and skipped. Faults gather in _errors, and the
 * loading calls compare its size before and after to tell whether they added one.
 */
#include "game/base/records/RecordRegistry.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"

namespace Rooftop::Flow {
namespace {

// Also the path of the builder's root field, so load and build faults name a record alike:
// GunConfig and Rifle give GunConfig.Rifle.
std::string RecordPath(const std::string& type, const std::string& id) {
    return type + "." + id;
}

}  // namespace

std::shared_ptr<void> RecordReader::ReferenceByType(const std::string& type, const Engine::JsonField& field,
                                                    bool required) {
    if (!field.exists()) {
        // The required flag excuses only absence: a field that is not a string or names an unknown
        // id is reported either way.
        if (required) field.Fail("expected the id of a " + type + " record");
        return nullptr;
    }
    if (!field.isString()) {
        field.Fail("expected the id of a " + type + " record (a string)");
        return nullptr;
    }
    return _registry.Resolve(type, field.AsString(), &field);
}

const std::string& RecordReader::contentRoot() const {
    return _registry.contentRoot();
}

bool RecordReader::ReadContentFile(const std::string& path,
                                   const std::function<void(const Engine::JsonField& root)>& read) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        _registry.Report(path, "", "expected a readable file");
        return false;
    }
    // These faults go to the registry and not to the record being built, so a false result does
    // not by itself make that record Failed; its FromJson decides.
    Engine::AssetErrors errors(path);
    Engine::ReadAssetDocument(text.str(), errors, read);
    _registry.Collect(errors.lines());
    return errors.ok();
}

void RecordRegistry::Collect(const std::vector<std::string>& lines) {
    _errors.insert(_errors.end(), lines.begin(), lines.end());
}

void RecordRegistry::RegisterBuilder(const std::string& type, Builder builder) {
    TypeEntry& entry = _types[type];
    if (!entry.builder) entry.builder = std::move(builder);
}

bool RecordRegistry::HasType(const std::string& type) const {
    auto it = _types.find(type);
    return it != _types.end() && it->second.builder;
}

void RecordRegistry::ReplaceWith(RecordRegistry&& other) {
    _types = std::move(other._types);
    _errors = std::move(other._errors);
    _contentRoot = std::move(other._contentRoot);
    // A moved-from container has unspecified content, so clearing is what leaves other empty.
    other._types.clear();
    other._errors.clear();
    other._contentRoot.clear();
}

void RecordRegistry::Report(const std::string& file, const std::string& path, const std::string& what) {
    // An empty path drops its part: a.json, GunConfig.Rifle and x give "a.json: GunConfig.Rifle:
    // x", without the path "a.json: x".
    std::string line = file + ": " + (path.empty() ? std::string() : path + ": ") + what;
    Engine::Debug::LogError(line);
    _errors.push_back(std::move(line));
}

bool RecordRegistry::LoadFolder(const std::string& contentRoot) {
    // Set before Build, because builders may read it through RecordReader::contentRoot.
    _contentRoot = contentRoot;
    const std::size_t before = _errors.size();
    const std::filesystem::path folder = std::filesystem::path(contentRoot) / "records";
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
        if (item.is_regular_file() && item.path().extension() == ".json") files.push_back(item.path());
    }
    if (ec) {
        Report(folder.string(), "", "expected a readable records folder (" + ec.message() + ")");
        return false;
    }
    // Directory order is unspecified; sorting fixes which file wins when two define the same id,
    // as the first one read is kept.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            Report(path.string(), "", "expected a readable file");
            continue;
        }
        AddDocument(text.str(), path.string());
    }
    Build();
    // Faults from before this call do not count: 2 lines before and 2 after is a success.
    return _errors.size() == before;
}

bool RecordRegistry::AddDocument(const std::string& text, const std::string& fileLabel) {
    const std::size_t before = _errors.size();
    Engine::AssetErrors errors(fileLabel);
    const std::shared_ptr<const Engine::ContentDocument> document = Engine::ContentDocument::Parse(text, errors);
    // Later faults in this method go through Report, as lines added to errors after this point
    // would not be collected.
    Collect(errors.lines());
    if (!document) return false;
    const Engine::JsonField root = document->Root(errors);
    if (!root.isObject()) {
        Report(fileLabel, "(root)", "expected an object of record types");  // the document is the field
        return false;
    }
    root.ForEachMember([&](const std::string& type, const Engine::JsonField& records) {
        if (type == "about") return;
        if (!HasType(type)) {
            Report(fileLabel, type, "expected a known record type");
            return;
        }
        if (!records.isObject()) {
            Report(fileLabel, type, "expected an object of records by id");
            return;
        }
        TypeEntry& entry = _types[type];
        records.ForEachMember([&](const std::string& id, const Engine::JsonField& fields) {
            auto existing = entry.slots.find(id);
            if (existing != entry.slots.end()) {
                Report(fileLabel, RecordPath(type, id),
                       "expected each id once; it is defined in " + existing->second.file + " already");
                return;
            }
            if (!fields.isObject()) {
                // Nothing is stored, so the id stays free for a later document.
                Report(fileLabel, RecordPath(type, id), "expected an object of fields");
                return;
            }
            Slot slot;
            slot.document = document;
            slot.fields = fields.value();
            slot.file = fileLabel;
            entry.slots.emplace(id, std::move(slot));
        });
    });
    return _errors.size() == before;
}

bool RecordRegistry::Build() {
    const std::size_t before = _errors.size();
    for (auto& [type, entry] : _types) {
        for (auto& [id, slot] : entry.slots) {
            // A record that an earlier one referred to is Built or Failed by now. Resolve changes
            // slots but adds none, so the iteration stays valid.
            if (slot.state == State::Unbuilt) Resolve(type, id, nullptr);
        }
    }
    return _errors.size() == before;
}

std::shared_ptr<void> RecordRegistry::Resolve(const std::string& type, const std::string& id,
                                              const Engine::JsonField* from) {
    auto typeIt = _types.find(type);
    Slot* slot = nullptr;
    if (typeIt != _types.end()) {
        auto it = typeIt->second.slots.find(id);
        if (it != typeIt->second.slots.end()) slot = &it->second;
    }
    if (!slot) {
        if (from) from->Fail("expected the id of a " + type + " record; there is none \"" + id + "\"");
        return nullptr;
    }
    switch (slot->state) {
        case State::Built:
            return slot->record;
        case State::Failed:
            // Its fault is in Errors() already, so the referring field gets null without a second
            // line, and the referring record can still be built.
            return nullptr;
        case State::Building:
            if (from) from->Fail("expected a reference that does not lead back to " + type + " \"" + id + "\"");
            return nullptr;
        case State::Unbuilt:
            break;
    }
    // Marked before the builder runs, so that a cycle ends instead of recursing forever. If A
    // refers to B and B to A, resolving A builds B, whose reference finds A in Building: the fault
    // lands on B's field, B becomes Failed, and A's builder gets null for B.
    slot->state = State::Building;
    Engine::AssetErrors errors(slot->file);
    std::shared_ptr<void> record;
    {
        Engine::JsonField root(slot->fields, RecordPath(type, id), errors);
        RecordReader reader(*this, slot->file, id);
        record = typeIt->second.builder(root, reader);
    }
    Collect(errors.lines());
    // A reported fault discards the record even if the builder returned one; a null result with no
    // fault gets its own line, so no failure is silent.
    if (!errors.ok() || !record) {
        if (errors.ok()) Report(slot->file, RecordPath(type, id), "expected a record that can be built");
        slot->state = State::Failed;
        return nullptr;
    }
    slot->state = State::Built;
    slot->record = std::move(record);
    return slot->record;
}

std::shared_ptr<void> RecordRegistry::Find(const std::string& type, const std::string& id) const {
    auto typeIt = _types.find(type);
    if (typeIt == _types.end()) return nullptr;
    auto it = typeIt->second.slots.find(id);
    // Lookups do not build: an Unbuilt, Building or Failed record gives null, so Build has to run
    // first.
    if (it == typeIt->second.slots.end() || it->second.state != State::Built) return nullptr;
    return it->second.record;
}

bool RecordRegistry::Defines(const std::string& type, const std::string& id) const {
    auto typeIt = _types.find(type);
    return typeIt != _types.end() && typeIt->second.slots.count(id) != 0;
}

std::vector<std::string> RecordRegistry::Ids(const std::string& type) const {
    std::vector<std::string> ids;
    auto typeIt = _types.find(type);
    if (typeIt == _types.end()) return ids;
    for (const auto& [id, slot] : typeIt->second.slots) {
        // Only Built records are listed, so All() gets a non-null pointer for each id.
        if (slot.state == State::Built) ids.push_back(id);
    }
    return ids;
}

std::string RecordRegistry::SourceOf(const std::string& type, const std::string& id) const {
    auto typeIt = _types.find(type);
    if (typeIt == _types.end()) return {};
    auto it = typeIt->second.slots.find(id);
    return it == typeIt->second.slots.end() ? std::string() : it->second.file + ": " + RecordPath(type, id);
}

}  // namespace Rooftop::Flow
