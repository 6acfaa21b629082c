/*
 * Creates, pauses, checks and stores the main save. LoadData reads the record, bounds the best
 * score, mends the pieces of both boards and then tests whether each can be played. The current
 * game is replaced by a fresh one when it fails that test, the paused one is dropped. isKnownPiece
 * has to be set before loading, or each piece id passes as known.
 */
#include "data/save/game_data.h"

#include "engine/context.h"
#include "engine/files.h"
#include "engine/log.h"

namespace tessgrid {
namespace {
constexpr int GRID_CELLS = 81;
constexpr std::size_t MAX_SLOTS = 3;

// Streak and Round are not carried over and are 0 in the copy. A new snapshot field has to be
// added here to survive a pause.
GameSnapshot CopyBoard(const GameSnapshot& from) {
  GameSnapshot s;
  s.Holder = from.Holder;
  s.PrevBestScore = from.PrevBestScore;
  s.Slots = from.Slots;
  s.LostSlots = from.LostSlots;
  s.GridData = from.GridData;
  s.ExtraNumbersData = from.ExtraNumbersData;
  s.GridSize = from.GridSize;
  s.Score = from.Score;
  return s;
}
}  // namespace

namespace GameDataExtensions {

// The reference is to the shared record itself: a change made through it shows up in what LoadData
// later returns when no save loads.
ProtoGameData& Default() {
  static ProtoGameData data = CreateDefaultGameData();
  return data;
}

ProtoGameData CreateDefaultGameData() {
  ProtoGameData d;
  d.GameDataVersion = 1;
  d.BestScore = 0;
  d.AudioState = true;
  d.VibrationState = true;
  d.GameSnapShot = NewGame9();
  InitInspireData(d);
  return d;
}

void InitInspireData(ProtoGameData& d) {
  d.InspireStartTime = 0;
  d.InspireTimeLimit = 0;
  d.InspireCollectTime = 0;
  d.InspireLeftTime = 0;
  d.InspireCount = 0;
  // These two flags are true here but false in a plain ProtoGameData, so a new record needs this
  // call.
  d.HasInspireCollected = true;
  d.InspireEnd = true;
  d.ShouldInspireStart = false;
}

void MoveDataToPause(ProtoGameData& d) {
  // With no current game an earlier paused board stays as it is.
  if (d.GameSnapShot) d.PauseGameSnapShot = CopyBoard(*d.GameSnapShot);
}

void RevertFromPause(ProtoGameData& d) {
  // The paused board is kept, so it can be restored again.
  if (d.PauseGameSnapShot) d.GameSnapShot = CopyBoard(*d.PauseGameSnapShot);
}

}  // namespace GameDataExtensions

namespace GamePersistence {

std::filesystem::path SavePath() {
  return Context::Get().dataDir / FILE_NAME;
}

bool SaveData(const ProtoGameData& data) {
  return files::SaveRecord(SavePath(), data);
}

bool IsPlayable(const GameSnapshot& s) {
  if (s.GridSize != 9) return false;
  // Shorter grids pass, because the readers fill in what is absent.
  return s.GridData.size() <= GRID_CELLS && s.ExtraNumbersData.size() <= GRID_CELLS;
}

bool MendPieces(GameSnapshot& s) {
  // 0 stands for an empty place and is accepted without asking.
  auto known = [](int id) { return id == 0 || !isKnownPiece || isKnownPiece(id); };
  bool mended = false;
  // Cut first, so LostSlots names only places 0 to 2. With 999 unknown, {12, 999, 7} becomes {12,
  // 0, 7} and LostSlots gains 1.
  if (s.Slots.size() > MAX_SLOTS) {
    s.Slots.resize(MAX_SLOTS);
    mended = true;
  }
  for (std::size_t i = 0; i < s.Slots.size(); ++i)
    if (!known(s.Slots[i])) {
      log::Warn("the saved classic game dealt a piece {} the game does not know; its slot is dealt again", s.Slots[i]);
      s.Slots[i] = 0;
      s.LostSlots.push_back(static_cast<int>(i));
      mended = true;
    }
  if (!known(s.Holder)) {
    log::Warn("the saved classic game holds a piece {} the game does not know; the holder is emptied", s.Holder);
    s.Holder = 0;
    mended = true;
  }
  return mended;
}

ProtoGameData LoadData() {
  ProtoGameData data;
  if (files::LoadRecord(SavePath(), data) != files::LoadResult::Loaded) return GameDataExtensions::Default();
  if (data.BestScore != BoundScore(data.BestScore)) {
    log::Warn("the saved best score {} is out of reach; it is read as {}", data.BestScore, BoundScore(data.BestScore));
    data.BestScore = BoundScore(data.BestScore);
  }
  if (data.GameSnapShot) MendPieces(*data.GameSnapShot);
  if (!data.GameSnapShot || !IsPlayable(*data.GameSnapShot)) {
    if (data.GameSnapShot) log::Warn("the saved classic game cannot be played; a fresh one starts");
    data.GameSnapShot = GameDataExtensions::NewGame9();
    // Taken after the best score was bounded above. The two flags below belong to the game that
    // was lost.
    data.GameSnapShot->PrevBestScore = data.BestScore;
    data.CreateBestRecord = false;
    data.AlreadyPlayBestEffect = false;
  }
  if (data.PauseGameSnapShot) MendPieces(*data.PauseGameSnapShot);
  if (data.PauseGameSnapShot && !IsPlayable(*data.PauseGameSnapShot)) data.PauseGameSnapShot.reset();
  return data;
}

}  // namespace GamePersistence

}  // namespace tessgrid
