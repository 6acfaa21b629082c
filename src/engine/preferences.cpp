#include "engine/preferences.h"

#include "engine/files.h"
#include "engine/log.h"

namespace tessgrid {

void Preferences::Open(const std::filesystem::path& file) {
  file_ = file;
  values_.clear();
  Json j;
  if (files::LoadJson(file, j) == files::LoadResult::Loaded) {
    if (!j.IsObject()) {
      files::MoveAside(file);
    } else {
      j.ForEach([&](std::string_view key, JsonView v) {
        if (v.Type() == JsonType::Int)
          values_[std::string(key)] = v.Int();
        else if (v.Type() == JsonType::Float)
          values_[std::string(key)] = v.Number();
        else if (v.IsString())
          values_[std::string(key)] = v.String();
      });
    }
  }
  loaded_ = true;
  dirty_ = false;
}

bool Preferences::Save() {
  if (file_.empty()) return false;
  Json j = Json::Object();
  for (const auto& [key, value] : values_) {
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
  if (!files::WriteAtomic(file_, j.Dump(1))) return false;
  dirty_ = false;
  return true;
}

bool Preferences::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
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

std::int64_t Preferences::GetInt(std::string_view key, std::int64_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* i = std::get_if<std::int64_t>(&it->second)) return *i;
  if (auto* d = std::get_if<double>(&it->second)) return static_cast<std::int64_t>(*d);
  return fallback;
}

double Preferences::GetFloat(std::string_view key, double fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* d = std::get_if<double>(&it->second)) return *d;
  if (auto* i = std::get_if<std::int64_t>(&it->second)) return static_cast<double>(*i);
  return fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(fallback);
}

void Preferences::SetInt(std::string_view key, std::int64_t value) {
  values_[std::string(key)] = value;
  dirty_ = true;
}
void Preferences::SetFloat(std::string_view key, double value) {
  values_[std::string(key)] = value;
  dirty_ = true;
}
void Preferences::SetString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
  dirty_ = true;
}

}  // namespace tessgrid
