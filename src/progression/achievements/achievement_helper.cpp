/*
 * Turns achievement data into what the views show: description, icon sprite and finish date.
 * GetDescriptionByHandle fetches the text for the description key, and FormatDescription puts in
 * the target and the size from GetSecondKeyByType; ShowDescription then fits the result to a
 * label. The functions keep no state of their own.
 */
#include "progression/achievements/achievement_helper.h"

#include <cstdio>
#include <string_view>

#include <fmt/format.h>

#include "data/text_string.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/text/text_cut.h"
#include "engine/widgets/text.h"

namespace tessgrid {

namespace {
constexpr std::string_view ELLIPSIS = "...";
// The art group that holds the achievement icons.
constexpr std::string_view ICON_GROUP = "achievement/";

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  // The search resumes after the inserted text, so a replacement that contains the pattern is not
  // replaced again.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}
}  // namespace

int AchievementHelper::GetSecondKeyByType(AchievementType type) {
  switch (type) {
    case AchievementType::Combo3AndMore: return 3;
    case AchievementType::Combo4AndMore: return 4;
    case AchievementType::Combo5AndMore: return 5;
    case AchievementType::Combo6AndMore: return 6;
    case AchievementType::Streak2AndMore: return 2;
    case AchievementType::Streak3AndMore: return 3;
    case AchievementType::Streak4AndMore: return 4;
    default: return 0;
  }
}

std::string AchievementHelper::FormatDescription(const std::string& text, int target, int secondKey) {
  // Only "{" is counted, not the number inside. "Make {0} clears of {1}" with 10 and 4 has two and
  // becomes "Make 10 clears of 4".
  const auto braces = std::count(text.begin(), text.end(), '{');
  if (braces != 1 && braces != 2) return text;
  std::string out = text;
  ReplaceAll(out, "{0}", std::to_string(target));
  if (braces == 2) ReplaceAll(out, "{1}", std::to_string(secondKey));
  return out;
}

std::string AchievementHelper::GetDescriptionByHandle(const AchievementData& data) {
  return FormatDescription(TextString::GetAchievementDescription(data.GetDescriptionKey()), data.GetTargetProgress(),
                           GetSecondKeyByType(data.GetAchievementType()));
}

void AchievementHelper::ShowDescription(widgets::Text* label, const AchievementData& data) {
  if (!label) return;
  const std::string full = GetDescriptionByHandle(data);
  text::TextEngine* engine = scene::GetServices().text;
  const glm::vec2 box = label->GetNode()->Size();
  // Without a text engine nothing can be measured, so the full text is set uncut.
  label->SetText(engine ? text::FitToBox(*engine, full, label->GetStyle(), box.x, box.y, ELLIPSIS) : full);
}

std::string AchievementHelper::SpriteOf(const AchievementData& data) {
  const std::string path = data.GetSpritePath();
  const std::size_t slash = path.rfind('/');
  // The icon group takes the place of the folders: "ui/icons/combo" becomes "achievement/combo".
  return std::string(ICON_GROUP) + (slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string AchievementHelper::FinishDateText(const std::string& isoDate) {
  int y = 0, m = 0, d = 0;
  // Reading as numbers drops leading zeros: "2026-03-09" gives "2026/3/9". Text after the day is
  // ignored, and a date without three numbers gives an empty string.
  if (std::sscanf(isoDate.c_str(), "%d-%d-%d", &y, &m, &d) != 3) return {};
  return fmt::format("{}/{}/{}", y, m, d);
}

}  // namespace tessgrid
