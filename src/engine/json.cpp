/*
 * Puts nlohmann JSON behind JsonView, whose node_ is an untyped pointer to one value in a tree
 * that a Json owns. Readers and writers cast it back through N and act on the value in place; on
 * an invalid view readers give a fallback and writers do nothing. Objects are kept in
 * IndexedMembers, a vector in arrival order that gains a hash index as it grows. Parse checks the
 * nesting, builds the tree and hands it to a new Json. Adding or erasing a member or item can move
 * its neighbours, so views taken earlier must be fetched again.
 */
#include "engine/json.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace tessgrid {
namespace {

// SipHash-1-3 under a key drawn once a process: keys that an answer brings cannot be chosen to
// collide, so the member index below stays a constant cost a lookup whatever the keys.
struct HashKey {
  std::uint64_t k0, k1;
};
const HashKey& ProcessHashKey() {
  // Made on first use and then constant. An index filled under one key could not be searched under
  // another, so the key must not change while the process runs.
  static const HashKey key = [] {
    HashKey k{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
    try {
      std::random_device device;
      // One draw gives 32 bits, so two are joined for each 64-bit half.
      k.k0 = (static_cast<std::uint64_t>(device()) << 32) ^ device();
      k.k1 = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
      k.k0 ^= reinterpret_cast<std::uintptr_t>(&k);  // no entropy source: the load address at least
    }
    return k;
  }();
  return key;
}

// b has to stay between 1 and 63: a shift by 64 is undefined.
constexpr std::uint64_t Rotl(std::uint64_t x, int b) {
  return (x << b) | (x >> (64 - b));
}

std::uint64_t KeyHash(std::string_view s) {
  const HashKey& k = ProcessHashKey();
  std::uint64_t v0 = 0x736f6d6570736575ULL ^ k.k0, v1 = 0x646f72616e646f6dULL ^ k.k1;
  std::uint64_t v2 = 0x6c7967656e657261ULL ^ k.k0, v3 = 0x7465646279746573ULL ^ k.k1;
  auto round = [&] {
    v0 += v1;
    v1 = Rotl(v1, 13) ^ v0;
    v0 = Rotl(v0, 32);
    v2 += v3;
    v3 = Rotl(v3, 16) ^ v2;
    v0 += v3;
    v3 = Rotl(v3, 21) ^ v0;
    v2 += v1;
    v1 = Rotl(v1, 17) ^ v2;
    v2 = Rotl(v2, 32);
  };
  const std::size_t n = s.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t m;
    // Copied rather than read through a cast pointer, since the text may start at any address.
    // Byte order changes the hash between machines, which does not matter because the index lives
    // in memory only.
    std::memcpy(&m, s.data() + i, 8);
    v3 ^= m;
    round();
    v0 ^= m;
  }
  // The final word carries the low byte of the length on top and the 0 to 7 leftover bytes below
  // it. A 10-byte key sends 8 bytes through the loop, then puts 2 bytes in bits 0 to 15 and the
  // value 10 in the top byte.
  std::uint64_t last = static_cast<std::uint64_t>(n) << 56;
  // Each byte goes through unsigned char, or one above 127 could be sign-extended and overwrite
  // the bits above it.
  for (std::size_t j = 0; i + j < n; ++j)
    last |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[i + j])) << (8 * j);
  v3 ^= last;
  round();
  v0 ^= last;
  v2 ^= 0xff;
  round();
  round();
  round();
  return v0 ^ v1 ^ v2 ^ v3;
}

// An object's members in the order they came, as saved files and answers hold them, with a key
// index once the object is large enough for a search to cost more than keeping it. A plain
// ordered vector searches every member on each insert, so reading n keys would cost n².
// A repeated key keeps its first place and takes the last value, as before.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
struct IndexedMembers : std::vector<std::pair<const Key, T>, Allocator> {
  using key_type = Key;
  using mapped_type = T;
  using Container = std::vector<std::pair<const Key, T>, Allocator>;
  using iterator = typename Container::iterator;
  using const_iterator = typename Container::const_iterator;
  using size_type = typename Container::size_type;
  using value_type = typename Container::value_type;
  using key_compare = std::equal_to<>;

  // Below this many members a search is quicker than the index.
  static constexpr size_type INDEX_FROM = 16;
  // The largest size_type, which cannot be a member's place.
  static constexpr size_type NONE = static_cast<size_type>(-1);

  IndexedMembers() noexcept(noexcept(Container())) : Container{} {}
  explicit IndexedMembers(const Allocator& alloc) noexcept(noexcept(Container(alloc))) : Container{alloc} {}
  template <class It>
  IndexedMembers(It first, It last, const Allocator& alloc = Allocator()) : Container{alloc} {
    insert(first, last);
  }
  IndexedMembers(std::initializer_list<value_type> init, const Allocator& alloc = Allocator())
      : IndexedMembers(init.begin(), init.end(), alloc) {}

