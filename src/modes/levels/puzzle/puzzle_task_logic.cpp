/*
 * Runs the list of Puzzle levels with its countdown, and the guide popup that offers a single
 * level. Refresh rebuilds the list from PuzzleManager, reusing the row objects and giving each its
 * level or null. A click hands that pointer back: a level is entered, while null leads to a reward
 * video for the next one. The event handlers set in OnShow stay until OnClose. The guide either
 * starts its level or folds into a button, and both ways end in CloseGuide.
 */
#include "modes/levels/puzzle/puzzle_task_logic.h"

#include <algorithm>

#include "analytics/analyze.h"
#include "core/app/game_manager.h"
#include "core/events/event_bus.h"
#include "core/events/game_event_def.h"
#include "core/ui/ui_manager.h"
#include "core/util/number_utils.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "data/config/puzzle_config.h"
#include "engine/anim/node_tweens.h"
#include "engine/anim/sequence.h"
#include "engine/i18n/localization.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "modes/levels/puzzle/puzzle_data.h"
#include "modes/levels/puzzle/puzzle_dialogs.h"
#include "modes/levels/puzzle/puzzle_manager.h"
#include "progression/rotate_manager.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {
// The texts carry their placeholder itself, so it is replaced, never used as a format.
std::string ReplaceAll(std::string text, const std::string& mask, const std::string& value) {
  // The search goes on behind the inserted value, so a value that contains the mask is not
  // replaced again: "aXbX" with mask "X" and value "XY" gives "aXYbXY". The mask must not be
  // empty, as it would match at each position and the loop would not end.
  for (std::size_t at = text.find(mask); at != std::string::npos; at = text.find(mask, at + value.size()))
    text.replace(at, mask.size(), value);
  return text;
}
void CloseIfOpen(UIType type) {
  if (UIManager* ui = UIManager::Instance(); ui && ui->IsUiOpened(type)) ui->Close(type);
}
}  // namespace

// ---- one row

void PuzzleTaskItem::OnCreated() {
  scene::Node* root = GetNode();
  auto button = [root](const char* path) {
    scene::Node* n = root->Find(path);
    return scene::Ref<UIButton>(n ? n->Get<UIButton>() : nullptr);
  };
  playButton = button("Play");
  unlockButton = button("Unlock");
  completeLabel = scene::Ref<scene::Node>(root->Find("Done"));
  boxGroup = scene::Ref<scene::Node>(root->Find("Box"));
  if (scene::Node* n = root->Find("Title")) title = scene::Ref<widgets::Text>(n->Get<widgets::Text>());
  if (scene::Node* n = root->Find("Icon")) taskLabelImg = scene::Ref<widgets::Image>(n->Get<widgets::Image>());
  // Both buttons lead to the same Click; whether the row enters a level or asks for a video
  // depends on _data, not on the button pressed.
  if (playButton) _play = playButton->OnClickAsObservable().connect([this] { Click(); });
  if (unlockButton) _unlock = unlockButton->OnClickAsObservable().connect([this] { Click(); });
}

void PuzzleTaskItem::OnDestroyed() {
  _play.disconnect();
  _unlock.disconnect();
}

void PuzzleTaskItem::Click() {
  // _data may be null here, and that is passed on as it is: it marks a place without a level.
  if (_onClickAction) _onClickAction(_data);
}

// Draws a level or, when data is null, an empty place; index is only used for the latter. The
// unlock button is hidden each time, so a reused row does not keep an old offer, and
// CheckUnlockButton brings it back where it applies.
void PuzzleTaskItem::Init(std::shared_ptr<PuzzleData> data, int index) {
  _data = std::move(data);
  auto& texts = i18n::Localization::Get();
  if (completeLabel) completeLabel->SetActive(_data && _data->win_count > 0);
  if (playButton) playButton->GetNode()->SetActive(static_cast<bool>(_data));
  if (title) title->GetNode()->SetActive(static_cast<bool>(_data));
  ShowUnlockButton(false);
  // Half alpha marks the chests of a level already won; a level not yet won or without chests
  // stays at full alpha.
  if (boxGroup) boxGroup->SetAlpha(_data && !_data->GetChests().empty() && _data->win_count > 0 ? 0.5f : 1.0f);
  if (!_data) {
    PuzzleManager* m = PuzzleManager::Instance();
    // Without a manager the score is -1, and a score of 0 or less hides the title. With 500 the
    // placeholder in the text is replaced by "500".
    int points = m ? m->GetNextScore(index) : -1;
    if (taskLabelImg) taskLabelImg->SetSprite(emptyTaskSprite);
    if (title) {
      title->GetNode()->SetActive(points > 0);
      title->SetText(ReplaceAll(texts.Translate(_leftScore), _leftScorePlaceHolder, std::to_string(points)));
    }
    return;
  }
  bool clean = _data->puzzle_type == static_cast<int>(EPuzzleType::Clean);
  bool collect = _data->puzzle_type == static_cast<int>(EPuzzleType::Collect);
  // An unknown type gets an empty title and keeps the picture the row had.
  if (title) title->SetText(clean ? texts.Translate(_cleanTerm) : collect ? texts.Translate(_collectTerm) : "");
  if (taskLabelImg && (clean || collect)) taskLabelImg->SetSprite(clean ? cleanTaskSprite : collectTaskSprite);
}

