/*
 * Fills the medal dialog from the medal manager and runs its closing. OnCreate binds the views and
 * prepares the sprite names once; Fill then reads the manager's current state at each showing. The
 * close button, the shade and the back key only start the out-animation, and the end of that
 * animation asks the UI manager to close the dialog.
 */
#include "progression/medals/medal_description.h"

#include <algorithm>

#include <fmt/format.h>

#include "analytics/analyze.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "progression/medals/medal_manager.h"

namespace tessgrid {

// Indices count from 0 but sprite names from 1: medal 0 gives medal/medal_1, medal 5 gives
// medal/medal_6, and 9 is clamped to 5 and gives medal/medal_6 too.
std::string MedalDescriptionLogic::MedalSprite(int medal) {
  return fmt::format("medal/medal_{}", std::clamp(medal, 0, MedalDefine::NumberOfMedals) + 1);
}

void MedalDescriptionLogic::OnCreate() {
  _ui.closeBtn = Bind<UIButton>("Dialog/Panel/Close");
  // The dimmed background is a way out too; both fire the background's click.
  if (scene::Node* shade = BindNode("Dialog/Shade")) _ui.bgBtn = shade->GetOrAdd<UIButton>();
  _ui.currentMedal = Bind<widgets::Image>("Medals/Current/Medal");
  _ui.nextMedal = Bind<widgets::Image>("Medals/Next/Medal");
  // The bound is inclusive because NumberOfMedals is the highest index, not a count. Fill indexes
  // this list without a check, so it needs an entry for each medal from 0 to 5.
  for (int m = 0; m <= MedalDefine::NumberOfMedals; ++m) _ui.medalSprites.push_back(MedalSprite(m));
  _ui.levelText = Bind<widgets::Text>("LevelText");
  _ui.bar = Bind<widgets::Slider>("ExpBar");
  _ui.barText = Bind<widgets::Text>("ExpBar/Label");
  _ui.nextMedalText = Bind<widgets::Text>("NextMedalText");
}

void MedalDescriptionLogic::OnShow(bool reshow) {
  if (reshow) PlayInAnimation();
  Fill();
  if (!reshow) PlayInAnimation();
}

void MedalDescriptionLogic::Fill() {
  MedalManager* m = MedalManager::Instance();
  if (!m) return;
  const int medal = m->GetMedal();
  // At the highest medal, next equals medal, and both pictures show the same sprite.
  const int next = std::min(medal + 1, MedalDefine::NumberOfMedals);
  if (_ui.currentMedal) _ui.currentMedal->SetSprite(_ui.medalSprites[static_cast<std::size_t>(medal)]);
  if (_ui.nextMedal) _ui.nextMedal->SetSprite(_ui.medalSprites[static_cast<std::size_t>(next)]);
  i18n::Localization& loc = i18n::Localization::Get();
  const std::string level = std::to_string(m->GetLevel());
  if (_ui.levelText) _ui.levelText->SetText(loc.Format("ui_level_level", {level}));
  // Both numbers count from the start of the current level. With 4000 experience the level is 10,
  // which runs from 3500 to 4500: 500 of 1000, a half-full bar and the label 500/1000.
  const int have = m->GetExp() - m->GetLastLevelExp();
  const int need = m->GetNextLevelExp() - m->GetLastLevelExp();
  if (_ui.bar) _ui.bar->SetValue(need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 1.0f, false);
  if (_ui.barText) _ui.barText->SetText(fmt::format("{}/{}", have, need));
  if (_ui.nextMedalText) {
    // At the highest medal the manager answers INT_MAX for the next level, so it is asked only
    // below that, and the final text is used instead.
    const std::string nextLevel = medal < MedalDefine::NumberOfMedals ? std::to_string(m->GetNextMedalMinLevel()) : "";
    _ui.nextMedalText->SetText(medal < MedalDefine::NumberOfMedals ? loc.Format("ui_level_level", {nextLevel})
                                                                   : loc.Translate("ui_level_levelfinal"));
  }
  // Sent from Fill, so any further call to Fill would report another opening of the dialog.
  Analyze::Get<ScrLevelBoard>().OpenLevelBoard(m->GetLevel(), m->GetExp());
}

void MedalDescriptionLogic::AddEvents() {
  // The close button stands for a tap on the background.
  OnClick(_ui.closeBtn, [this] {
    if (_ui.bgBtn) _ui.bgBtn->OnClickAsObservable().emit();
  });
  OnClick(_ui.bgBtn, [this] { PlayOutAnimation(); });
}

void MedalDescriptionLogic::OnClose() {
  PlayOutAnimation();
}

bool MedalDescriptionLogic::OnBackClicked() {
  PlayOutAnimation();
  return true;
}

void MedalDescriptionLogic::OnOutAnimationFinished() {
  // The out-animation also plays when the framework closes the dialog: close only once.
  if (UIManager* ui = UIManager::Instance(); ui && ui->IsUiOpened(UIType::MedalDescription))
    ui->Close(UIType::MedalDescription);
}

}  // namespace tessgrid
