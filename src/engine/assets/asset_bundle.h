// A bundle is a zip of named assets. Names are looked up lower-cased, with or without their
// extension ("homepage" finds "homepage.xml"). Opening never trusts the file: a malformed zip
// gives an error value.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tessgrid::assets {

// What was loaded from a bundle. The instance id tells apart assets for reference counting.
class Asset {
 public:
  Asset();
  virtual ~Asset() = default;
  std::uint64_t InstanceId() const { return id_; }

 private:
  std::uint64_t id_;
};

// Raw bytes of an entry: texts, tables, layouts, levels.
class TextAsset : public Asset {
 public:
  std::string text;
  static std::shared_ptr<TextAsset> Load(class AssetBundle& bundle, std::string_view name);
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
 public:
  static std::shared_ptr<AssetBundle> Open(const std::filesystem::path& file, std::string* error = nullptr);
  static std::shared_ptr<AssetBundle> FromMemory(std::string name, std::string bytes, std::string* error = nullptr);
  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  const std::string& Name() const { return name_; }
  // The stored entry name for an asset name, if there is one.
  std::optional<std::string> Resolve(std::string_view name) const;
  bool Has(std::string_view name) const { return Resolve(name).has_value(); }
  std::optional<std::string> Read(std::string_view name) const;
  const std::vector<std::string>& Entries() const { return entries_; }

  // Each asset is made once per bundle and kind, so repeated loads give the same instance.
  template <class T>
  std::shared_ptr<T> Cached(std::string_view name) const {
    auto it = cache_.find({typeid(T), std::string(name)});
    return it == cache_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }
  void Remember(std::type_index kind, std::string_view name, std::shared_ptr<Asset> asset) {
    cache_[{kind, std::string(name)}] = std::move(asset);
  }
  // Drops every asset made from the bundle; holders elsewhere keep theirs alive.
  void UnloadAssets() { cache_.clear(); }

 private:
  AssetBundle() = default;
  static std::shared_ptr<AssetBundle> FromSource(std::string name, std::unique_ptr<std::string> bytes, void* source,
                                                 std::string* error);
  struct Key {
    std::type_index kind;
    std::string name;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const { return k.kind.hash_code() ^ std::hash<std::string>()(k.name); }
  };
  std::string name_;
  std::unique_ptr<std::string> bytes_;  // for a bundle in memory; a file is read as needed
  void* zip_ = nullptr;
  std::vector<std::string> entries_;
  std::unordered_map<std::string, std::size_t> byName_;  // lower-cased entry names and stems
  mutable std::unordered_map<Key, std::shared_ptr<Asset>, KeyHash> cache_;
};

// Loads an asset of kind T (which has a static Load(bundle, name)) through the bundle's cache.
template <class T>
std::shared_ptr<T> LoadFromBundle(AssetBundle& bundle, std::string_view name) {
  if (auto cached = bundle.Cached<T>(name)) return cached;
  auto made = T::Load(bundle, name);
  if (made) bundle.Remember(typeid(T), name, made);
  return made;
}

}  // namespace tessgrid::assets
