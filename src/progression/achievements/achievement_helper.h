// Texts and pictures of an achievement as the achievement screens show them.
#pragma once
#include <string>

#include "progression/achievements/achievement_system_manager.h"

namespace tessgrid {

namespace widgets {
class Text;
}

struct AchievementHelper {
  // The description with its target (and, for big clears and streaks, the size) filled in.
  static std::string GetDescriptionByHandle(const AchievementData& data);
  // Shows the whole description on a tile's or the bubble's label, wrapped and shrunk as the
  // label's style allows; only a text that still would not fit at the smallest size is cut, between
  // words (never inside a number) and marked with "...".
  static void ShowDescription(widgets::Text* label, const AchievementData& data);
  // The size a big-clear or streak achievement counts from; 0 for every other type.
  static int GetSecondKeyByType(AchievementType type);

  // The text of a description term: two "{" take the target and the second key, one the target
  // alone, and any other count is left as it stands.
  static std::string FormatDescription(const std::string& text, int target, int secondKey);
  // The sprite of an achievement's icon path.
  static std::string SpriteOf(const AchievementData& data);
  // "2026/3/9" from a stored finish date.
  static std::string FinishDateText(const std::string& isoDate);
};

}  // namespace tessgrid
