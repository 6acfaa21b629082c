/*
 * Draws one calendar day as its number or as a trophy picture, two child nodes between which
 * SetTrophy chooses. SetDayText fills in the number but does not show it, and Hide switches both
 * off until the next SetTrophy.
 */
#include "modes/levels/dc/day_item_ui.h"

#include <algorithm>
#include <string>

#include "board/screens/board_score_ui.h"
#include "engine/scene/color.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "progression/today_score/today_score_manager.h"

namespace tessgrid {

namespace {
constexpr int TROPHY_SPRITES = 12;
const scene::Color WEEKEND_COLOR = scene::Color::Hex(0xf45d0b);
const scene::Color NORMAL_COLOR = scene::Color::Hex(0xa96d24);
}  // namespace

void DayItemUI::OnCreated() {
  if (scene::Node* text = GetNode()->FindDeep("Text")) _text = text->Get<widgets::Text>();
  if (scene::Node* trophy = GetNode()->FindDeep("Trophy")) _trophy = trophy->Get<widgets::Image>();
}

void DayItemUI::SetDayText(int value, bool isWeekend) {
  if (!_text) return;
  _text->SetText(std::to_string(value));
  _text->SetColor(isWeekend ? WEEKEND_COLOR : NORMAL_COLOR);
}

void DayItemUI::SetTrophy(int id) {
  // Kept before any early return, so TrophyId answers even when the children are missing.
  _trophyId = id;
  bool trophy = id != NoTrophy;
  if (_text) _text->GetNode()->SetActive(!trophy);
  if (!_trophy) return;
  _trophy->GetNode()->SetActive(trophy);
  if (!trophy) return;
  int step = id;
  // TopTrophy is a marker, not a step, so it is looked up first; the clamp then turns 0 into 1 and
  // 15 into 12.
  if (id == TopTrophy) step = TodayScoreManager::Instance() ? TodayScoreManager::Instance()->GetTopTrophyStep() : 1;
  // The board's score panel publishes the trophy of each step.
  _trophy->SetSprite(BoardScoreUI::TrophySprite(std::clamp(step, 1, TROPHY_SPRITES)));
}

void DayItemUI::Hide() {
  if (_text) _text->GetNode()->SetActive(false);
  if (_trophy) _trophy->GetNode()->SetActive(false);
}

}  // namespace tessgrid
