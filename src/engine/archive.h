// Records list their saved fields once, for reading and writing:
//   void Fields(Archive& a) { a("Streak", Streak)("Score", Score); }
// Reading never trusts a type: a member of the wrong type, or missing, leaves the field as it was.
#pragma once
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/json.h"

namespace tessgrid {

class Archive;

// A saved number with its range, listed with its field: `a("Score", InRange(Score, 0, MAX))`.
// Read outside the range, however far (past the type's own too), it is read as the nearer
// bound; of another type it is left as it was. Written as it is.
template <class T>
struct Ranged {
  T& value;
  T lo, hi;
};
template <class T>
requires std::is_arithmetic_v<T> Ranged<T> InRange(T& value, std::type_identity_t<T> lo, std::type_identity_t<T> hi) {
  return {value, lo, hi};
}

template <class T>
concept Record = requires(T& t, Archive& a) {
  t.Fields(a);
};

class Archive {
 public:
  static Archive Reader(JsonView root) { return Archive(root, true); }
  static Archive Writer(JsonView root) { return Archive(root, false); }

  bool Reading() const { return reading_; }
  bool Writing() const { return !reading_; }
  JsonView Root() const { return root_; }

  template <class T>
  Archive& operator()(std::string_view name, T& value) {
    if (reading_) {
      JsonView v = root_.Get(name);
      if (v.Valid() && !ReadValue(v, value)) matched_ = false;
    } else {
      WriteValue(root_.Set(name), value);
    }
    return *this;
  }

  template <class T>
  Archive& operator()(std::string_view name, Ranged<T> r) {
    if (!reading_) {
      WriteValue(root_.Set(name), r.value);
      return *this;
    }
    JsonView v = root_.Get(name);
    if (!v.Valid() || v.IsNull()) return *this;
    std::int64_t whole = 0;
    double raw = 0;
    if (std::is_integral_v<T> && v.Type() == JsonType::Int && v.Read(whole))
      r.value = static_cast<T>(std::clamp<std::int64_t>(whole, r.lo, r.hi));
    else if (v.Read(raw))
      r.value = raw <= static_cast<double>(r.lo) ? r.lo : raw >= static_cast<double>(r.hi) ? r.hi : static_cast<T>(raw);
    else
      matched_ = false;
    return *this;
  }

  // Reads or writes a whole value at a view, for code that keeps records in containers. Reading
  // answers false when some member of the value had the wrong type (or an integer out of range)
  // and was left as it was; a null counts as absent.
  template <class T>
  static bool ReadValue(JsonView v, T& value) {
    if (v.IsNull() && !IsOptional<T>::value) return true;
    if constexpr (Record<T>) {
      if (!v.IsObject()) return false;
      Archive sub(v, true);
      value.Fields(sub);
      return sub.matched_;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
      return v.Read(value);
    } else if constexpr (std::is_enum_v<T>) {
      std::int64_t raw;
      if (!v.Read(raw)) return false;
      value = static_cast<T>(raw);
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      std::int64_t raw;
      if (!v.Read(raw) || raw < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
          (raw >= 0 && static_cast<std::uint64_t>(raw) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
        return false;
      value = static_cast<T>(raw);
      return true;
    } else if constexpr (std::is_floating_point_v<T>) {
      double raw;
      if (!v.Read(raw)) return false;
      value = static_cast<T>(raw);
      return true;
    } else if constexpr (IsVector<T>::value) {
      if (!v.IsArray()) return false;
      value.clear();
      bool all = true;
      for (std::size_t i = 0; i < v.Size(); ++i) {
        typename T::value_type item{};
        all = ReadValue(v.At(i), item) && all;
        value.push_back(std::move(item));
      }
      return all;
    } else if constexpr (IsStringMap<T>::value) {
      if (!v.IsObject()) return false;
      value.clear();
      bool all = true;
      v.ForEach([&](std::string_view key, JsonView item) {
        typename T::mapped_type m{};
        all = ReadValue(item, m) && all;
        value.emplace(std::string(key), std::move(m));
      });
      return all;
    } else if constexpr (IsOptional<T>::value) {
      if (v.IsNull()) {
        value.reset();
        return true;
      }
      typename T::value_type inner{};
      bool ok = ReadValue(v, inner);
      value = std::move(inner);
      return ok;
    } else if constexpr (std::is_same_v<T, Json>) {
      value = Json::Copy(v);
      return true;
    } else {
      static_assert(sizeof(T) == 0, "type cannot be archived");
    }
  }

  // False once a member read through this archive had the wrong type; for records whose Fields
  // read some members by hand and want to say so.
  bool Matched() const { return matched_; }
  void Mismatch() { matched_ = false; }

  template <class T>
  static void WriteValue(JsonView v, const T& value) {
    if constexpr (Record<T>) {
      v.MakeObject();
      Archive sub(v, false);
      const_cast<T&>(value).Fields(sub);
    } else if constexpr (std::is_same_v<T, bool>) {
      v.SetBool(value);
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
      v.SetInt(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
      v.SetNumber(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
      v.SetString(value);
    } else if constexpr (IsVector<T>::value) {
      v.MakeArray();
      for (const auto& item : value) WriteValue(v.Append(), item);
    } else if constexpr (IsStringMap<T>::value) {
      v.MakeObject();
      for (const auto& [key, item] : value) WriteValue(v.Set(key), item);
    } else if constexpr (IsOptional<T>::value) {
      if (value)
        WriteValue(v, *value);
      else
        v.SetNull();
    } else if constexpr (std::is_same_v<T, Json>) {
      v.Assign(value);
    } else {
      static_assert(sizeof(T) == 0, "type cannot be archived");
    }
  }

 private:
  Archive(JsonView root, bool reading) : root_(root), reading_(reading) {}

  template <class T>
  struct IsVector : std::false_type {};
  template <class T, class A>
  struct IsVector<std::vector<T, A>> : std::true_type {};
  template <class T>
  struct IsStringMap : std::false_type {};
  template <class T, class C, class A>
  struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
  template <class T>
  struct IsOptional : std::false_type {};
  template <class T>
  struct IsOptional<std::optional<T>> : std::true_type {};

  JsonView root_;
  bool reading_;
  bool matched_ = true;
};

// A record as a JSON document and back.
template <Record T>
Json ToJson(const T& record) {
  Json j = Json::Object();
  Archive::WriteValue(j.View(), record);
  return j;
}

// False when some member had the wrong type and kept its value.
template <Record T>
bool FromJson(JsonView v, T& record) {
  return Archive::ReadValue(v, record);
}

}  // namespace tessgrid
