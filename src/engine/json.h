// A light JSON interface: the parser itself stays in json.cpp, so game files compile fast.
// Members keep their insertion order; whole floats are written with ".0". A large object finds a
// member through an index, so reading or building one of n keys costs about n.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessgrid {

enum class JsonType { Missing, Null, Bool, Int, Float, String, Array, Object };

// A non-owning handle to one value inside a Json document. A view of a missing member is
// not valid; every reader returns its default there, and on a value of another type.
class JsonView {
 public:
  JsonView() = default;

  bool Valid() const { return node_ != nullptr; }
  JsonType Type() const;
  bool IsNull() const { return Type() == JsonType::Null; }
  bool IsObject() const { return Type() == JsonType::Object; }
  bool IsArray() const { return Type() == JsonType::Array; }
  bool IsString() const { return Type() == JsonType::String; }
  bool IsBool() const { return Type() == JsonType::Bool; }
  bool IsNumber() const { return Type() == JsonType::Int || Type() == JsonType::Float; }

  // Readers. Int accepts a whole float; Number accepts either kind of number.
  std::int64_t Int(std::int64_t fallback = 0) const;
  double Number(double fallback = 0) const;
  bool Bool(bool fallback = false) const;
  std::string String(std::string_view fallback = {}) const;
  // Reads into `out` only when the type fits; returns whether it did.
  bool Read(std::int64_t& out) const;
  bool Read(double& out) const;
  bool Read(bool& out) const;
  bool Read(std::string& out) const;

  JsonView operator[](std::string_view key) const { return Get(key); }
  JsonView Get(std::string_view key) const;
  bool Has(std::string_view key) const { return Get(key).Valid(); }
  JsonView At(std::size_t index) const;
  std::size_t Size() const;  // members of an object, items of an array, else 0
  std::vector<std::string> Keys() const;
  void ForEach(const std::function<void(std::string_view key, JsonView value)>& fn) const;

  // Writers. Set turns a null value into an object and returns the member, created as null.
  JsonView Set(std::string_view key) const;
  JsonView Append() const;  // turns a null value into an array
  bool Erase(std::string_view key) const;
  void SetNull() const;
  void SetInt(std::int64_t v) const;
  void SetNumber(double v) const;
  void SetBool(bool v) const;
  void SetString(std::string_view v) const;
  void MakeObject() const;
  void MakeArray() const;
  void Assign(JsonView other) const;  // deep copy

  std::string Dump(int indent = -1) const;
  bool operator==(const JsonView& other) const;

 protected:
  explicit JsonView(void* node) : node_(node) {}
  void* node_ = nullptr;
};

// An owning JSON document, null when made.
class Json : public JsonView {
 public:
  Json();
  Json(const Json& other);
  Json(Json&& other) noexcept;  // NOLINT(bugprone-exception-escape): see json.cpp
  Json& operator=(const Json& other);
  Json& operator=(Json&& other) noexcept;
  ~Json();

  static Json Object();
  static Json Array();
  static Json Copy(JsonView view);
  // Arrays and objects nested deeper than this are refused as malformed, before any tree is built.
  static constexpr std::size_t MAX_DEPTH = 256;
  // An error value for malformed text, never an exception.
  static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

  JsonView View() const { return *this; }
};

}  // namespace tessgrid
