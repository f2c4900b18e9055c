#pragma once
// Loaded assets shared by all their users, keyed by type and source, so that a hundred zombies
// share one controller and its clips. A Runtime service; failed loads are not kept, so a fixed
// file loads on the next request.

#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "engine/content/AssetJson.h"
#include "engine/core/Runtime.h"

namespace Engine {

class AssetCache {
public:
    template <class T>
    std::shared_ptr<const T> Find(const AssetSource& source) const {
        auto it = _assets.find(Key<T>(source));
        return it == _assets.end() ? nullptr : std::static_pointer_cast<const T>(it->second);
    }
    template <class T>
    void Store(const AssetSource& source, std::shared_ptr<const T> asset) {
        if (asset) _assets[Key<T>(source)] = std::move(asset);
    }
    void Clear() { _assets.clear(); }

private:
    template <class T>
    static std::string Key(const AssetSource& source) {
        return std::string(typeid(T).name()) + "|" + source.CacheKey();
    }
    std::unordered_map<std::string, std::shared_ptr<const void>> _assets;
};

// The asset of type T at `source`, read and parsed once per Runtime (see ParseAsset).
template <class T>
std::shared_ptr<const T> LoadAsset(const AssetSource& source) {
    AssetCache& cache = Service<AssetCache>();
    if (auto cached = cache.Find<T>(source)) return cached;
    auto text = source.ReadText();
    if (!text) return nullptr;
    auto asset = ParseAsset<T>(*text, source);
    cache.Store(source, asset);
    return asset;
}

}  // namespace Engine
