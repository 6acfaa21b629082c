/*
 * Turns layout XML into trees of scene nodes. AddDefinitions fills the shared tables of colours,
 * styles and templates, and a build only reads them, so the definitions a layout uses must be
 * added before it is loaded. Load gets a layout's text from the source callback and hands it to
 * Parse, which turns it into Markup and runs a Build. The Build first expands the markup, merging
 * templates and styles and replacing "$" and "@" references, and only then makes nodes and
 * components from the finished result. Binder looks nodes up in a tree and collects what it fails
 * to find.
 */
#include "engine/layout/layout_library.h"

#include <algorithm>
#include <pugixml.hpp>

#include <fmt/format.h>

#include "engine/assets/asset_bundle.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"

namespace tessgrid::layout {

using scene::Attributes;
using scene::Markup;

namespace {

// Expand adds one for a step into a template's body and also for a step into a child node, so
// plain nesting uses up the same allowance. The root is at depth 0 and depth 17 fails, which also
// ends a template that contains itself.
constexpr int MAX_TEMPLATE_DEPTH = 16;

// The attributes that describe a node itself. When an instance of a template sets one of these,
// Expand copies it over the value on the template's root node. Other attributes reach the template
// only as parameters.
const char* const NODE_ATTRIBUTES[] = {"name",  "template", "style",  "anchor",  "pivot",    "pos",
                                       "size",  "width",    "height", "offsets", "rotation", "scale",
                                       "alpha", "order",    "active", "shown",   "hittable", "hit"};

bool IsNodeAttribute(std::string_view key) {
  return std::find(std::begin(NODE_ATTRIBUTES), std::end(NODE_ATTRIBUTES), key) != std::end(NODE_ATTRIBUTES);
}

int LineOf(std::string_view text, std::ptrdiff_t offset) {
  if (offset < 0) return 0;
  auto end = std::min<std::size_t>(static_cast<std::size_t>(offset), text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

// The casts to unsigned char matter because std::isspace is undefined for negative values, which
// bytes of UTF-8 text can be where char is signed.
std::string Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

// Recurses through the elements. The text must be the very buffer that was parsed, since the node
// offsets index into it. Text on both sides of a child element is joined into one string and
// trimmed only at its outer ends; comments are dropped.
Markup ToMarkup(const pugi::xml_node& x, std::string_view text) {
  Markup m;
  m.tag = x.name();
  m.line = LineOf(text, x.offset_debug());
  Attributes::Map attrs;
  for (auto a : x.attributes()) attrs[a.name()] = a.value();
  m.attributes = Attributes(std::move(attrs));
  for (auto child : x.children()) {
    if (child.type() == pugi::node_element)
      m.children.push_back(ToMarkup(child, text));
    else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      m.text += child.value();
  }
  m.text = Trimmed(m.text);
  return m;
}

// Parses a whole document into one root markup element.
bool ParseDocument(std::string_view xml, std::string_view name, Markup& out, std::string& error) {
  pugi::xml_document doc;
  // load_buffer parses a copy, so xml stays intact for counting lines afterwards. Naming the
  // encoding rules out a conversion, which would shift the offsets against the original bytes.
  pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r) {
    error = fmt::format("layout '{}' line {}: malformed XML: {}", name, LineOf(xml, r.offset), r.description());
    return false;
  }
  pugi::xml_node root = doc.document_element();
  if (!root) {
    error = fmt::format("layout '{}': empty document", name);
    return false;
  }
  out = ToMarkup(root, xml);
  return true;
}

// Returns the minimum and maximum anchor, with y growing upwards. Two numbers are a point used for
// both, so 0 and 1 mean the same as "top-left"; four are the minimum and then the maximum. Any
// other count gives nullopt, which Apply reports as a bad anchor.
std::optional<std::pair<glm::vec2, glm::vec2>> ParseAnchor(std::string_view s) {
  struct Named {
    std::string_view name;
    glm::vec2 min, max;
  };
  static const Named NAMED[] = {
      {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"stretch", {0, 0}, {1, 1}},       {"top", {0.5f, 1}, {0.5f, 1}},
      {"bottom", {0.5f, 0}, {0.5f, 0}},       {"left", {0, 0.5f}, {0, 0.5f}},    {"right", {1, 0.5f}, {1, 0.5f}},
      {"top-left", {0, 1}, {0, 1}},           {"top-right", {1, 1}, {1, 1}},     {"bottom-left", {0, 0}, {0, 0}},
      {"bottom-right", {1, 0}, {1, 0}},       {"stretch-top", {0, 1}, {1, 1}},   {"stretch-bottom", {0, 0}, {1, 0}},
      {"stretch-left", {0, 0}, {0, 1}},       {"stretch-right", {1, 0}, {1, 1}}, {"stretch-h", {0, 0.5f}, {1, 0.5f}},
      {"stretch-v", {0.5f, 0}, {0.5f, 1}},
  };
  for (const Named& n : NAMED)
    if (n.name == s) return std::make_pair(n.min, n.max);
  // Wrapped as a single attribute so that Floats can split and read the numbers.
  Attributes a(Attributes::Map{{"v", std::string(s)}});
  auto v = a.Floats("v");
  if (v.size() == 2) return std::make_pair(glm::vec2(v[0], v[1]), glm::vec2(v[0], v[1]));
  if (v.size() == 4) return std::make_pair(glm::vec2(v[0], v[1]), glm::vec2(v[2], v[3]));
  return std::nullopt;
}

}  // namespace

// One build of one layout: expands templates and styles, then makes the nodes.
struct LayoutLibrary::Build {
  const LayoutLibrary& lib;
  std::string name;
  std::string error;

