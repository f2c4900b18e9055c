#pragma once
// The authored records of one run (guns, bots, levels, sounds, upgrade tracks...), by type and
// string id. Every id has exactly one shared instance, so a value written into a record (the
// upgrades write into the gun and bullet records) is seen by every later read.
//
// Record files are JSON objects under content/records/, keyed by record type, then by id:
//   { "GunConfig": { "Rifle": { "FireRate": 10, "Bullet": "Explosive" } },
//     "BulletConfig": { "Explosive": { "Speed": 60 } } }
// A record refers to another by its id (a string). Files are read in name order through the
// engine's content reader (plain JSON: comments are refused as in every content file; a note goes
// in an "about" member); an id defined twice for one type is an error naming both files.
//
// Each record type is a struct with
//   static constexpr const char* RecordType = "GunConfig";
//   static std::shared_ptr<GunConfig> FromJson(const Engine::JsonField& fields, RecordReader& reader);
// registered once with RegisterType<GunConfig>() (see GameContent.h). FromJson reads its
// fields with defaults, reports bad values through `fields` (file, JSON path, what was expected)
// and resolves references through `reader`; records are built on first reference, so the order
// of types and files does not matter (a reference cycle is reported).
//
// Nothing is thrown: every fault is one line "<file>: <JSON path>: <what was expected>" in
// Errors(), also logged at error level. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetJson.h"

namespace Rooftop::Flow {

class RecordRegistry;

// What a record's FromJson uses to resolve the ids it names.
class RecordReader {
public:
    RecordReader(RecordRegistry& registry, std::string file, std::string id)
        : _registry(registry), _file(std::move(file)), _id(std::move(id)) {}
    // The record of type T whose id is the string in `field`; null (reported against `field`) when
    // the field is not a string or no such record exists. An absent optional field gives null
    // silently when `required` is false.
    template <class T>
    std::shared_ptr<T> Reference(const Engine::JsonField& field, bool required = true) {
        return std::static_pointer_cast<T>(ReferenceByType(T::RecordType, field, required));
    }
    // The same by type name, for types whose definition this reader's caller does not include.
    std::shared_ptr<void> ReferenceByType(const std::string& type, const Engine::JsonField& field,
                                          bool required = true);
    // The content folder the records come from (for records that name other content files).
    const std::string& contentRoot() const;
    // Reads another content file (a level file) whose faults are reported under its own name.
    // False when the file is missing, is not JSON, or `read` reported anything.
    bool ReadContentFile(const std::string& path, const std::function<void(const Engine::JsonField& root)>& read);
    const std::string& file() const { return _file; }
    // The id of the record being read.
    const std::string& id() const { return _id; }

private:
    RecordRegistry& _registry;
    std::string _file;
    std::string _id;
};

class RecordRegistry {
public:
    using Builder = std::function<std::shared_ptr<void>(const Engine::JsonField& fields, RecordReader& reader)>;

    RecordRegistry() = default;
    RecordRegistry(const RecordRegistry&) = delete;
    RecordRegistry& operator=(const RecordRegistry&) = delete;

    // Registers a record type (T::RecordType, T::FromJson). A second registration is ignored.
    template <class T>
    void RegisterType() {
        RegisterBuilder(T::RecordType,
                        [](const Engine::JsonField& fields, RecordReader& reader) -> std::shared_ptr<void> {
                            return T::FromJson(fields, reader);
                        });
    }
    void RegisterBuilder(const std::string& type, Builder builder);
    bool HasType(const std::string& type) const;

    // Reads every *.json file of `contentRoot`/records (name order) and builds every record.
    // False when anything was reported; the records that built stay usable.
    bool LoadFolder(const std::string& contentRoot);
    // Adds the records of one document (tests, tools); call Build() after the last one.
    bool AddDocument(const std::string& text, const std::string& fileLabel);
    // Builds every record added and not yet built.
    bool Build();

    // The one instance of a record; null when there is none (no message: callers decide).
    template <class T>
    std::shared_ptr<T> Get(const std::string& id) const {
        return std::static_pointer_cast<T>(Find(T::RecordType, id));
    }
    std::shared_ptr<void> Find(const std::string& type, const std::string& id) const;
    // Whether some file defines the id, whether or not its record could be built.
    bool Defines(const std::string& type, const std::string& id) const;
    // Every record of a type, in id order.
    template <class T>
    std::vector<std::shared_ptr<T>> All() const {
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& id : Ids(T::RecordType)) out.push_back(Get<T>(id));
        return out;
    }
    std::vector<std::string> Ids(const std::string& type) const;
    // The file and JSON path a record was read from ("content/records/levels.json", "LevelConfig.Level01").
    std::string SourceOf(const std::string& type, const std::string& id) const;

    // Reports a fault found later (the content validator) in the same form as the load's own.
    void Report(const std::string& file, const std::string& path, const std::string& what);
    // Takes faults already worded and logged by a reader outside the registry (the bot rig) into Errors().
    void Collect(const std::vector<std::string>& lines);
    const std::vector<std::string>& Errors() const { return _errors; }
    bool ok() const { return _errors.empty(); }

    const std::string& contentRoot() const { return _contentRoot; }
    void SetContentRoot(std::string folder) { _contentRoot = std::move(folder); }

    // Takes over every type, record and fault of `other` (content loaded and checked on a registry
    // of its own, then put in place of the running one); `other` is left empty. Records already
    // handed out stay alive with their holders.
    void ReplaceWith(RecordRegistry&& other);

private:
    friend class RecordReader;
    enum class State { Unbuilt, Building, Built, Failed };
    struct Slot {
        std::shared_ptr<const Engine::ContentDocument> document;  // the file's, kept while its records are read
        const nlohmann::json* fields = nullptr;                   // this record's, inside `document`
        std::string file;
        State state = State::Unbuilt;
        std::shared_ptr<void> record;
    };
    struct TypeEntry {
        Builder builder;
        std::map<std::string, Slot> slots;  // by id
    };
    // Builds the record on first need; null when it cannot be built (reported).
    std::shared_ptr<void> Resolve(const std::string& type, const std::string& id, const Engine::JsonField* from);

    std::map<std::string, TypeEntry> _types;
    std::vector<std::string> _errors;
    std::string _contentRoot;
};

}  // namespace Rooftop::Flow
