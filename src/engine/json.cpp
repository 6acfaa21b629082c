#include "engine/json.h"

#include <nlohmann/json.hpp>

namespace tessgrid {
namespace {
using Node = nlohmann::ordered_json;
Node* N(void* p) {
  return static_cast<Node*>(p);
}
}  // namespace

JsonType JsonView::Type() const {
  if (!node_) return JsonType::Missing;
  switch (N(node_)->type()) {
    case Node::value_t::null: return JsonType::Null;
    case Node::value_t::boolean: return JsonType::Bool;
    case Node::value_t::number_integer:
    case Node::value_t::number_unsigned: return JsonType::Int;
    case Node::value_t::number_float: return JsonType::Float;
    case Node::value_t::string: return JsonType::String;
    case Node::value_t::array: return JsonType::Array;
    case Node::value_t::object: return JsonType::Object;
    default: return JsonType::Null;
  }
}

bool JsonView::Read(std::int64_t& out) const {
  if (!node_) return false;
  const Node& n = *N(node_);
  if (n.is_number_unsigned()) {
    auto u = n.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT64_MAX)) return false;
    out = static_cast<std::int64_t>(u);
    return true;
  }
  if (n.is_number_integer()) {
    out = n.get<std::int64_t>();
    return true;
  }
  if (n.is_number_float()) {
    double d = n.get<double>();
    if (d != d || d < -9.2e18 || d > 9.2e18) return false;
    out = static_cast<std::int64_t>(d);
    return true;
  }
  return false;
}

bool JsonView::Read(double& out) const {
  if (!node_ || !N(node_)->is_number()) return false;
  out = N(node_)->get<double>();
  return true;
}

bool JsonView::Read(bool& out) const {
  if (!node_ || !N(node_)->is_boolean()) return false;
  out = N(node_)->get<bool>();
  return true;
}

bool JsonView::Read(std::string& out) const {
  if (!node_ || !N(node_)->is_string()) return false;
  out = N(node_)->get_ref<const std::string&>();
  return true;
}

std::int64_t JsonView::Int(std::int64_t fallback) const {
  Read(fallback);
  return fallback;
}
double JsonView::Number(double fallback) const {
  Read(fallback);
  return fallback;
}
bool JsonView::Bool(bool fallback) const {
  Read(fallback);
  return fallback;
}
std::string JsonView::String(std::string_view fallback) const {
  std::string out(fallback);
  Read(out);
  return out;
}

JsonView JsonView::Get(std::string_view key) const {
  if (!node_ || !N(node_)->is_object()) return {};
  auto it = N(node_)->find(key);
  if (it == N(node_)->end()) return {};
  return JsonView(&*it);
}

JsonView JsonView::At(std::size_t index) const {
  if (!node_ || !N(node_)->is_array() || index >= N(node_)->size()) return {};
  return JsonView(&(*N(node_))[index]);
}

std::size_t JsonView::Size() const {
  if (!node_) return 0;
  const Node& n = *N(node_);
  return (n.is_array() || n.is_object()) ? n.size() : 0;
}

std::vector<std::string> JsonView::Keys() const {
  std::vector<std::string> keys;
  if (IsObject())
    for (auto& [k, v] : N(node_)->items()) keys.push_back(k);
  return keys;
}

void JsonView::ForEach(const std::function<void(std::string_view, JsonView)>& fn) const {
  if (!node_) return;
  Node& n = *N(node_);
  if (n.is_object()) {
    for (auto it = n.begin(); it != n.end(); ++it) fn(it.key(), JsonView(&*it));
  } else if (n.is_array()) {
    for (auto& v : n) fn({}, JsonView(&v));
  }
}

JsonView JsonView::Set(std::string_view key) const {
  if (!node_) return {};
  Node& n = *N(node_);
  if (!n.is_object()) n = Node::object();
  return JsonView(&n[std::string(key)]);
}

JsonView JsonView::Append() const {
  if (!node_) return {};
  Node& n = *N(node_);
  if (!n.is_array()) n = Node::array();
  n.push_back(nullptr);
  return JsonView(&n.back());
}

bool JsonView::Erase(std::string_view key) const {
  if (!IsObject()) return false;
  return N(node_)->erase(std::string(key)) > 0;
}

void JsonView::SetNull() const {
  if (node_) *N(node_) = nullptr;
}
void JsonView::SetInt(std::int64_t v) const {
  if (node_) *N(node_) = v;
}
void JsonView::SetNumber(double v) const {
  if (node_) *N(node_) = v;
}
void JsonView::SetBool(bool v) const {
  if (node_) *N(node_) = v;
}
void JsonView::SetString(std::string_view v) const {
  if (node_) *N(node_) = std::string(v);
}
void JsonView::MakeObject() const {
  if (node_) *N(node_) = Node::object();
}
void JsonView::MakeArray() const {
  if (node_) *N(node_) = Node::array();
}
void JsonView::Assign(JsonView other) const {
  if (!node_) return;
  if (other.node_)
    *N(node_) = *N(other.node_);
  else
    *N(node_) = nullptr;
}

std::string JsonView::Dump(int indent) const {
  if (!node_) return "null";
  // Invalid UTF-8 from outside is replaced rather than thrown on.
  return N(node_)->dump(indent, ' ', false, Node::error_handler_t::replace);
}

bool JsonView::operator==(const JsonView& other) const {
  if (!node_ || !other.node_) return node_ == other.node_;
  return *N(node_) == *N(other.node_);
}

Json::Json() : JsonView(new Node()) {}
Json::Json(const Json& other) : JsonView(new Node(*N(other.node_))) {}
// A moved-from document is left empty, never null; running out of memory here ends the game as it
// would anywhere else.
Json::Json(Json&& other) noexcept : JsonView(other.node_) {  // NOLINT(bugprone-exception-escape)
  other.node_ = new Node();                                  // NOLINT(bugprone-unhandled-exception-at-new)
}
Json& Json::operator=(const Json& other) {
  if (this != &other) *N(node_) = *N(other.node_);
  return *this;
}
Json& Json::operator=(Json&& other) noexcept {
  std::swap(node_, other.node_);
  return *this;
}
Json::~Json() {
  delete N(node_);
}

Json Json::Object() {
  Json j;
  j.MakeObject();
  return j;
}
Json Json::Array() {
  Json j;
  j.MakeArray();
  return j;
}
Json Json::Copy(JsonView view) {
  Json j;
  j.Assign(view);
  return j;
}

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
  Node parsed = Node::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded()) {
    if (error) {
      try {
        Node ignored = Node::parse(text.begin(), text.end());
        (void)ignored;
      } catch (const std::exception& e) {
        *error = e.what();
      }
    }
    return std::nullopt;
  }
  Json j;
  *N(j.node_) = std::move(parsed);
  return j;
}

}  // namespace tessgrid
