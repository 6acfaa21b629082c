/*
 * Shows one mode card in one of four forms: hidden, coming soon, preview or open. ReGenerate
 * replaces the whole state and Refresh redraws from the stored fields, so a card can be reused for
 * another mode. Between those calls only the Puzzle countdown changes, either by Update ticking it
 * down or by ShowPuzzleTime setting a new figure; both write through WritePuzzleTime.
 */
#include "screens/home/mode_outline.h"

#include <fmt/core.h>

#include "core/time/date_extension.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/widget_lookup.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/jigsaw/jigsaw_manager.h"
#include "modes/levels/puzzle/puzzle_manager.h"

namespace tessgrid {

namespace {

// An empty ref is passed over, so a card lacking one of these nodes still refreshes the rest.
void SetActive(const scene::Ref<scene::Node>& node, bool on) {
  if (node) node->SetActive(on);
}

// Where each mode's icon stands under the open card.
constexpr std::pair<EGameMode, const char*> ICONS[] = {{EGameMode::Dc, "Unlock/Icons/Dc"},
                                                       {EGameMode::Jigsaw, "Unlock/Icons/Jigsaw"},
                                                       {EGameMode::Puzzle, "Unlock/Icons/Puzzle"},
                                                       {EGameMode::Iq, "Unlock/Icons/Iq"},
                                                       {EGameMode::JigsawChallenge, "Unlock/Icons/JigsawChallenge"}};

}  // namespace

const std::map<EGameMode, const char*>& ModeOutline::TitleTerms() {
  static const std::map<EGameMode, const char*> terms = {{EGameMode::Dc, "ui_dc_button_title"},
                                                         {EGameMode::Jigsaw, "ui_jigsaw"},
                                                         {EGameMode::Puzzle, "ui_challenge_mode"},
                                                         {EGameMode::JigsawChallenge, "ui_challengemode_title"}};
  return terms;
}

// The paths must match the card's node tree. Until this has run the refs are empty, so a
// ReGenerate before it stores its values but has nothing to show them on.
void ModeOutline::OnCreated() {
  scene::Node* node = GetNode();
  _parent = node->Find("Parent");
  _unlockParent = node->Find("Parent/Unlock");
  _jigsawPreview = node->Find("Parent/JigsawPreview");
  _puzzlePreview = node->Find("Parent/PuzzlePreview");
  _comingSoon = node->Find("Parent/ComingSoon");
  _puzzleTimeParent = node->Find("Parent/Unlock/PuzzleTime");
  _redPointParent = node->Find("Parent/Unlock/RedPoint");
  _bannerFeature = node->Find("Parent/BannerFeature");
  _bannerLastTime = node->Find("Parent/BannerLastTime");
  _modeBgImage = FindWidget<widgets::Image>(node, "Parent/Unlock/Bg");
  _modeIconImage = FindWidget<widgets::Image>(node, "Parent/Unlock/Icons");
  _modeTitleNomal = FindWidget<widgets::Text>(node, "Parent/Unlock/Title");
  _modeTitleLocalized = FindWidget<widgets::Text>(node, "Parent/Unlock/TitleLocalized");
  _dcDateText = FindWidget<widgets::Text>(node, "Parent/Unlock/Date");
  _puzzleTimeText = FindWidget<widgets::Text>(node, "Parent/Unlock/PuzzleTime/Value");
  _redPoint = FindWidget<widgets::Text>(node, "Parent/Unlock/RedPoint/Count");
  _jigsawPreviewDesc = FindWidget<widgets::Text>(node, "Parent/JigsawPreview/Desc");
  _puzzlePreviewDesc = FindWidget<widgets::Text>(node, "Parent/PuzzlePreview/Desc");
  _mainBtn = FindWidget<UIButton>(node, "Parent/Unlock");
  _jigsawPreviewBtn = FindWidget<UIButton>(node, "Parent/JigsawPreview");
  _puzzlePreviewBtn = FindWidget<UIButton>(node, "Parent/PuzzlePreview");
  for (const auto& [mode, path] : ICONS) _modeIcons[mode] = node->Find(std::string("Parent/") + path);
}

void ModeOutline::ReGenerate(EGameMode mode, ModeBtnPosEnum posEnum, bool isShow, bool comingSoon, bool isPreview,
                             int redPointNum, std::int64_t puzzleLeftTime, bool isInnerFeature, bool isShowBanner) {
  _curMode = mode;
  _posEnum = posEnum;
  _isShow = isShow;
  _isComingSoon = comingSoon;
  _isPreview = isPreview;
  _redPointNum = redPointNum;
  _puzzleLeftTime = puzzleLeftTime;
  _isFeature = isInnerFeature;
  _isShowBanner = isShowBanner;
  // The tick starts over with the new time, so the first second is not cut short by what was left
  // of the old interval.
  _puzzleUpdateInternal = PUZZLE_UPDATE_INTERVAL;
  Refresh();
}

// The checks run in order of precedence: hidden wins over coming soon, which wins over preview,
// and the open card is what remains. A new form has to be placed with that order in mind.
void ModeOutline::Refresh() {
  SetActive(_parent, _isShow);
  if (!_isShow) return;
  // Every panel goes off first because each branch below turns on only its own and then returns.
  // Without this, a card going from open to preview would show both.
  for (const auto& panel :
       {_unlockParent, _jigsawPreview, _puzzlePreview, _comingSoon, _bannerFeature, _bannerLastTime})
    SetActive(panel, false);
  if (_isComingSoon) {
    SetActive(_comingSoon, true);
    return;
  }
  i18n::Localization& texts = i18n::Localization::Get();
  // Only Puzzle and Jigsaw have a preview panel; for another mode the card stays active with no
  // panel on. If the mode's manager does not exist yet, the text names a score of 0.
  if (_isPreview) {
    if (_curMode == EGameMode::Puzzle) {
      PuzzleManager* m = PuzzleManager::Instance();
      SetActive(_puzzlePreview, true);
      if (_puzzlePreviewDesc)
        _puzzlePreviewDesc->SetText(
            texts.Format("ui_challenge_unlock1", {std::to_string(m ? m->GetUnlockedScore() : 0)}));
    } else if (_curMode == EGameMode::Jigsaw) {
      JigsawManager* m = JigsawManager::Instance();
      SetActive(_jigsawPreview, true);
      if (_jigsawPreviewDesc)
        _jigsawPreviewDesc->SetText(texts.Format("ui_jigsaw_unlock1", {std::to_string(m ? m->GetUnlockedScore() : 0)}));
    }
    return;
  }

  SetActive(_unlockParent, true);
  // A mode without a registered card leaves the background with the sprite it already had.
  if (const ModeCard* card = ModeCards::Find(_curMode); card && _modeBgImage) _modeBgImage->SetSprite(card->cardSprite);
  for (const auto& [mode, icon] : _modeIcons) SetActive(icon, mode == _curMode);
  // The two title texts take turns: Iq uses the plain one, every other mode the localized one, and
  // the idle text is switched off so that they never overlap. A mode with no entry in TitleTerms,
  // such as Collection, gets an empty title.
  const bool plainTitle = _curMode == EGameMode::Iq;
  if (_modeTitleNomal) {
    _modeTitleNomal->GetNode()->SetActive(plainTitle);
    _modeTitleNomal->SetText(plainTitle ? i18n::Localization::Get().Translate(IQ_TITLE) : "");
  }
  if (_modeTitleLocalized) {
    auto term = TitleTerms().find(_curMode);
    _modeTitleLocalized->GetNode()->SetActive(!plainTitle);
    _modeTitleLocalized->SetText(term == TitleTerms().end() ? std::string() : texts.Translate(term->second));
  }
  if (_dcDateText) {
    const bool dc = _curMode == EGameMode::Dc;
    _dcDateText->GetNode()->SetActive(dc);
    if (dc) {
      // The date is read at refresh time only, as month then day with two digits each: 5 March
      // gives "03 - 05".
      LocalDateTime now = DateExtension::Now();
      _dcDateText->SetText(fmt::format("{:02} - {:02}", now.month, now.day));
    }
  }
  SetActive(_puzzleTimeParent, _curMode == EGameMode::Puzzle);
  if (_curMode == EGameMode::Puzzle) WritePuzzleTime();
  // The badge needs a count above zero, so the starting value of -1 hides it just as 0 does.
  SetActive(_redPointParent, _redPointNum > 0);
  if (_redPoint) _redPoint->SetText(_redPointNum > 0 ? std::to_string(_redPointNum) : std::string());
  // Both banners were switched off at the top, so returning here leaves the card without one.
  // Positions such as MoreDc or MoreIq get none either, even when banners are asked for.
  if (!_isShowBanner) return;
  SetActive(_bannerFeature, _posEnum == ModeBtnPosEnum::HomeFeature || _posEnum == ModeBtnPosEnum::MoreFeature);
  SetActive(_bannerLastTime, _posEnum == ModeBtnPosEnum::HomeLastTime);
}

// Leaves the running interval alone, unlike ReGenerate, so the next drop may come in less than a
// full second.
void ModeOutline::ShowPuzzleTime(std::int64_t seconds) {
  _puzzleLeftTime = seconds;
  WritePuzzleTime();
}

void ModeOutline::WritePuzzleTime() {
  if (!_puzzleTimeText) return;
  // Negative time is shown as zero. Hours are not wrapped into days and no part is padded: 3725
  // seconds give "1:2:5" and 90000 give "25:0:0".
  const std::int64_t s = _puzzleLeftTime > 0 ? _puzzleLeftTime : 0;
  _puzzleTimeText->SetText(fmt::format("{}:{}:{}", s / 3600, s / 60 % 60, s % 60));
}

int ModeOutline::ShowTypeEnum() const {
  if (!_isShow || _isComingSoon) return 0;
  return _isPreview ? 2 : 1;
}

// Counts down only on an open Puzzle card; hidden, coming-soon and preview cards keep their time
// unchanged.
void ModeOutline::Update(float dt) {
  if (_curMode != EGameMode::Puzzle || ShowTypeEnum() != 1) return;
  _puzzleUpdateInternal -= dt;
  // The count stops at zero and is not taken below it. One call takes off at most one second,
  // however large dt is, and the interval then restarts in full: a dt of 3 turns 10 seconds left
  // into 9.
  if (_puzzleUpdateInternal > 0 || _puzzleLeftTime <= 0) return;
  --_puzzleLeftTime;
  _puzzleUpdateInternal = PUZZLE_UPDATE_INTERVAL;
  WritePuzzleTime();
}

}  // namespace tessgrid