  template <class K>
  std::pair<iterator, bool> emplace(K&& key, T&& t) {
    // An existing key wins: t is not moved from, the old value stays, and false tells the caller
    // so. Overwriting is done by assigning through operator[].
    if (size_type at = Locate(key); at != NONE) return {this->begin() + static_cast<std::ptrdiff_t>(at), false};
    Container::emplace_back(std::forward<K>(key), std::forward<T>(t));
    Added();
    return {std::prev(this->end()), true};
  }

  template <class K>
  T& operator[](K&& key) {
    // A new key gets a default value, which is null for a JSON member. The reference holds only
    // until the next insert or erase.
    return emplace(std::forward<K>(key), T{}).first->second;
  }
  template <class K>
  const T& operator[](K&& key) const {
    // A const object cannot grow, so a missing key throws here instead of being added.
    return at(std::forward<K>(key));
  }

  template <class K>
  T& at(const K& key) {
    size_type i = Locate(key);
    if (i == NONE) throw std::out_of_range("key not found");
    return Container::operator[](i).second;
  }
  template <class K>
  const T& at(const K& key) const {
    size_type i = Locate(key);
    if (i == NONE) throw std::out_of_range("key not found");
    return Container::operator[](i).second;
  }

  template <class K>
  size_type count(const K& key) const {
    return Locate(key) == NONE ? 0 : 1;
  }

  template <class K>
  iterator find(const K& key) {
    size_type i = Locate(key);
    return i == NONE ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(i);
  }
  template <class K>
  const_iterator find(const K& key) const {
    size_type i = Locate(key);
    return i == NONE ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(i);
  }

  template <class K>
  size_type erase(const K& key) {
    size_type i = Locate(key);
    if (i == NONE) return 0;
    erase(this->begin() + static_cast<std::ptrdiff_t>(i));
    return 1;
  }
  // Being no template, this overload is the one chosen for an iterator, so the erase by key above
  // ends up here and does not call itself.
  iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
  iterator erase(iterator first, iterator last) {
    // With an empty range the loop below would destroy a member and rebuild it from itself.
    if (first == last) return first;
    const auto gone = std::distance(first, last);
    const auto offset = std::distance(this->begin(), first);
    // Keys are const, so the members after the gap are made again in place, one step forward.
    for (auto it = first; std::next(it, gone) != this->end(); ++it) {
      // Erasing b from a, b, c, d rebuilds c in b's place and d in c's place; resize then drops
      // the moved-from last one.
      it->~value_type();
      new (&*it) value_type{std::move(*std::next(it, gone))};
    }
    Container::resize(this->size() - static_cast<size_type>(gone));
    // Places after the gap moved: the index is made again (erasing costs a pass anyway).
    slots_.clear();
    if (this->size() >= INDEX_FROM) Reindex();
    return this->begin() + offset;
  }

  void clear() noexcept {
    Container::clear();
    slots_.clear();
  }

  // The key is const inside the pair and is copied; only the value can be moved.
  std::pair<iterator, bool> insert(value_type&& value) { return emplace(value.first, std::move(value.second)); }
  std::pair<iterator, bool> insert(const value_type& value) {
    if (size_type at = Locate(value.first); at != NONE) return {this->begin() + static_cast<std::ptrdiff_t>(at), false};
    Container::push_back(value);
    Added();
    return {std::prev(this->end()), true};
  }
  template <class It>
  void insert(It first, It last) {
    for (auto it = first; it != last; ++it) insert(*it);
  }

 private:
  std::string_view KeyAt(size_type i) const { return Container::operator[](i).first; }

  // Returns the member's place or NONE. An empty slots_ means a plain scan; otherwise slots_ has
  // to cover all the members, because a miss in it is taken as final.
  size_type Locate(std::string_view key) const {
    if (slots_.empty()) {
      for (size_type i = 0; i < this->size(); ++i)
        if (KeyAt(i) == key) return i;
      return NONE;
    }
    const size_type mask = slots_.size() - 1;
    // Slot counts are powers of two, so the mask acts as a modulo. Probing goes slot by slot and
    // wraps; it ends because at least half the slots are 0.
    for (size_type s = KeyHash(key) & mask;; s = (s + 1) & mask) {
      std::uint32_t held = slots_[s];
      if (held == 0) return NONE;
      if (KeyAt(held - 1) == key) return held - 1;
    }
  }
  // Needs a free slot and a key that is not in the index yet: it looks for a gap and does not
  // compare keys. Slots hold places, not pointers, so a copied object can keep its copied index.
  void Place(size_type i) {
    const size_type mask = slots_.size() - 1;
    size_type s = KeyHash(KeyAt(i)) & mask;
    while (slots_[s] != 0) s = (s + 1) & mask;
    slots_[s] = static_cast<std::uint32_t>(i + 1);
  }
  void Reindex() {
    // Doubles until the table is at most half full: 16 members get 64 slots, 33 members need 66
    // and get 128.
    size_type want = 64;
    while (want < this->size() * 2) want *= 2;
    slots_.assign(want, 0);
    for (size_type i = 0; i < this->size(); ++i) Place(i);
  }
  // Must follow each append. The 16th member finds slots_ empty and builds the index, members 17
  // to 32 are placed one by one, and the 33rd makes the table grow.
  void Added() {
    if (this->size() < INDEX_FROM) return;
    if (this->size() * 2 > slots_.size())
      Reindex();
    else
      Place(this->size() - 1);
  }

