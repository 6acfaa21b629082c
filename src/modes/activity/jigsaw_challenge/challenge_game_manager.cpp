/*
 * Keeps the level tables and the state of the level being played, and prepares that state for a
 * new game. AddChallengeConfigs fills the tables; the chosen level is put in ToChangeLevelId, and
 * RestartGame then has it checked by CanPlay and the CurrentLevelInfo record rebuilt by Reset or
 * Change. Both take the start position from the board row through GetNullSnapshot. Create has to
 * run first, since Instance returns null until then and the tables start empty.
 */
#include "modes/activity/jigsaw_challenge/challenge_game_manager.h"

#include <random>

#include "analytics/analytics_ses.h"
#include "board/rules/block_manager.h"
#include "board/rules/board_context.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/log.h"
#include "experiments/game_ab_test.h"
#include "services/ads/game_ad_manager.h"

namespace tessgrid {

int ChallengeDefine::UNLOCK_LIMIT_SCORE() {
  return GameABTest::IsHolderAndAlgorithmTest() ? 5000 : 6000;
}

std::string ChallengeDefine::SavePath() {
  return fmt::format("{}{}challengeModeNew.bat", Context::Get().dataDir.string(), '/');
}

std::optional<ChallengeBoardConfig::BoolGrid9> ChallengeBoardConfig::GetBoardData() const {
  if (boardData.size() != static_cast<std::size_t>(_boardSize)) {
    log::Error("no data!");
    return std::nullopt;
  }
  BoolGrid9 grid{};
  // The string is row-major: row 1, column 2 is character 1 * 9 + 2 = 11. Subtraction binds before
  // the comparison, so '3' gives 3 > 0, a filled cell, and '0' an empty one.
  for (int r = 0; r < _boardLength; ++r)
    for (int c = 0; c < _boardLength; ++c) grid[r][c] = boardData[r * _boardLength + c] - '0' > 0;
  return grid;
}

std::optional<ChallengeBoardConfig::IntGrid9> ChallengeBoardConfig::GetBoardExtraData() const {
  if (boardData.size() != static_cast<std::size_t>(_boardSize)) {
    log::Error("no data!");
    return std::nullopt;
  }
  // 48 is the code of '0', so '3' becomes 3. The member grid is mutable scratch space for this
  // const method; all 81 cells are overwritten, so nothing stays from an earlier call.
  for (int r = 0; r < _boardLength; ++r)
    for (int c = 0; c < _boardLength; ++c) _extraNumbers[r][c] = boardData[r * _boardLength + c] - 48;
  return _extraNumbers;
}

GameSnapshot CurrentLevelInfo::GetNullSnapshot(const ChallengeBoardConfig& boardConfig) {
  GameSnapshot snapshot = GameDataExtensions::NewGame9();
  snapshot.Streak = 0;
  snapshot.Score = 0;
  snapshot.Holder = 0;
  // A board of the wrong length makes both getters return nothing, and the snapshot then keeps the
  // cells NewGame9 gave it. CanPlay turns such levels away before ResetCurGame and ChangeGameLevel
  // get here.
  if (auto data = boardConfig.GetBoardData()) GameDataExtensions::WriteData(*data, snapshot);
  if (auto extra = boardConfig.GetBoardExtraData()) GameDataExtensions::WriteExtraNumbers(*extra, snapshot);
  return snapshot;
}

void CurrentLevelInfo::Reset(const ChallengeBoardConfig& boardConfig, const ChallengeLevelConfig&) {
  GameId = NewGuid();
  PreScore = CurScore = RoundInGame = 0;
  IsNewGame = true;
  IsBreak = false;
  IsFirstBreak = true;
  PreRank = CurRank;
  PreBestScore = CurBestScore;
  Round = RoundInfo{};
  Snapshot = GetNullSnapshot(boardConfig);
  // Writes to the manager's Storage, not to this object; the two are the same when ResetCurGame
  // makes the call. The interval is looked up by Id, which Reset leaves alone.
  if (ChallengeGameManager* m = ChallengeGameManager::Instance()) m->ResetIceInterval();
  IsTimeOut = IsTimerPaused = IsGameOver = IsPlayingTimerWarning = IsFromBackground = false;
  CostTime = 0;
}

void CurrentLevelInfo::Change(const ChallengeBoardConfig& boardConfig, const ChallengeLevelConfig& levelConfig) {
  Id = levelConfig.id;
  TargetScore = levelConfig.endScore;
  IsPassed = false;
  GameId = NewGuid();
  // Best score and rank go to 0 here, where Reset carries them over, because they belong to the
  // level being left. TimeLimit, TimeLeft and RotateRewardCount stay; GenerateNull clears them too
  // by starting from an empty record.
  PreBestScore = CurBestScore = PreRank = CurRank = PreScore = CurScore = RoundInGame = 0;
  IsNewGame = true;
  IsBreak = false;
  IsFirstBreak = true;
  Round = RoundInfo{};
  RoundToSpawnIce = RoundCountSinceLastIce = 0;
  Snapshot = GetNullSnapshot(boardConfig);
  IsTimeOut = IsTimerPaused = IsGameOver = IsPlayingTimerWarning = IsFromBackground = false;
  CostTime = 0;
}

// RoundInGame may go down to -1, the value HasFailedGame leaves, while the scores start at 0.
void CurrentLevelInfo::Fields(Archive& a) {
  a("Id", Id)("RotateRewardCount", RotateRewardCount)("TargetScore", TargetScore)("TimeLimit", TimeLimit)(
      "FinishedPercent", FinishedPercent)("GameId", GameId)("PreScore", InRange(PreScore, 0, MAX_SCORE))(
      "CurScore", InRange(CurScore, 0, MAX_SCORE))("PreBestScore", InRange(PreBestScore, 0, MAX_SCORE))(
      "CurBestScore", InRange(CurBestScore, 0, MAX_SCORE))("PreRank", PreRank)("CurRank", CurRank)(
      "IsNewGame", IsNewGame)("IsPassed", IsPassed)("IsBreak", IsBreak)("IsFirstBreak", IsFirstBreak)(
      "RoundInGame", InRange(RoundInGame, -1, MAX_COUNT))("CostTime", CostTime)("Round", Round)("Snapshot", Snapshot)(
      "RoundToSpawnIce", RoundToSpawnIce)("RoundCountSinceLastIce", RoundCountSinceLastIce)("TimeLeft", TimeLeft)(
      "TimeLeftInSecond", TimeLeftInSecond)("IsTimeOut", IsTimeOut)("IsTimerShown", IsTimerShown)(
      "IsTimerPaused", IsTimerPaused)("IsGameOver", IsGameOver)("IsPlayingTimerWarning", IsPlayingTimerWarning)(
      "IsFromBackground", IsFromBackground);
}

// Replaces any earlier manager, which is destroyed with its tables, so pointers from Instance or
// GetLevelConfig must not be kept across this call.
ChallengeGameManager& ChallengeGameManager::Create() {
  instance_ = std::make_unique<ChallengeGameManager>();
  instance_->Init();
  return *instance_;
}

void ChallengeGameManager::AddChallengeConfigs(const std::vector<ChallengeBoardConfig>& boards,
                                               const std::vector<ChallengeLevelConfig>& levels) {
  // emplace reports whether the id was new, and only then does the row join the list. Map and list
  // so hold the same ids, the list in order of arrival, which GetNextId goes by.
  for (const ChallengeBoardConfig& b : boards)
    if (_boardConfigs.emplace(b.id, b).second) _boardConfigList.push_back(b);
  for (const ChallengeLevelConfig& l : levels)
    if (_levelConfigs.emplace(l.id, l).second) _levelConfigList.push_back(l);
}

const ChallengeLevelConfig* ChallengeGameManager::GetLevelConfig(int id) const {
  auto it = _levelConfigs.find(id);
  return it == _levelConfigs.end() ? nullptr : &it->second;
}

const ChallengeBoardConfig* ChallengeGameManager::GetBoardConfig(int id) const {
  auto it = _boardConfigs.find(id);
  return it == _boardConfigs.end() ? nullptr : &it->second;
}

std::pair<const ChallengeBoardConfig*, const ChallengeLevelConfig*> ChallengeGameManager::GetLevelDefine(
    int key) const {
  return {GetBoardConfig(key), GetLevelConfig(key)};
}

std::map<int, ChallengeBoardConfig> ChallengeGameManager::GetBoardConfigList() const {
  std::map<int, ChallengeBoardConfig> out;
  for (const auto& b : _boardConfigList) out.emplace(b.id, b);
  return out;
}

std::map<int, ChallengeLevelConfig> ChallengeGameManager::GetLevelConfigList() const {
  std::map<int, ChallengeLevelConfig> out;
  for (const auto& l : _levelConfigList) out.emplace(l.id, l);
  return out;
}

bool ChallengeGameManager::CanPlay(int levelId) const {
  const ChallengeLevelConfig* level = GetLevelConfig(levelId);
  const ChallengeBoardConfig* board = level ? GetBoardConfig(level->boardID) : nullptr;
  if (!board || board->boardData.size() != static_cast<std::size_t>(ChallengeBoardConfig::_boardSize)) return false;
  // The board getters check the length alone, so the digits are checked here; this keeps the extra
  // numbers between 0 and 9.
  for (char c : board->boardData)
    if (c < '0' || c > '9') return false;
  return true;
}

bool ChallengeGameManager::RestartGame() {
  // 0 means no choice and becomes the current level. With level 3 running, 0 turns into 3 and the
  // level is reset; 4 switches to level 4, whose Id then equals ToChangeLevelId, so the next
  // restart is a reset.
  if (Storage.ToChangeLevelId == 0) Storage.ToChangeLevelId = Storage.CurrentLevelInfo.Id;
  bool ready = Storage.ToChangeLevelId == Storage.CurrentLevelInfo.Id ? ResetCurGame() : ChangeGameLevel();
  if (GameAdManager* ads = GameAdManager::Instance())
    ads->ShowJigsawChallengeInterAd("start_jigsaw_challenge_inter", "start_jigsaw_challenge_inter",
                                    "start_jigsaw_challenge_inter");
  return ready;
}

bool ChallengeGameManager::ResetCurGame() {
  int id = Storage.CurrentLevelInfo.Id;
  if (!CanPlay(id)) {
    log::Error("[Challenge] level {} cannot be played", id);
    return false;
  }
  // CanPlay has found both rows, so neither pointer is null. A refused level leaves the record as
  // it was.
  const ChallengeLevelConfig& level = *GetLevelConfig(id);
  Storage.CurrentLevelInfo.Reset(*GetBoardConfig(level.boardID), level);
  return true;
}

bool ChallengeGameManager::ChangeGameLevel() {
  int id = Storage.ToChangeLevelId;
  if (!CanPlay(id)) {
    log::Error("[Challenge] level {} cannot be played", id);
    return false;
  }
  const ChallengeLevelConfig& level = *GetLevelConfig(id);
  Storage.CurrentLevelInfo.Change(*GetBoardConfig(level.boardID), level);
  return true;
}

void ChallengeGameManager::ResetIceInterval() {
  Storage.CurrentLevelInfo.RoundCountSinceLastIce = 1;
  Storage.CurrentLevelInfo.RoundToSpawnIce = CalculateIceSpawnRound();
}

void ChallengeGameManager::IncreaseIceInterval() {
  Storage.CurrentLevelInfo.RoundCountSinceLastIce += 1;
}

int ChallengeGameManager::CalculateIceSpawnRound() const {
  const ChallengeLevelConfig* level = GetLevelConfig(Storage.CurrentLevelInfo.Id);
  // RoundCountSinceLastIce is set to 0 or 1 and counts up from there, so it does not come to equal
  // -1.
  if (!level || level->maxIceSpawnInterval == 0) return -1;
  if (level->minIceSpawnInterval == level->maxIceSpawnInterval) return level->maxIceSpawnInterval;
  // The distribution needs its lower bound first, so a row with the two swapped is put in order.
  // Both ends count: 3 and 5 give 3, 4 or 5.
  int lo = std::min(level->minIceSpawnInterval, level->maxIceSpawnInterval);
  int hi = std::max(level->minIceSpawnInterval, level->maxIceSpawnInterval);
  return std::uniform_int_distribution<int>(lo, hi)(Context::Get().random);
}

void ChallengeGameManager::HasFailedGame() {
  Storage.CurrentLevelInfo.RoundInGame = -1;
  Storage.CurrentLevelInfo.IsGameOver = true;
}

void ChallengeGameManager::OnApplicationPause(bool pauseStatus) {
  if (!pauseStatus && BoardContext::Get().currentMode == EGameMode::JigsawChallenge &&
      Storage.CurrentLevelInfo.IsTimerShown)
    Storage.CurrentLevelInfo.IsFromBackground = true;
}

void ChallengeGameManager::HasPlayFirstModeEffect() {
  Storage.IsFirstPlay = false;
  Storage.IsShowGuide = true;
  SetStorage();
}

void ChallengeGameManager::SetStorage() {
  std::string error;
  // The whole of Storage is written, CurrentLevelInfo included, though Init starts from a fresh
  // one. A failed write is logged and the state in memory stays as it is.
  if (!files::WriteAtomic(ChallengeDefine::SavePath(), ToJson(Storage).Dump(), &error))
    log::Error("[Challenge]Save challenge data error:{}", error);
}

bool ChallengeGameManager::IsUnlock() const {
  return GameABTest::IsChallengeModeUnlock() &&
         BlockManager::Instance().BestScore() >= ChallengeDefine::UNLOCK_LIMIT_SCORE();
}

int ChallengeGameManager::GetNextId(int curId) const {
  // Next means next in the list, not id + 1. With ids 1, 2, 5: 2 gives 5, 5 gives itself, and an
  // unknown 9 gives 1. An empty list gives 0, which RestartGame takes as no choice.
  if (_levelConfigList.empty()) return 0;
  for (std::size_t a = 0; a < _levelConfigList.size(); ++a)
    if (_levelConfigList[a].id == curId)
      return a + 1 < _levelConfigList.size() ? _levelConfigList[a + 1].id : _levelConfigList.back().id;
  return _levelConfigList.front().id;
}

}  // namespace tessgrid
