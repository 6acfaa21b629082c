/*
 * Chooses a path from a config text by comparing versions. GetPathFromConfig has ParseData cut the
 * text at ";", ParseElement cut each piece at "," and ":", and AppVersion::Parse read the numbers.
 * One item without a colon rejects the whole text, whereas bad numbers merely become 0. The first
 * matching element wins, so higher minimum versions must stand before lower ones.
 */
#include "data/config/behavior_score_config_helper.h"

#include <fmt/core.h>

#include <charconv>

#include "engine/log.h"

namespace tessgrid {

namespace {

// Empty pieces are dropped, so "a;;b;" gives "a" and "b". The parts are views into `text` and must
// not outlive it.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(sep, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The whole piece has to be a number: "19b", an empty piece and an overflowing value all give 0.
int ParsePart(std::string_view s) {
  int v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return (ec == std::errc() && ptr == s.data() + s.size()) ? v : 0;
}

}  // namespace

AppVersion AppVersion::Parse(std::string_view text) {
  AppVersion v;
  if (text.empty() || text == "[not-set]") return v;
  int* parts[3] = {&v.major, &v.minor, &v.patch};
  std::size_t start = 0;
  for (int i = 0; i < 3 && start <= text.size(); ++i) {
    std::size_t end = text.find('.', start);
    if (end == std::string_view::npos) end = text.size();
    *parts[i] = ParsePart(text.substr(start, end - start));
    start = end + 1;
  }
  return v;
}

std::string BehaviorScoreConfigHelper::Condition::ToString() const {
  return fmt::format("Version[{}.{}.{}]", VersionMin.major, VersionMin.minor, VersionMin.patch);
}

std::optional<BehaviorScoreConfigHelper::Element> BehaviorScoreConfigHelper::ParseElement(std::string_view text) {
  Element element;
  for (std::string_view item : SplitNonEmpty(text, ',')) {
    std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    // Only the first colon splits, so a value may contain more of them. Unknown keys are ignored,
    // and a repeated key keeps its last value.
    std::string_view key = item.substr(0, colon), value = item.substr(colon + 1);
    if (key == "version")
      element.condition.VersionMin = AppVersion::Parse(value);
    else if (key == "value")
      element.path = std::string(value);
  }
  return element;
}

std::optional<std::vector<BehaviorScoreConfigHelper::Element>> BehaviorScoreConfigHelper::ParseData(
    std::string_view text) {
  std::vector<Element> elements;
  for (std::string_view piece : SplitNonEmpty(text, ';')) {
    auto element = ParseElement(piece);
    if (!element) return std::nullopt;
    elements.push_back(std::move(*element));
  }
  return elements;
}

std::optional<std::string> BehaviorScoreConfigHelper::GetPathFromConfig(std::string_view config,
                                                                        std::string_view firstLaunchVersion) {
  auto elements = ParseData(config);
  if (!elements) {
    log::Error("Exception on BehaviorScoreConfigHelper.GetPathFromConfig: malformed item in \"{}\"", config);
    return std::nullopt;
  }
  AppVersion player = AppVersion::Parse(firstLaunchVersion);
  for (const Element& e : *elements) {
    // Parts compare as numbers, so 1.10.0 reaches 1.9.5. An element without a version has minimum
    // 0.0.0 and serves as the fallback at the end of the list. A matching element without a value
    // ends the search with no path.
    if (player >= e.condition.VersionMin) return e.path;
  }
  return std::nullopt;
}

}  // namespace tessgrid