  // Open addressing, at most half full: each slot holds a member's place plus one, or 0.
  std::vector<std::uint32_t> slots_;
};

using Node = nlohmann::basic_json<IndexedMembers>;

// Whether arrays and objects nest deeper than MAX_DEPTH anywhere in the text. The parser itself
// keeps its own stack, but copying, comparing and writing a tree recurse once a level, so a file
// or an answer that nests without end would run the stack out long after it was read.
bool NestsTooDeep(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so an escaped quote does not end the string and brackets
      // inside strings are not counted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // 256 open levels pass and the 257th is refused.
      if (++depth > Json::MAX_DEPTH) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closing bracket must not wrap the unsigned depth around. Whether brackets match is
      // left to the parser.
      --depth;
    }
  }
  return false;
}
Node* N(void* p) {
  return static_cast<Node*>(p);
}
}  // namespace

JsonType JsonView::Type() const {
  if (!node_) return JsonType::Missing;
  switch (N(node_)->type()) {
    case Node::value_t::null: return JsonType::Null;
    case Node::value_t::boolean: return JsonType::Bool;
    // The parser stores whole numbers without a minus sign as unsigned, while SetInt stores signed
    // ones; callers see one Int type.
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
  // Tested first because is_number_integer is also true for unsigned values, and a large one would
  // turn negative in the signed read.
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
    // Converting NaN or a value beyond the 64-bit range is undefined, so the bounds sit just
    // inside about 9.22e18. A fraction is cut toward zero: 2.7 reads as 2.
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
  // Read leaves its argument alone when the type does not fit, so the fallback doubles as the
  // result. The three readers below work the same way.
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

// A missing key gives an invalid view, but a member holding null gives a valid one, so Has is true
// for it.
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

// Array items come with an empty key. fn may change values in place but must not add or erase
// entries of this container, as that would upset the running loop.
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
  // Any other kind of value, a string or number as much as null, is dropped for an empty object.
  // An existing member is returned with its value kept.
  if (!n.is_object()) n = Node::object();
  return JsonView(&n[std::string(key)]);
}

JsonView JsonView::Append() const {
  if (!node_) return {};
  Node& n = *N(node_);
  if (!n.is_array()) n = Node::array();
  // The new item starts as null, for the caller to fill through the returned view.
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
// The source is copied in full before the target changes, so a value can be assigned one of its
// own members. An invalid source writes null.
void JsonView::Assign(JsonView other) const {
  if (!node_) return;
  if (other.node_)
    *N(node_) = *N(other.node_);
  else
    *N(node_) = nullptr;
}

std::string JsonView::Dump(int indent) const {
  if (!node_) return "null";
  // Plain values are written as the serializer would write them, without making one.
  switch (N(node_)->type()) {
    case Node::value_t::null: return "null";
    case Node::value_t::boolean: return N(node_)->get<bool>() ? "true" : "false";
    case Node::value_t::number_integer: return std::to_string(N(node_)->get<std::int64_t>());
    case Node::value_t::number_unsigned: return std::to_string(N(node_)->get<std::uint64_t>());
    default: break;
  }
  // Invalid UTF-8 from outside is replaced rather than thrown on.
  return N(node_)->dump(indent, ' ', false, Node::error_handler_t::replace);
}

// Two invalid views are equal, but an invalid view differs from a valid null. Members are compared
// in order, so the same members in another order count as different.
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
  // The old tree goes to other and is freed when other is destroyed or replaced.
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
  if (NestsTooDeep(text)) {
    if (error) *error = fmt::format("nested deeper than {} levels", MAX_DEPTH);
    return std::nullopt;
  }
  // With exceptions off, bad text comes back as a discarded value.
  Node parsed = Node::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded()) {
    if (error) {
      try {
        // Parsed a second time with exceptions on, just to get the message; callers that pass no
        // error pointer skip this cost.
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
