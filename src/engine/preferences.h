// The preferences store: one flat object of numbers and strings, kept in memory and written
// whole to its file by Save().
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessgrid {

class Preferences {
 public:
  // Reads the file; a missing or unreadable one gives an empty store (moved aside when corrupt).
  void Open(const std::filesystem::path& file);
  bool Save();
  bool Loaded() const { return loaded_; }

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Whole numbers and floats are both numbers; a value of the other kind gives the fallback.
  std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
  double GetFloat(std::string_view key, double fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, std::int64_t value);
  void SetFloat(std::string_view key, double value);
  void SetString(std::string_view key, std::string_view value);

  bool Dirty() const { return dirty_; }

  // The keys that start with `prefix`, in order.
  std::vector<std::string> KeysStartingWith(std::string_view prefix) const;

  // Keys that nothing read or wrote since the file was opened are kept while they stay within
  // these bounds, in key order, and the rest are dropped, so a store filled by others cannot grow
  // without end. For a game that has started: before, its keys may not have been read yet.
  void DropUnused();
  // Far beyond the few hundred keys the game keeps itself.
  static constexpr std::size_t MAX_UNUSED_KEYS = 2000;
  static constexpr std::size_t MAX_UNUSED_BYTES = 128 << 10;

 private:
  using Value = std::variant<std::int64_t, double, std::string>;
  struct Entry {
    Value value;
    mutable bool used = false;  // read or written since the file was opened
  };
  const Entry* Find(std::string_view key) const;
  void Put(std::string_view key, Value value);
  std::map<std::string, Entry, std::less<>> values_;
  std::filesystem::path file_;
  bool loaded_ = false;
  bool dirty_ = false;
};

}  // namespace tessgrid
