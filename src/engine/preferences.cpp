/*
 * Keeps the values in a map sorted by key, which Open fills from a JSON file and Save writes back
 * whole. Reads go through Find and writes through Put, and both mark the entry as used, so that
 * DropUnused can later trim what nothing has touched. Changes stay in memory with the dirty flag
 * raised until a Save succeeds.
 */
#include "engine/preferences.h"

#include "engine/files.h"
#include "engine/log.h"

namespace tessgrid {

void Preferences::Open(const std::filesystem::path& file) {
  file_ = file;
  values_.clear();
  Json j;
  // Any result but Loaded leaves the store empty, yet it still counts as loaded.
  if (files::LoadJson(file, j) == files::LoadResult::Loaded) {
    if (!j.IsObject()) {
      files::MoveAside(file);
    } else {
      // Values that are neither numbers nor strings match no branch, so they are missing from the
      // file after the next Save.
      j.ForEach([&](std::string_view key, JsonView v) {
        if (v.Type() == JsonType::Int)
          values_[std::string(key)] = Entry{v.Int()};
        else if (v.Type() == JsonType::Float)
          values_[std::string(key)] = Entry{v.Number()};
        else if (v.IsString())
          values_[std::string(key)] = Entry{v.String()};
      });
    }
  }
  loaded_ = true;
  dirty_ = false;
}

bool Preferences::Save() {
  if (file_.empty()) return false;
  Json j = Json::Object();
  for (const auto& [key, entry] : values_) {
    const Value& value = entry.value;
    JsonView v = j.Set(key);
    std::visit(
        [&](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, std::int64_t>)
            v.SetInt(x);
          else if constexpr (std::is_same_v<T, double>)
            v.SetNumber(x);
          else
            v.SetString(x);
        },
        value);
  }
  // A failed write leaves the dirty flag as it was, so the changes still count as unsaved.
  if (!files::WriteAtomic(file_, j.Dump(1))) return false;
  dirty_ = false;
  return true;
}

const Preferences::Entry* Preferences::Find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  // The flag is mutable so that const readers, HasKey among them, can keep a key from being
  // dropped.
  it->second.used = true;
  return &it->second;
}

void Preferences::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Entry{}).first;
  it->second.value = std::move(value);
  it->second.used = true;
  dirty_ = true;
}

void Preferences::DropUnused() {
  // Kept in order while they stay within the bound; past it they leave the store.
  std::size_t unusedKeys = 0, unusedBytes = 0;
  std::size_t dropped = 0;
  for (auto it = values_.begin(); it != values_.end();) {
    if (!it->second.used) {
      const auto* text = std::get_if<std::string>(&it->second.value);
      unusedBytes += it->first.size() + (text ? text->size() : sizeof(double));
      // Dropped entries stay in both totals, so once a bound is passed every later unused key goes
      // too, however small. With 2001 unused keys of few bytes, only the last in key order is
      // dropped.
      if (++unusedKeys > MAX_UNUSED_KEYS || unusedBytes > MAX_UNUSED_BYTES) {
        it = values_.erase(it);
        ++dropped;
        continue;
      }
    }
    ++it;
  }
  if (dropped == 0) return;
  dirty_ = true;
  log::Warn("preferences: {} keys that nothing reads were dropped past the bound", dropped);
}

std::vector<std::string> Preferences::KeysStartingWith(std::string_view prefix) const {
  std::vector<std::string> out;
  // Keys with a common prefix are adjacent in a sorted map, so the scan can stop at the first key
  // without it.
  for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.starts_with(prefix); ++it)
    out.push_back(it->first);
  return out;
}

bool Preferences::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Preferences::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

// A stored float is cut toward zero: 2.9 reads as 2 and -2.9 as -2. NaN fails the range test and
// gives the fallback.
std::int64_t Preferences::GetInt(std::string_view key, std::int64_t fallback) const {
  const Entry* e = Find(key);
  if (!e) return fallback;
  if (auto* i = std::get_if<std::int64_t>(&e->value)) return *i;
  // A float past any whole number is no count at all.
  if (auto* d = std::get_if<double>(&e->value))
    return *d >= -9.2e18 && *d <= 9.2e18 ? static_cast<std::int64_t>(*d) : fallback;
  return fallback;
}

double Preferences::GetFloat(std::string_view key, double fallback) const {
  const Entry* e = Find(key);
  if (!e) return fallback;
  if (auto* d = std::get_if<double>(&e->value)) return *d;
  if (auto* i = std::get_if<std::int64_t>(&e->value)) return static_cast<double>(*i);
  return fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  const Entry* e = Find(key);
  if (!e) return std::string(fallback);
  if (auto* s = std::get_if<std::string>(&e->value)) return *s;
  return std::string(fallback);
}

void Preferences::SetInt(std::string_view key, std::int64_t value) {
  Put(key, value);
}
void Preferences::SetFloat(std::string_view key, double value) {
  Put(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

}  // namespace tessgrid