  // Keeps the first message, as the one nearest the cause, and returns false so that callers can
  // fail and return in one statement.
  bool Fail(int line, std::string message) {
    if (error.empty()) error = fmt::format("layout '{}' line {}: {}", name, line, message);
    return false;
  }

  // "$param" and "@colour" in a value.
  bool Resolve(std::string& value, const Attributes& params, int line) {
    std::string out;
    std::size_t i = 0;
    while (i < value.size()) {
      char c = value[i];
      // "$" counts anywhere in a value, "@" only as its first character, so text such as "a@b"
      // passes through untouched.
      if (c == '$' || (c == '@' && i == 0)) {
        std::size_t j = i + 1;
        while (j < value.size() && (std::isalnum(static_cast<unsigned char>(value[j])) || value[j] == '_' ||
                                    value[j] == '-' || value[j] == '.'))
          ++j;
        // The key runs over letters, digits, "_", "-" and "." and ends at anything else. With kind
        // set to "gem", "icon-$kind/big" becomes "icon-gem/big", while "$kind.png" looks for a
        // parameter called "kind.png".
        std::string key = value.substr(i + 1, j - i - 1);
        if (c == '$') {
          if (!params.Has(key)) return Fail(line, fmt::format("unknown parameter '${}'", key));
          out += params.Get(key);
        } else {
          auto it = lib.colors_.find(key);
          if (it == lib.colors_.end()) return Fail(line, fmt::format("unknown colour '@{}'", key));
          out += it->second;
        }
        i = j;
        continue;
      }
      out += c;
      ++i;
    }
    // Substituted text is not scanned again except in the case below: "$tint" with tint set to
    // "@gold" becomes "@gold", and a second pass turns that into the colour. A parameter holding
    // just "@" stays as text.
    value = std::move(out);
    // A parameter may itself name a colour.
    if (!value.empty() && value[0] == '@' && value != "@") return Resolve(value, params, line);
    return true;
  }

