/*
 * Adds up the day's score and turns it into gifts, trophy steps and signals. Create loads the
 * saved score data, and InitAfterAbTest must follow before AddScore can move the trophies, because
 * the cup list and the top score stay empty until then. UpdateDate starts a fresh day, AddScore
 * raises the total and the trophy step, and UpdateGifts is a separate call that pays the gift rows
 * the total has reached.
 */
#include "progression/today_score/today_score_manager.h"

#include <algorithm>

#include "analytics/analyze.h"
#include "board/rules/block_slot.h"
#include "board/rules/board_context.h"
#include "core/time/date_extension.h"
#include "core/ui/ui_manager.h"
#include "core/ui/ui_type.h"
#include "core/util/prefs_tool.h"
#include "data/config/config_manager.h"
#include "data/config/config_records.h"
#include "data/game_snapshot.h"
#include "data/save/game_info.h"
#include "engine/context.h"
#include "engine/json.h"
#include "engine/log.h"
#include "progression/rotate_manager.h"

namespace tessgrid {

namespace {
std::unique_ptr<TodayScoreManager>& Slot() {
  static std::unique_ptr<TodayScoreManager> instance;
  return instance;
}

using GiftType = TodayScoreDefine::GiftType;

GiftType TypeOf(const TodayScoreConfig& gift) {
  return static_cast<GiftType>(gift.type);
}

bool Contains(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// The local date becomes one number: 7 March 2024 gives 2024 * 10000 + 3 * 100 + 7 = 20240307.
// With eight digits each, the keys of the record map sort by date.
std::string DateKey(std::int64_t ms) {
  LocalDateTime t = DateExtension::ConvertToDateTime(ms);
  return std::to_string(t.year * 10000 + t.month * 100 + t.day);
}
}  // namespace

bool TodayScoreHandler::IsRotateType(const TodayScoreConfig& gift) {
  return TypeOf(gift) == GiftType::RotateOnce || TypeOf(gift) == GiftType::Rotate;
}
bool TodayScoreHandler::IsGiftType(const TodayScoreConfig& gift) {
  return TypeOf(gift) == GiftType::Once || TypeOf(gift) == GiftType::Gift;
}
bool TodayScoreHandler::IsTrophyType(const TodayScoreConfig& gift) {
  return TypeOf(gift) == GiftType::Trophy;
}
bool TodayScoreHandler::IsAvailable(const TodayScoreConfig& gift) {
  return TypeOf(gift) == GiftType::Rotate || TypeOf(gift) == GiftType::Gift;
}

TodayScoreManager& TodayScoreManager::Create() {
  Slot() = std::make_unique<TodayScoreManager>();
  GameInfo::ReadEmbedded(&GameInfo::todayScoreData, Slot()->_data);
  Slot()->Init();
  return *Slot();
}

TodayScoreManager* TodayScoreManager::Instance() {
  return Slot().get();
}

void TodayScoreManager::Destroy() {
  Slot().reset();
}

void TodayScoreManager::InitAfterAbTest() {
  _cups = Config<RewardCupConfig>::Instance().GetDataList();
  _topScore = 0;
  for (const RewardCupConfig& cup : _cups) _topScore = std::max(_topScore, cup.score);
  _trophyRecord.clear();
  std::string text = PrefsTool::GetKey(TodayScoreDefine::DailyTrophyRecordKey, "");
  if (text.empty()) return;
  std::string error;
  auto json = Json::Parse(text, &error);
  if (!json || !json->IsObject()) {
    log::Error("daily trophies: {}", json ? "not an object" : error);
    return;
  }
  Archive::ReadValue(json->View(), _trophyRecord);
}

const std::vector<TodayScoreConfig>& TodayScoreManager::GetGifts() const {
  return Config<TodayScoreConfig>::Instance().GetDataList();
}

void TodayScoreManager::Store() {
  GameInfo::WriteEmbedded(&GameInfo::todayScoreData, _data);
}

void TodayScoreManager::SaveTrophyRecord() {
  Json json = Json::Object();
  Archive::WriteValue(json.View(), _trophyRecord);
  PrefsTool::SetKey(TodayScoreDefine::DailyTrophyRecordKey, json.Dump());
}

void TodayScoreManager::UpdateDate() {
  std::int64_t now = Context::Get().NowMs();
  // The default stored time, 0, lies in 1970, so a first run counts as a new day too. The list
  // openedOnceGift is left alone here, which is what makes those gifts once ever.
  if (!DateExtension::IsSameDay(DateExtension::ConvertToDateTime(_data.todayTime),
                                DateExtension::ConvertToDateTime(now))) {
    _data.todayScore = 0;
    _data.todayOpenedGifts.clear();
    _curTrophyStep = 0;
    _trophyRecord[DateKey(now)] = DailyTrophyRecord{0};
    SaveTrophyRecord();
  }
  _data.todayTime = now;
  Store();
}

void TodayScoreManager::AddScore(int addScore) {
  int oldScore = _data.todayScore;
  if (addScore > 0) {
    // The qualified name reaches the free function; a plain AddScore would find this method, which
    // takes one argument.
    _data.todayScore = tessgrid::AddScore(_data.todayScore, addScore);
    Store();
    OnTodayScoreUpdate.emit();
  }
  // Runs even when nothing was added. The current step is not part of the saved data, so below the
  // top score this works it out again, and equal scores announce nothing.
  UpdateTrophy(oldScore, _data.todayScore);
}

void TodayScoreManager::UpdateTrophy(int oldScore, int newScore) {
  if (IsReachedTopScore(oldScore)) return;
  _curTrophyStep = GetStepByScore(newScore);
  int oldStep = GetStepByScore(oldScore);
  // With cups at 100, 200 and 300, going from 50 to 250 gives steps 0 and 2: step 2 is recorded
  // and announced, step 1 is passed over. In the tutorial the step changes without a record or a
  // signal.
  if (_curTrophyStep == 0 || _curTrophyStep == oldStep || BoardContext::Get().playingTutorial) return;
  RecordTrophyStep(_curTrophyStep);
  OnTrophyUpdate.emit();
}

void TodayScoreManager::RecordTrophyStep(int step) {
  std::string mark = TodayScoreDefine::NewTrophyKeyPrefix + std::to_string(step);
  if (PrefsTool::GetKey(mark, 0) != 1) PrefsTool::SetKey(mark, 1);
  // The day comes from todayTime and not from the clock, so a game that runs past midnight records
  // its step under the day its score belongs to.
  _trophyRecord[DateKey(_data.todayTime)] = DailyTrophyRecord{step};
  SaveTrophyRecord();
}

void TodayScoreManager::UpdateGifts() {
  _newGifts.clear();
  int paid = 0;
  for (const TodayScoreConfig& gift : GetGifts()) {
    // RotateOnce rows are left to OpenRotateOnceGift. The opened check covers both lists, so a row
    // pays once a day, or once ever when its id is in openedOnceGift.
    if (gift.score > _data.todayScore || TypeOf(gift) == GiftType::RotateOnce || IsOpenedGift(gift.id)) continue;
    RotateManager* rotate = RotateManager::Instance();
    switch (TypeOf(gift)) {
      case GiftType::Once:
      case GiftType::Gift: HolderManager::Instance().AddKeys(gift.reward_name); break;
      case GiftType::Trophy:
        if (rotate && rotate->IsRotateAward())
          rotate->AddFromFree(gift.reward_name, false);
        else
          HolderManager::Instance().AddKeys(gift.reward_name);
        break;
      case GiftType::Rotate:
        if (rotate) rotate->AddFromFree(gift.reward_name, false);
        break;
      default: break;
    }
    _data.todayOpenedGifts.push_back(gift.id);
    if (TypeOf(gift) == GiftType::Once) _data.openedOnceGift.push_back(gift.id);
    _newGifts.push_back(gift.id);
    paid += gift.reward_name;
  }
  if (_newGifts.empty()) return;
  Analyze::Get<ActionReward>().Send(_newGifts, HolderManager::Instance().GetKeyCount(), paid);
  Store();
  OnGetGift.emit();
}

bool TodayScoreManager::IsOpenedGift(int id) const {
  return Contains(_data.todayOpenedGifts, id) || Contains(_data.openedOnceGift, id);
}

// Counts the cups before the first one above the score, so the rows must be in rising order. With
// cups at 100, 200 and 300, a score of 99 gives 0, 100 gives 1 and 300 gives TrophyLevelMax, which
// is -1 and must not be compared as a number of cups.
int TodayScoreManager::GetStepByScore(int score) const {
  for (std::size_t k = 0; k < _cups.size(); ++k)
    if (_cups[k].score > score) return static_cast<int>(k);
  return TodayScoreDefine::TrophyLevelMax;
}

int TodayScoreManager::GetTopTrophyStep() const {
  return static_cast<int>(_cups.size()) - 1;
}

// INT_MAX stands for no row above the score.
int TodayScoreManager::GetNextGiftScore() const {
  int next = INT_MAX;
  for (const TodayScoreConfig& gift : GetGifts())
    if (gift.score > _data.todayScore) next = std::min(next, gift.score);
  return next;
}

const TodayScoreConfig* TodayScoreManager::GetNextGift() const {
  int next = GetNextGiftScore();
  for (const TodayScoreConfig& gift : GetGifts())
    if (gift.score == next) return &gift;
  return nullptr;
}

int TodayScoreManager::GetLastGiftScore() const {
  int last = 0;
  for (const TodayScoreConfig& gift : GetGifts())
    if (TypeOf(gift) != GiftType::Once && gift.score <= _data.todayScore) last = std::max(last, gift.score);
  return last;
}

void TodayScoreManager::ReachMaxScore() {
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::ReachTopScore);
}

void TodayScoreManager::OpenRotateOnceGift(const TodayScoreConfig& gift, bool withException) {
  if (TypeOf(gift) != GiftType::RotateOnce || Contains(_data.openedOnceGift, gift.id)) return;
  // Marked and stored before the items are added, so a repeated call stops at the check above. The
  // score is not tested here; that is up to the caller.
  _data.openedOnceGift.push_back(gift.id);
  Store();
  RotateManager* rotate = RotateManager::Instance();
  if (!rotate) return;
  if (withException)
    rotate->AddFromTutorialSkipException(gift.reward_name);
  else
    rotate->AddFromFree(gift.reward_name, true);
}

}  // namespace tessgrid
