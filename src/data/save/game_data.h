// The main save "gamedata_json.dat": the classic game in progress, the best score, the sound
// and vibration switches and the free-rotate offer.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>

#include "data/game_snapshot.h"

namespace tessgrid {

struct ProtoGameData {
  int GameDataVersion = 0;
  std::optional<GameSnapshot> GameSnapShot;
  std::optional<GameSnapshot> PauseGameSnapShot;
  int BestScore = 0;
  bool IsPlayingDc = false;
  int DcDayOfYear = 0;
  int ComboCount = 0;
  bool AudioState = false;
  bool VibrationState = false;
  bool AlreadyPlayBestEffect = false;
  bool CreateBestRecord = false;
  std::int64_t InspireStartTime = 0;
  std::int64_t InspireTimeLimit = 0;
  float InspireLeftTime = 0;
  std::int64_t InspireCollectTime = 0;
  bool HasInspireCollected = false;
  bool InspireEnd = false;
  int InspireCount = 0;
  bool ShouldInspireStart = false;

  void Fields(Archive& a) {
    a("GameDataVersion", GameDataVersion)("GameSnapShot", GameSnapShot)("PauseGameSnapShot", PauseGameSnapShot)(
        "BestScore", BestScore)("IsPlayingDc", IsPlayingDc)("DcDayOfYear", DcDayOfYear)("ComboCount", ComboCount)(
        "AudioState", AudioState)("VibrationState", VibrationState)("AlreadyPlayBestEffect", AlreadyPlayBestEffect)(
        "CreateBestRecord", CreateBestRecord)("InspireStartTime", InspireStartTime)(
        "InspireTimeLimit", InspireTimeLimit)("InspireLeftTime", InspireLeftTime)(
        "InspireCollectTime", InspireCollectTime)("HasInspireCollected", HasInspireCollected)("InspireEnd", InspireEnd)(
        "InspireCount", InspireCount)("ShouldInspireStart", ShouldInspireStart);
  }
};

namespace GameDataExtensions {

// One shared default record, made on first use.
ProtoGameData& Default();
ProtoGameData CreateDefaultGameData();
void InitInspireData(ProtoGameData& data);
void MoveDataToPause(ProtoGameData& data);
void RevertFromPause(ProtoGameData& data);

}  // namespace GameDataExtensions

namespace GamePersistence {

inline constexpr const char* FILE_NAME = "gamedata_json.dat";
std::filesystem::path SavePath();
// Writes by temporary file and rename; false when that failed.
bool SaveData(const ProtoGameData& data);
// The saved record; the default one for a missing or empty file. A file that does not parse is
// moved aside first. A piece id that is not in the block table loses that piece alone (the holder
// is emptied, a slot is dealt again when the game resumes); a board that cannot be played (a wrong
// size) is replaced by a fresh game. Best score and settings stay.
ProtoGameData LoadData();

// Tells whether a piece id exists; set by the board once its block table is loaded.
inline std::function<bool(int blockId)> isKnownPiece;
// Whether a snapshot's board can be played as it stands.
bool IsPlayable(const GameSnapshot& snapshot);
// Empties the slots and the holder whose piece is unknown and drops slots past the third; true
// when it changed something. The emptied slots are named in LostSlots, to be dealt again.
bool MendPieces(GameSnapshot& snapshot);

}  // namespace GamePersistence

}  // namespace tessgrid