  // Applies style="a b" and resolves values, for one element (not its children).
  bool Prepare(Markup& m, const Attributes& params) {
    // Values are layered from weak to strong: the styles in the order listed, then the element's
    // own attributes. With style="a b", b wins over a where both set a key.
    Attributes::Map values;
    std::string styleList = m.attributes.String("style");
    // Resolved ahead of the rest because the style names may themselves come from a parameter.
    if (!Resolve(styleList, params, m.line)) return false;
    std::string_view styles = styleList;
    std::size_t pos = 0;
    while (pos < styles.size()) {
      std::size_t end = styles.find(' ', pos);
      if (end == std::string_view::npos) end = styles.size();
      std::string_view one = styles.substr(pos, end - pos);
      pos = end + 1;
      if (one.empty()) continue;
      auto it = lib.styles_.find(one);
      if (it == lib.styles_.end()) return Fail(m.line, fmt::format("unknown style '{}'", one));
      for (auto& [k, v] : it->second.attributes.All()) values[k] = v;
    }
    for (auto& [k, v] : m.attributes.All())
      if (k != "style") values[k] = v;
    // Resolving after the merge lets a style use "$param" with this element's parameters, and a
    // style value that the element overrides never needs its parameter to exist.
    for (auto& [k, v] : values)
      if (!Resolve(v, params, m.line)) return false;
    if (!m.text.empty() && !Resolve(m.text, params, m.line)) return false;
    m.attributes = Attributes(std::move(values));
    return true;
  }

  // Expands a <node> element: its template, its styles, its children.
  bool Expand(const Markup& in, const Attributes& params, Markup& out, int depth) {
    if (depth > MAX_TEMPLATE_DEPTH) return Fail(in.line, "templates nest too deep");
    Markup self = in;
    self.children.clear();
    // The instance's attributes are resolved here with the caller's parameters, so the template
    // receives finished values and not references to names it does not know.
    if (!Prepare(self, params)) return false;
    std::string_view templateName = self.attributes.Get("template");
    if (!templateName.empty()) {
      auto it = lib.templates_.find(templateName);
      if (it == lib.templates_.end()) return Fail(in.line, fmt::format("unknown template '{}'", templateName));
      const Markup& tpl = it->second;
      // Defaults from the template, then the instance's parameters.
      Attributes inner;
      // Defaults go in as written. One such as "@gold" is resolved where the template uses it as a
      // whole value. The name is left out because on a template it is the key in the library.
      for (auto& [k, v] : tpl.attributes.All())
        if (k != "name") inner.Set(k, v);
      // These replace the defaults of the same key. The caller's other parameters are not passed
      // on: a template sees its own defaults and what its instance sets, nothing more.
      for (auto& [k, v] : self.attributes.All())
        if (k != "template" && k != "name") inner.Set(k, v);
      const Markup* body = nullptr;
      for (auto& c : tpl.children)
        if (c.tag == "node") body = &c;
      if (!body) return Fail(tpl.line, fmt::format("template '{}' has no node", templateName));
      Markup expanded;
      // The body is expanded with the inner parameters alone and may itself be an instance of
      // another template.
      if (!Expand(*body, inner, expanded, depth + 1)) return false;
      // The instance's own placement overrides the template's.
      for (auto& [k, v] : self.attributes.All())
        if (IsNodeAttribute(k) && k != "template" && k != "style") expanded.attributes.Set(k, v);
      // Errors found later, while the node is being made, then point to the place where the
      // template is used.
      expanded.line = in.line;
      out = std::move(expanded);
    } else {
      out = std::move(self);
    }
    Markup* slot = templateName.empty() ? nullptr : FindSlot(out);
    for (const Markup& child : in.children) {
      if (child.tag == "node") {
        Markup c;
        // Uses the caller's params, not inner: a "$title" in a child written inside an instance
        // belongs to the surrounding template, not to the one being instantiated.
        if (!Expand(child, params, c, depth + 1)) return false;
        (slot ? slot : &out)->children.push_back(std::move(c));
        continue;
      }
      Markup comp = child;
      if (!Prepare(comp, params)) return false;
      if (!PrepareTree(comp.children, params)) return false;
      // A component the template already has (same kind, same id) takes the instance's
      // settings; others are added.
      auto existing = std::find_if(out.children.begin(), out.children.end(), [&](const Markup& m) {
        // Without a template nothing is merged, so an element may hold several components of one
        // kind. In an instance, two components that both lack an id count as the same one.
        return !templateName.empty() && m.tag == comp.tag && m.Get("id") == comp.Get("id");
      });
      if (existing != out.children.end()) {
        // Settings the instance does not mention keep the template's values. Sub-elements are
        // added after the template's own and replace none of them, and the text changes only if
        // the instance has some.
        for (auto& [k, v] : comp.attributes.All()) existing->attributes.Set(k, v);
        for (auto& sub : comp.children) existing->children.push_back(sub);
        if (!comp.text.empty()) existing->text = comp.text;
      } else {
        out.children.push_back(std::move(comp));
      }
    }
    return true;
  }

