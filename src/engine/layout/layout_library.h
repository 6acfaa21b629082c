// Layouts are data: XML files of nodes, each naming its components (registered by name),
// with shared templates, named colours and named styles from the theme.
//
//   <layout>
//     <node name="Dialog" template="dialog" title="Settings" picture="icon/settings">
//       <node name="Sound" template="toggle_row" label="Sound" pos="0 120"/>
//     </node>
//   </layout>
//
// Node attributes: name, template, style, anchor ("center", "stretch", "top", "top-left", ...,
// or "x y" or "x0 y0 x1 y1"), pivot, pos, size, offsets ("left bottom right top" insets of
// a stretched node), rotation, scale, alpha, order, active, shown, hittable, hit. Any other
// attribute of a node that names a template is a parameter: "$title" in the template reads
// it. Child elements are nodes (<node>) or components (<Image>, <Tween>, ...). A template
// instance's components configure the template's components of the same kind and id, or are
// added; its child nodes go into the template's node marked slot="true", else its root.
// "@name" in any value is a theme colour; style="a b" merges the named styles' attributes
// under the element's own.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/markup.h"
#include "engine/scene/node.h"

namespace tessgrid::layout {

// The outcome of loading: the tree, or a message naming the layout and the line.
struct LayoutResult {
  std::unique_ptr<scene::Node> root;
  std::string error;
  explicit operator bool() const { return root != nullptr; }
};

class LayoutLibrary {
 public:
  // Reads a layout's XML by name ("home/home_page"), from the built bundles or a pack.
  using Source = std::function<std::optional<std::string>(std::string_view name)>;

  static LayoutLibrary& Get();

  // Colours, styles and templates from one file (the theme, or a file of templates). A
  // later definition of the same name replaces the earlier one. False, with `error`
  // filled, on malformed XML or a bad definition.
  bool AddDefinitions(std::string_view xml, std::string_view fileName, std::string* error = nullptr);
  // theme.xml and templates/*.xml of a folder, in name order.
  bool AddFolder(const std::filesystem::path& folder, std::string* error = nullptr);
  // The theme (layouts.ab) and the templates (layouts/templates.ab) of the built bundles.
  bool AddBundles(const std::filesystem::path& bundleRoot, std::string* error = nullptr);
  void SetSource(Source source) { source_ = std::move(source); }
  // Layout "home/home_page" as the entry "home_page.xml" of the bundle "layouts/home.ab".
  static Source BundleSource(std::filesystem::path bundleRoot);
  // Layout "home/home_page" as the file "home/home_page.xml" under a folder.
  static Source FolderSource(std::filesystem::path folder);
  void Clear();

  // Builds the tree of a layout given as text; `name` is used in messages.
  LayoutResult Parse(std::string_view xml, std::string_view name) const;
  // Builds the tree of a layout read through the source.
  LayoutResult Load(std::string_view name) const;
  // Loads a layout, attaches it under `parent` and settles its layout, so that the code that
  // binds it sees final sizes. Null, with the error logged, when it does not load.
  scene::Node* Instantiate(std::string_view name, scene::Node& parent, std::string* error = nullptr) const;
  // A node made from one template, with parameters.
  LayoutResult FromTemplate(std::string_view templateName, const scene::Attributes& params = {}) const;

  std::optional<scene::Color> FindColor(std::string_view name) const;
  bool HasTemplate(std::string_view name) const { return templates_.count(std::string(name)) > 0; }
  bool HasStyle(std::string_view name) const { return styles_.count(std::string(name)) > 0; }

 private:
  struct Build;
  std::map<std::string, std::string, std::less<>> colors_;  // name to "#rrggbbaa"
  std::map<std::string, scene::Markup, std::less<>> styles_;
  std::map<std::string, scene::Markup, std::less<>> templates_;
  Source source_;
};

// Finds the widgets a screen's code uses, by path, and reports each one that is missing as
// an error naming the layout (counted by the log):
//   Binder bind(*root, "settings");
//   _ui.close = bind.Get<widgets::Button>("Dialog/Close");
//   if (!bind.Ok()) ...
class Binder {
 public:
  Binder(scene::Node& root, std::string layoutName) : root_(root), layout_(std::move(layoutName)) {}

  scene::Node* Node(std::string_view path);
  template <class T>
  T* Get(std::string_view path) {
    scene::Node* n = Find(path);
    if (!n) return nullptr;
    T* t = n->Get<T>();
    if (!t) Missing(path, "component");
    return t;
  }
  bool Ok() const { return errors_.empty(); }
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  scene::Node* Find(std::string_view path);
  void Missing(std::string_view path, std::string_view what);
  scene::Node& root_;
  std::string layout_;
  std::vector<std::string> errors_;
};

}  // namespace tessgrid::layout