void PuzzleTaskItem::ShowUnlockButton(bool show) {
  if (unlockButton) unlockButton->GetNode()->SetActive(show);
}

// ---- the list

void PuzzleTaskLogic::OnCreate() {
  _ui.closeButton = Bind<UIButton>("Dialog/Panel/Close");
  _ui.timeText = Bind<widgets::Text>("Dialog/Panel/Body/Time/Value");
  _ui.rotateCountText = Bind<widgets::Text>("Dialog/Panel/Body/RotateCount/Value");
  _ui.scrollRect = BindNode("Scroll");
  _ui.itemContainer = BindNode("Dialog/Panel/Body/Scroll/Rows");
  _ui.tasksContent = _ui.itemContainer;
  _ui.itemTemplate = BindNode("Dialog/Panel/Body/Scroll/Rows/Item");
  // The template only serves as the source of copies and stays inactive, which is why Refresh
  // activates each row itself.
  if (_ui.itemTemplate) _ui.itemTemplate->SetActive(false);
  SetTerm(BindNode("Dialog/Panel/Ribbon/Title"), "ui_challenge_mode");
}

void PuzzleTaskLogic::OnShow(bool) {
  _closing = false;
  if (_ui.scrollRect)
    if (auto* scroll = _ui.scrollRect->Get<widgets::ScrollView>()) scroll->SetEnabled(true);
  PlayInAnimation();
  const int* from = std::any_cast<int>(&_arg);
  // The argument is optional and falls back to FROM_HOME; Enter later uses it to decide whether
  // the home page must be closed.
  _currentFrom = from ? *from : FROM_HOME;
  Analyze::Get<ScrPuzzlePage>().Show(_currentFrom);
  _timeDirty = true;
  if (_ui.rotateCountText && RotateManager::Instance())
    _ui.rotateCountText->SetText(std::to_string(RotateManager::Instance()->ItemCount()));
  Refresh();
  EventBus::Register(this, GameEventDef::PUZZLE_UPDATE, [this](const std::any&) { Refresh(); });
  // A video that becomes ready while the list is open brings up the offer without a full rebuild.
  EventBus::Register(this, GameEventDef::RewardAdLoaded, [this](const std::any&) { CheckUnlockButton(true); });
  CheckNewPuzzle();
}

void PuzzleTaskLogic::CheckNewPuzzle() {
  PuzzleManager* m = PuzzleManager::Instance();
  // A result of 0 counts as a new level too; only a negative one means there is nothing to
  // announce.
  if (m && m->CheckNewPuzzle() >= 0) EventBus::Call(GameEventDef::PUZZLE_TASK_CHANGED);
}

void PuzzleTaskLogic::AddEvents() {
  OnClick(_ui.closeButton, [this] { CloseList(); });
}

bool PuzzleTaskLogic::OnBackClicked() {
  CloseList();
  return true;
}

void PuzzleTaskLogic::CloseList() {
  // The flag is shared with Enter, so neither a second press nor a press after choosing a level
  // closes the list again.
  if (_closing) return;
  _closing = true;
  Analyze::Get<ScrPuzzlePage>().ClickClose();
  if (UIManager* ui = UIManager::Instance()) ui->Close(UIType::Puzzle_Task, true);
}

void PuzzleTaskLogic::OnClose() {
  PlayOutAnimation();
  // Stops the countdown in Update; OnShow turns it on again.
  _timeDirty = false;
  if (_ui.scrollRect)
    if (auto* scroll = _ui.scrollRect->Get<widgets::ScrollView>()) scroll->SetEnabled(false);
  CheckNewPuzzle();
  EventBus::Unregister(this);
}

void PuzzleTaskLogic::OnOutAnimationFinished() {}

void PuzzleTaskLogic::WriteTime() {
  if (!_ui.timeText) return;
  std::int64_t s = std::max<std::int64_t>(0, _leftSeconds);
  // Hours are not split into days: 100000 seconds give 27, 46 and 40. A negative rest has been
  // raised to zero above.
  _ui.timeText->SetText(NumberUtils::FormatNumbers(TimeFormat, {s / 3600, s / 60 % 60, s % 60}));
}