  // The node of a template that takes the instance's child nodes (slot="true"), if any.
  static Markup* FindSlot(Markup& m) {
    // Searches depth first in document order and takes the first match. The node passed in is not
    // tested itself, only those below it.
    for (Markup& c : m.children) {
      if (c.tag != "node") continue;
      if (c.attributes.Bool("slot", false)) return &c;
      if (Markup* deeper = FindSlot(c)) return deeper;
    }
    return nullptr;
  }

  // Resolves the children of a component element (a clip's states, say).
  bool PrepareTree(std::vector<Markup>& list, const Attributes& params) {
    // Styles and references work in here as on any element, but a template attribute is not
    // expanded.
    for (Markup& m : list) {
      if (!Prepare(m, params)) return false;
      if (!PrepareTree(m.children, params)) return false;
    }
    return true;
  }

  // Writes only what the markup gives, apart from the size, so a new node's defaults stand for the
  // rest. The order counts: the default pivot and the default size both depend on the anchors set
  // first.
  bool Apply(scene::Node& n, const Markup& m) {
    const Attributes& a = m.attributes;
    if (a.Has("name")) n.SetName(a.String("name"));
    if (a.Has("anchor")) {
      auto anchor = ParseAnchor(a.Get("anchor"));
      if (!anchor) return Fail(m.line, fmt::format("bad anchor '{}'", a.Get("anchor")));
      n.SetAnchors(anchor->first, anchor->second);
      // A node anchored to a point is pivoted there too, so that pos reads as an inset.
      if (!a.Has("pivot") && anchor->first == anchor->second) n.SetPivot(anchor->first);
    }
    if (a.Has("pivot")) n.SetPivot(a.Vec2("pivot", n.Pivot()));
    // On an axis where the anchors differ the size starts from 0 instead of the new node's own
    // value. With "stretch-top" x starts at 0 and y keeps the default. After that "size" applies,
    // and "width" or "height" overrides its one axis.
    glm::vec2 size = n.SizeDelta();
    if (n.AnchorMin() != n.AnchorMax())
      size = {n.AnchorMin().x != n.AnchorMax().x ? 0 : size.x, n.AnchorMin().y != n.AnchorMax().y ? 0 : size.y};
    size = a.Vec2("size", size);
    size.x = a.Float("width", size.x);
    size.y = a.Float("height", size.y);
    n.SetSizeDelta(size);
    if (a.Has("pos")) n.SetPosition(a.Vec2("pos"));
    if (a.Has("offsets")) {
      auto v = a.Floats("offsets");
      if (v.size() != 4) return Fail(m.line, "offsets takes left, bottom, right and top");
      // Right and top are negated so that all four numbers read as insets: 10, 20, 30, 40 sets the
      // offsets (10, 20) and (-30, -40).
      n.SetOffsets({v[0], v[1]}, {-v[2], -v[3]});
    }
    if (a.Has("rotation")) n.SetRotation(a.Float("rotation"));
    if (a.Has("scale")) n.SetScale(a.Vec2("scale", {1, 1}));
    if (a.Has("alpha")) n.SetAlpha(a.Float("alpha", 1));
    if (a.Has("order")) n.SetOrder(a.Int("order"));
    if (a.Has("shown")) n.SetShown(a.Bool("shown", true));
    if (a.Has("hittable")) n.SetHittable(a.Bool("hittable", true));
    if (a.Has("hit")) n.SetHitTarget(a.Bool("hit", false));
    if (a.Has("active")) n.SetActive(a.Bool("active", true));
    return true;
  }

