#include "modes/levels/puzzle/puzzle_result.h"

#include <fmt/format.h>

#include "analytics/analytics_senders.h"
#include "core/audio/audio_system.h"
#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "data/save/game_info.h"
#include "engine/anim/clip_component.h"
#include "engine/i18n/localization.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/levels/puzzle/puzzle_analytics.h"
#include "modes/levels/puzzle/puzzle_data.h"
#include "modes/levels/puzzle/puzzle_manager.h"
#include "modes/levels/puzzle/puzzle_screen_args.h"
#include "screens/home/home_page_args.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

namespace {
std::string Desc(int type, const char* clean, const char* collect, const char* who) {
  if (type == static_cast<int>(EPuzzleType::Clean)) return i18n::Localization::Get().Translate(clean);
  if (type == static_cast<int>(EPuzzleType::Collect)) return i18n::Localization::Get().Translate(collect);
  log::Error("{}.GetPuzzleDesc: Unexpected type - {}", who, type);
  return {};
}

// The goal, the progress and the goal's picture of a finished level.
void ShowLevel(scene::Node& root, const PuzzleData& level, const char* progressFormat, const std::string& desc) {
  if (scene::Node* n = root.Find("Desc"))
    if (auto* t = n->Get<widgets::Text>()) t->SetText(desc);
  if (scene::Node* n = root.Find("Progress"))
    if (auto* t = n->Get<widgets::Text>())
      t->SetText(fmt::format(fmt::runtime(progressFormat), level.GetProgressCurrent(), level.GetProgressMax()));
  if (scene::Node* n = root.Find("Dialog/Panel/Picture"))
    if (auto* image = n->Get<widgets::Image>())
      image->SetSprite(level.puzzle_type == static_cast<int>(EPuzzleType::Collect) ? "icon/flower" : "icon/puzzle");
}

void PlayClip(scene::Node& root, const char* state) {
  if (scene::Node* n = root.Find("Win"))
    if (auto* clip = n->Get<anim::ClipComponent>()) clip->Play(state);
}

void PuzzleInterAd() {
  if (GameAdManager* ads = GameAdManager::Instance())
    ads->ShowPuzzleInterAd("puzzle_homepage_inter", "puzzle_homepage_inter", "puzzle_homepage_inter");
}

void WeekRewardShown() {
  PuzzleManager* m = PuzzleManager::Instance();
  AnalyticsPuzzle::ShowWeekRewardDlg("auto", "home_scr", m ? m->GetWeekChallengeCount() : 0);
}

void OpenHomePage() {
  if (PuzzleManager* m = PuzzleManager::Instance()) m->SetShowPopupOnHomepage();
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::HomePage, HomePageArgs{false, ColumnType::ModeColumn});
}
}  // namespace

// ---- the win

std::string PuzzleResultSucceedLogic::GetPuzzleDesc(int type) {
  return Desc(type, DESC_SUCCEED_CLEAN_TERM, DESC_SUCCEED_COLLECT_TERM, "PuzzleResultSucceedLogic");
}

void PuzzleResultSucceedLogic::FillResult() {
  GameInfo::Instance().IncreaseAllGameCount();
  const auto* args = std::any_cast<PuzzleResultSucceedArgs>(&_arg);
  _puzzleData = args ? args->Data : nullptr;
  bool play = !args || args->PlayAnimation;
  if (_puzzleData) ShowLevel(*GetNode(), *_puzzleData, "{}/{}", GetPuzzleDesc(_puzzleData->puzzle_type));
  if (play && _puzzleData) PuzzleAnalytics::SendEnd(*_puzzleData, "win");
  bool chests = _puzzleData && _puzzleData->HasFreeBoxToOpen();
  PlayClip(*GetNode(), !play ? AnimKey_ChestOnly : chests ? AnimKey_PlayLong : AnimKey_NoChest);
  // A stored level with a chest still to open keeps the player here until it is opened.
  if (scene::Node* n = GetNode()->Find("Continue")) n->SetActive(!chests);
  AudioPlayer::PlayAudio(GameAudioType::PuzzleWin);
}

void PuzzleResultSucceedLogic::StartNextGame(bool) {
  if (_puzzleData && _puzzleData->HasFreeBoxToOpen()) return;
  PuzzleInterAd();
  WeekRewardShown();
  AnalyticsBtnClick::ClickBtn("continue_btn", "puzzle_ending_scr");
  if (UIManager* ui = UIManager::Instance()) ui->DoPlayTransitions(OpenHomePage);
}

// ---- the loss

std::string PuzzleResultFailedLogic::GetPuzzleDesc(int type) {
  return Desc(type, DESC_FAILED_CLEAN_TERM, DESC_FAILED_COLLECT_TERM, "PuzzleResultFailedLogic");
}

void PuzzleResultFailedLogic::OnCreateResult() {
  _backBtn = Bind<UIButton>("Back");
}

void PuzzleResultFailedLogic::AddResultEvents() {
  OnClick(_backBtn, [this] { BackWithTransform(); });
}

void PuzzleResultFailedLogic::FillResult() {
  _leaving = false;
  GameInfo::Instance().IncreaseAllGameCount();
  const auto* level = std::any_cast<std::shared_ptr<PuzzleData>>(&_arg);
  _data = level ? *level : nullptr;
  if (_data) ShowLevel(*GetNode(), *_data, "{} / {}", GetPuzzleDesc(_data->puzzle_type));
  PlayClip(*GetNode(), AnimKey_PlayLong);
  if (_data) PuzzleAnalytics::SendEnd(*_data, "lose");
}

void PuzzleResultFailedLogic::StartNextGame(bool) {
  if (_leaving) return;
  _leaving = true;
  if (PuzzleManager* m = PuzzleManager::Instance()) m->NewGame(EPuzzleSource::PuzzleEnding);
  AnalyticsBtnClick::ClickBtn("restart_btn", "puzzle_ending_scr");
  AnalyticsScrShow::ShowScr("puzzle_scr", "puzzle_ending_scr");
}

void PuzzleResultFailedLogic::OnReviewPressed() {
  AnalyticsBtnClick::ClickBtn("review_btn", "puzzle_ending_scr");
}

void PuzzleResultFailedLogic::BackWithTransform() {
  if (_leaving || Exiting()) return;
  _leaving = true;
  AnalyticsBtnClick::ClickBtn("back_btn", "puzzle_ending_scr");
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  PuzzleInterAd();
  ui->Close(UIType::Puzzle_ResultFailed, true);
  WeekRewardShown();
  PuzzleManager* m = PuzzleManager::Instance();
  if (m && !m->GetAllPuzzles().empty()) ui->DoPlayTransitions(OpenHomePage);
}

}  // namespace tessgrid