void PuzzleTaskLogic::Refresh() {
  PuzzleManager* m = PuzzleManager::Instance();
  if (!m || !_ui.itemTemplate || !_ui.itemContainer) return;
  // The time is read anew from the manager, and the part of a second gathered so far is dropped
  // with it, so it is not taken off the new value.
  _leftSeconds = m->GetPuzzleLeftSeconds();
  _tick = 0;
  WriteTime();
  for (PuzzleTaskItem* row : _ui.itemList) {
    // Rows are hidden and kept for reuse rather than destroyed; those the new list does not need
    // simply stay hidden.
    row->GetNode()->SetActive(false);
    row->_onClickAction = nullptr;
  }
  const auto& levels = m->GetAllPuzzles();
  int limit = std::max(1, PuzzleCommonConfig::Instance().challeng_limit);
  // The list is as long as the limit or the number of levels, whichever is larger. A limit of 5
  // with 3 levels gives two empty places, and 7 levels give seven rows. A limit of 0 or less still
  // gives one row.
  int rows = std::max(limit, static_cast<int>(levels.size()));
  for (int i = 0; i < rows; ++i) {
    if (i >= static_cast<int>(_ui.itemList.size())) {
      scene::Node* node = _ui.itemTemplate->Instantiate(_ui.itemContainer);
      if (auto* item = node->Get<PuzzleTaskItem>())
        _ui.itemList.push_back(item);
      else
        return;
    }
    PuzzleTaskItem* row = _ui.itemList[static_cast<std::size_t>(i)];
    row->GetNode()->SetActive(true);
    row->Init(i < static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(i)] : nullptr, i);
    row->_onClickAction = [this](const std::shared_ptr<PuzzleData>& level) { OnRowClick(level); };
  }
  if (_ui.scrollRect)
    if (auto* scroll = _ui.scrollRect->Get<widgets::ScrollView>()) scroll->SetNormalizedPosition({0, 1});
  // Asked after the rows are in place, because CheckUnlockButton counts the active ones.
  if (GameAdManager* ads = GameAdManager::Instance())
    ads->IsRewardAdValid("freeRotateVideo_new", "puzzle_unlock_rv", Guard(*this, [this](bool valid) {
                           // The answer may come after the list was closed, so it is used only
                           // while the screen is active.
                           if (IsActive()) CheckUnlockButton(valid);
                         }));
}

// A video can bring the next level in: the place right after the last level offers it.
void PuzzleTaskLogic::CheckUnlockButton(bool valid) {
  PuzzleManager* m = PuzzleManager::Instance();
  if (!valid || !m) return;
  int count = static_cast<int>(m->GetAllPuzzles().size());
  int shown = static_cast<int>(std::count_if(_ui.itemList.begin(), _ui.itemList.end(),
                                             [](PuzzleTaskItem* r) { return r->GetNode()->ActiveSelf(); }));
  // With 3 levels and 5 visible rows the offer goes to index 3, the first empty place. There is
  // none with fewer than two levels or when levels fill all visible rows; count below shown also
  // keeps the index inside the list.
  if (count > 1 && count < shown) _ui.itemList[static_cast<std::size_t>(count)]->ShowUnlockButton(true);
}

void PuzzleTaskLogic::OnRowClick(const std::shared_ptr<PuzzleData>& level) {
  if (_closing) return;
  if (level) {
    Enter(level);
    return;
  }
  GameAdManager* ads = GameAdManager::Instance();
  if (!ads) return;
  // The next level is unlocked only in the reward callback. If the manager has none to give, the
  // result is null and the list stays open.
  ads->ShowRewardAd(
      "", false, "puzzle_tips_rv", "puzzle_tips_rv", [](bool) {},
      Guard(*this,
            [this](const std::string&) {
              PuzzleManager* m = PuzzleManager::Instance();
              if (auto added = m ? m->UnlockNextPuzzle() : nullptr) Enter(added);
            }),
      [](const std::string&) {});
}

void PuzzleTaskLogic::Enter(const std::shared_ptr<PuzzleData>& level) {
  // Raised before anything is started, so further row clicks and the close button are ignored from
  // here on.
  _closing = true;
  if (GameManager* gm = GameManager::Instance())
    gm->StartPuzzle(level->id, static_cast<int>(EPuzzleSource::PuzzlePage));
  // The home page is closed only for the two origins that count as coming from it; with another
  // origin it is left alone.
  if (_currentFrom == FROM_HOME || _currentFrom == FROM_PUZZLE_END) CloseIfOpen(UIType::HomePage);
  CloseIfOpen(UIType::Puzzle_Task);
  Analyze::Get<ScrPuzzlePage>().ClickStart(level->cfg_file_name);
}