  // Builds depth first, and a child is complete before it is added. On failure it returns null
  // with the error set, and the part already built is freed with its owner.
  std::unique_ptr<scene::Node> Make(const Markup& m) {
    auto node = std::make_unique<scene::Node>();
    if (!Apply(*node, m)) return nullptr;
    for (const Markup& child : m.children) {
      if (child.tag == "node") {
        auto c = Make(child);
        if (!c) return nullptr;
        node->AddChild(std::move(c));
        continue;
      }
      auto component = scene::ComponentRegistry::Get().Create(child.tag);
      if (!component) {
        Fail(child.line, fmt::format("unknown component <{}>", child.tag));
        return nullptr;
      }
      // The component is attached before Configure so that it can reach its node. At that point
      // the node has no parent yet and holds only the children that come earlier in the markup, so
      // Configure cannot count on later siblings.
      scene::Component* c = node->AddComponent(std::move(component));
      c->Configure(child);
    }
    return node;
  }

  // Takes either a <node> as the document's root or a wrapper element with exactly one <node>
  // directly inside; other children of the wrapper are ignored.
  LayoutResult Run(const Markup& doc) {
    LayoutResult result;
    const Markup* body = nullptr;
    if (doc.tag == "node") {
      body = &doc;
    } else {
      for (auto& c : doc.children)
        if (c.tag == "node") {
          if (body) {
            Fail(c.line, "a layout has one root node");
            result.error = error;
            return result;
          }
          body = &c;
        }
    }
    if (!body) {
      Fail(doc.line, "no <node> in the layout");
      result.error = error;
      return result;
    }
    Markup expanded;
    // The top level has no parameters, so a "$name" outside a template is an error.
    if (Expand(*body, {}, expanded, 0)) result.root = Make(expanded);
    if (!error.empty()) result.root.reset();
    result.error = error;
    return result;
  }
};

LayoutLibrary& LayoutLibrary::Get() {
  static LayoutLibrary library;
  return library;
}

// The source is kept, so layouts can still be loaded, but those that use a style, template or
// colour fail until definitions are added again.
void LayoutLibrary::Clear() {
  colors_.clear();
  styles_.clear();
  templates_.clear();
}

// A later definition replaces an earlier one of the same kind and name. A failure stops at the bad
// entry and leaves those before it in place. References inside styles and templates are not
// checked here but when a layout uses them.
bool LayoutLibrary::AddDefinitions(std::string_view xml, std::string_view fileName, std::string* error) {
  Markup doc;
  std::string message;
  auto fail = [&](std::string text) {
    if (error) *error = text;
    log::Error("{}", text);
    return false;
  };
  if (!ParseDocument(xml, fileName, doc, message)) return fail(message);
  for (const Markup& m : doc.children) {
    std::string name = m.attributes.String("name");
    if (name.empty()) return fail(fmt::format("layout '{}' line {}: <{}> without a name", fileName, m.line, m.tag));
    if (m.tag == "color") {
      auto c = scene::Color::Parse(m.attributes.Get("value"));
      if (!c)
        return fail(fmt::format("layout '{}' line {}: bad colour '{}'", fileName, m.line, m.attributes.Get("value")));
      // Parsing above is only a check. The text itself is stored because Resolve pastes it into
      // attribute values.
      colors_[name] = std::string(m.attributes.Get("value"));
    } else if (m.tag == "style") {
      Markup style = m;
      // A style may extend others; their attributes come first.
      if (m.attributes.Has("extends")) {
        // The base is looked up as one name and must already be defined. Its attributes are copied
        // now, so redefining it later does not change this style. A base with size 20 and alpha
        // 0.5, extended with size 28, gives size 28 and alpha 0.5.
        Attributes merged;
        auto base = styles_.find(m.attributes.Get("extends"));
        if (base == styles_.end())
          return fail(
              fmt::format("layout '{}' line {}: unknown style '{}'", fileName, m.line, m.attributes.Get("extends")));
        for (auto& [k, v] : base->second.attributes.All()) merged.Set(k, v);
        for (auto& [k, v] : m.attributes.All())
          if (k != "extends") merged.Set(k, v);
        style.attributes = merged;
      }
      // Without this, applying the style would also give its name to the node.
      Attributes clean;
      for (auto& [k, v] : style.attributes.All())
        if (k != "name") clean.Set(k, v);
      style.attributes = clean;
      styles_[name] = std::move(style);
    } else if (m.tag == "template") {
      templates_[name] = m;
    } else {
      return fail(fmt::format("layout '{}' line {}: unknown definition <{}>", fileName, m.line, m.tag));
    }
  }
  return true;
}

bool LayoutLibrary::AddFolder(const std::filesystem::path& folder, std::string* error) {
  std::vector<std::filesystem::path> files;
  // The theme goes first so that styles in the template files can extend those in it. A folder
  // without a theme is accepted.
  if (std::filesystem::exists(folder / "theme.xml")) files.push_back(folder / "theme.xml");
  std::error_code ec;
  std::vector<std::filesystem::path> templates;
  // With the error code overload a missing templates folder yields an empty range instead of an
  // exception.
  for (auto& e : std::filesystem::directory_iterator(folder / "templates", ec))
    if (e.path().extension() == ".xml") templates.push_back(e.path());
  // Directory order is unspecified. Sorting fixes which file wins when two define the same name.
  std::sort(templates.begin(), templates.end());
  files.insert(files.end(), templates.begin(), templates.end());
  for (auto& f : files) {
    auto text = files::Read(f);
    if (!text) {
      if (error) *error = fmt::format("cannot read {}", f.filename().string());
      return false;
    }
    if (!AddDefinitions(*text, f.filename().string(), error)) return false;
  }
  return true;
}

namespace {
// A layout name as it may arrive from a pack: relative, no climbing, no odd separators.
bool SafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  std::size_t pos = 0;
  // The "<=" gives a trailing slash its turn: in "a/" the last part starts at 2, the length, is
  // empty and is refused. For "a/b" the position ends at 4, past the length of 3, and the loop
  // stops.
  while (pos <= name.size()) {
    std::size_t end = name.find('/', pos);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(pos, end - pos);
    if (part.empty() || part == "." || part == "..") return false;
    pos = end + 1;
  }
  return true;
}
}  // namespace

// Loads in the same order as AddFolder, the theme and then the sorted templates, but here both
// bundles and the theme entry are required.
bool LayoutLibrary::AddBundles(const std::filesystem::path& bundleRoot, std::string* error) {
  auto theme = assets::AssetBundle::Open(bundleRoot / "layouts.ab", error);
  if (!theme) return false;
  auto text = theme->Read("theme.xml");
  if (!text) {
    if (error) *error = "layouts.ab holds no theme.xml";
    return false;
  }
  if (!AddDefinitions(*text, "theme.xml", error)) return false;
  auto templates = assets::AssetBundle::Open(bundleRoot / "layouts" / "templates.ab", error);
  if (!templates) return false;
  std::vector<std::string> names = templates->Entries();
  std::sort(names.begin(), names.end());
  for (const std::string& entry : names) {
    if (entry.size() < 4 || entry.compare(entry.size() - 4, 4, ".xml") != 0) continue;
    auto body = templates->Read(entry);
    if (!body || !AddDefinitions(*body, entry, error)) return false;
  }
  return true;
}

LayoutLibrary::Source LayoutLibrary::BundleSource(std::filesystem::path bundleRoot) {
  // Held by a shared pointer so that copies of the returned callable use one set of open bundles.
  // It is changed without a lock, so calls must not overlap.
  auto opened = std::make_shared<std::map<std::string, std::shared_ptr<assets::AssetBundle>>>();
  return [bundleRoot = std::move(bundleRoot), opened](std::string_view name) -> std::optional<std::string> {
    if (!SafeName(name)) return std::nullopt;
    auto slash = name.rfind('/');
    // The last slash splits the name into bundle and entry: "shop/items/row" is row.xml in
    // layouts/shop/items.ab, and "menu" is menu.xml in layouts.ab.
    std::string bundle =
        slash == std::string_view::npos ? "layouts.ab" : "layouts/" + std::string(name.substr(0, slash)) + ".ab";
    std::string entry = std::string(slash == std::string_view::npos ? name : name.substr(slash + 1)) + ".xml";
    auto& b = (*opened)[bundle];
    // A bundle that failed to open stays null in the map and is tried again at the next request.
    if (!b) b = assets::AssetBundle::Open(bundleRoot / bundle);
    if (!b) return std::nullopt;
    return b->Read(entry);
  };
}

LayoutLibrary::Source LayoutLibrary::FolderSource(std::filesystem::path folder) {
  return [folder = std::move(folder)](std::string_view name) -> std::optional<std::string> {
    if (!SafeName(name)) return std::nullopt;
    auto path = files::Confine(folder, std::string(name) + ".xml");
    if (!path) return std::nullopt;
    return files::Read(*path);
  };
}

// The parent owns the new node and the returned pointer only borrows it. On failure the parent is
// left unchanged.
scene::Node* LayoutLibrary::Instantiate(std::string_view name, scene::Node& parent, std::string* error) const {
  LayoutResult r = Load(name);
  if (!r) {
    if (error) *error = r.error;
    return nullptr;
  }
  scene::Node* node = parent.AddChild(std::move(r.root));
  // Laid out at once so that the caller can read final sizes and positions. A parent outside a
  // scene skips this.
  if (scene::Scene* s = parent.GetScene()) s->Layout();
  return node;
}

// Logs its own failures, so callers such as Load need not log them again.
LayoutResult LayoutLibrary::Parse(std::string_view xml, std::string_view name) const {
  Markup doc;
  LayoutResult result;
  if (!ParseDocument(xml, name, doc, result.error)) {
    log::Error("{}", result.error);
    return result;
  }
  Build build{*this, std::string(name), {}};
  result = build.Run(doc);
  if (!result) log::Error("{}", result.error);
  return result;
}

LayoutResult LayoutLibrary::Load(std::string_view name) const {
  // With no source set, a layout fails just like one that the source does not have.
  std::optional<std::string> text = source_ ? source_(name) : std::nullopt;
  if (!text) {
    LayoutResult r;
    r.error = fmt::format("layout '{}' not found", name);
    log::Error("{}", r.error);
    return r;
  }
  return Parse(*text, name);
}

// Builds the markup of a single instance by hand and runs it like a document. The params therefore
// act as instance attributes: placement keys override the template's root, "name" names that node,
// and "@colour" values are resolved.
LayoutResult LayoutLibrary::FromTemplate(std::string_view templateName, const Attributes& params) const {
  Markup doc;
  doc.tag = "node";
  doc.attributes.Set("template", std::string(templateName));
  for (auto& [k, v] : params.All()) doc.attributes.Set(k, v);
  Build build{*this, fmt::format("template {}", templateName), {}};
  LayoutResult r = build.Run(doc);
  if (!r) log::Error("{}", r.error);
  return r;
}

std::optional<scene::Color> LayoutLibrary::FindColor(std::string_view name) const {
  auto it = colors_.find(name);
  if (it == colors_.end()) return std::nullopt;
  return scene::Color::Parse(it->second);
}

// ---- Binder ----

scene::Node* Binder::Node(std::string_view path) {
  return Find(path);
}

scene::Node* Binder::Find(std::string_view path) {
  scene::Node* n = root_.Find(path);
  if (!n) Missing(path, "node");
  return n;
}

// Records the problem and lets the caller go on, so one pass over a layout can gather all that it
// lacks. The value "node" for what selects the wording for a path that leads nowhere.
void Binder::Missing(std::string_view path, std::string_view what) {
  std::string message = what == "node"
                            ? fmt::format("layout '{}': no node at '{}'", layout_, path)
                            : fmt::format("layout '{}': the node '{}' lacks the {} asked for", layout_, path, what);
  log::Error("{}", message);
  errors_.push_back(std::move(message));
}

}  // namespace tessgrid::layout