void PuzzleTaskLogic::Update(float dt) {
  if (!_timeDirty || _leftSeconds <= 0) return;
  _tick += dt;
  // Catches up after a long frame: if dt covers three steps, three seconds come off and the
  // remainder waits in _tick for the next frame.
  while (_tick >= _updateDur && _leftSeconds > 0) {
    _tick -= _updateDur;
    --_leftSeconds;
    WriteTime();
  }
}

// ---- the guide

void PuzzleGuideLogic::OnCreate() {
  _ui.ChallegeButton = Bind<UIButton>("ChallegeButton");
  _ui.RecieveButton = Bind<UIButton>("Dialog/Panel/Close");
  _ui.AniContent = BindNode("Dialog/Panel");
  _ui.ContentText = Bind<widgets::Text>("ContentText");
  _ui.Title = Bind<widgets::Text>("Dialog/Panel/Ribbon/Title");
  // The layout position is kept because folding moves the panel away; OnShow puts it back before
  // the next use.
  if (_ui.AniContent) _home = _ui.AniContent->Position();
}

void PuzzleGuideLogic::OnShow(bool) {
  const auto* level = std::any_cast<std::shared_ptr<PuzzleData>>(&_arg);
  _puzzle = level ? *level : nullptr;
  if (scene::Node* panel = _ui.AniContent) {
    panel->SetRotation(0);
    panel->SetPosition(_home);
    // Starts from nothing and grows to full size in half a second, which also undoes the scale
    // left by an earlier fold.
    panel->SetScale(0.0f);
    anim::ScaleTo(*panel, glm::vec2(1.0f), 0.5f);
  }
  auto& texts = i18n::Localization::Get();
  if (_ui.Title) _ui.Title->SetText(texts.Translate(ShowFrom != 0 ? _endPushTitleKey : _mainTitleKey));
  std::optional<std::string> desc;
  // The text depends on the level's type and difficulty; with no manager, no level or no matching
  // text the default key is used.
  if (PuzzleManager* m = PuzzleManager::Instance(); m && _puzzle)
    desc = m->GetPushDesc(_puzzle->puzzle_type, _puzzle->difficulty);
  if (_ui.ContentText) _ui.ContentText->SetText(texts.Translate(desc ? *desc : _defaultI2Key));
}

void PuzzleGuideLogic::AddEvents() {
  OnClick(_ui.ChallegeButton, [this] { PlayNow(); });
  OnClick(_ui.RecieveButton, [this] { Fold(); });
}

bool PuzzleGuideLogic::OnBackClicked() {
  // Going back folds the guide just as its close button does.
  Fold();
  return true;
}

void PuzzleGuideLogic::OnClose() {
  // Killing the sequence keeps its last callback from closing the guide a second time. The reset
  // matters as well: PlayNow and Fold do nothing while the pointer is set, so the next show would
  // ignore its buttons.
  if (_collectSequence) _collectSequence->Kill();
  _collectSequence.reset();
}

void PuzzleGuideLogic::PlayNow() {
  // Once the fold has begun the level can no longer be started from here.
  if (_collectSequence) return;
  if (_puzzle)
    if (GameManager* gm = GameManager::Instance())
      gm->StartPuzzle(_puzzle->id,
                      static_cast<int>(ShowFrom == 1 ? EPuzzleSource::PuzzleEndingPush : EPuzzleSource::PuzzleGuide));
  CloseGuide();
  CloseIfOpen(UIType::Result);
  CloseIfOpen(UIType::HomePage);
}

// The guide folds into the Puzzle button of the page beneath it.
void PuzzleGuideLogic::Fold() {
  // The fold aims at the home page's button if that page is open, otherwise at the board's.
  // Without a panel or a target there is nothing to animate and the guide closes at once.
  if (_collectSequence) return;
  UIManager* ui = UIManager::Instance();
  scene::Node* panel = _ui.AniContent;
  scene::Node* target = nullptr;
  if (ui)
    target = ui->IsUiOpened(UIType::HomePage)
                 ? ui->GetExportUIView(UIType::HomePage, ExportUI::HomePage_PUZZLE_BTN)
                 : ui->GetExportUIView(UIType::TraditionalBlockBoard, ExportUI::BlockBoard_PUZZLE_BTN);
  if (!panel || !target) {
    CloseGuide();
    return;
  }
  auto seq = FoldIntoButton(*panel, *target);
  seq->AppendCallback(Guard(*this, [this] { CloseGuide(); }));
  _collectSequence = seq;
}

// The events go out after the close, once for each way out, whether the guide was played, folded
// or closed without animation.
void PuzzleGuideLogic::CloseGuide() {
  CloseIfOpen(UIType::Puzzle_Guide);
  EventBus::Call(GameEventDef::PUZZLE_TASK_CHANGED);
  EventBus::Call(GameEventDef::PUZZLE_GUIDE_FLY);
}

}  // namespace tessgrid
