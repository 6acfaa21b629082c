// Which two modes the home page offers beside the classic game: the last mode played, and a
// featured mode that moves on one step along the list for each day since the last launch.
// Also four one-time flags of the jigsaw and puzzle cards. The record lives in the
// preferences store as one JSON text.
#pragma once
#include <array>

#include "board/rules/game_mode.h"

namespace tessgrid {

class Archive;

namespace ModeDisplayDefine {
inline constexpr const char* StorageKey = "ModeDisplayStorageKey";
// The modes that take part, in the order of the featured rotation.
inline constexpr std::array<EGameMode, 5> RecommendedModes = {EGameMode::JigsawChallenge, EGameMode::Jigsaw,
                                                              EGameMode::Puzzle, EGameMode::Iq, EGameMode::Dc};
// The backdrops of the three card shapes.
inline constexpr const char* HomepageLastModeBtnBgSpritePath = "mode/card_glow";
inline constexpr const char* HomepageFeaturedBtnBgSpritePath = "mode/card_glow";
inline constexpr const char* MoreModePageFeaturedBtnBgSpritePath = "mode/card_glow";
}  // namespace ModeDisplayDefine

struct ModeDisplayStorage {
  EGameMode LastMode = EGameMode::Jigsaw;
  EGameMode CurrentRecommendedMode = EGameMode::JigsawChallenge;
  bool HasShownJigsawPreviewBtn = false;
  bool HasShownJigsawUnlockedBtn = false;
  bool HasShownPuzzlePreviewBtn = false;
  bool HasShownPuzzleUnlockedBtn = false;

  void Fields(Archive& a);
};

class ModeDisplayManager {
 public:
  static ModeDisplayManager& Instance();
  // Loads the record; once, at start-up.
  static void Create();

  void RecordLastMode(EGameMode mode);
  // Ask for the last mode before the featured one: it may replace the last mode in memory,
  // which the featured choice then avoids.
  EGameMode GetLastMode();
  EGameMode GetRecommendedMode();
  EGameMode GetNextValidRecommendedMode() const;
  bool IsModeUnlocked(EGameMode mode) const;
  bool IsModeEnable(EGameMode mode) const;

  bool CheckHasShownJigsawPreviewBtn() const { return _storage.HasShownJigsawPreviewBtn; }
  bool CheckHasShownJigsawUnlockedBtn() const { return _storage.HasShownJigsawUnlockedBtn; }
  bool CheckHasShownPuzzlePreviewBtn() const { return _storage.HasShownPuzzlePreviewBtn; }
  bool CheckHasShownPuzzleUnlockedBtn() const { return _storage.HasShownPuzzleUnlockedBtn; }
  void SetHasShownJigsawPreviewBtn() { Set(_storage.HasShownJigsawPreviewBtn); }
  void SetHasShownJigsawUnlockedBtn() { Set(_storage.HasShownJigsawUnlockedBtn); }
  void SetHasShownPuzzlePreviewBtn() { Set(_storage.HasShownPuzzlePreviewBtn); }
  void SetHasShownPuzzleUnlockedBtn() { Set(_storage.HasShownPuzzleUnlockedBtn); }

  ModeDisplayStorage& GetStorage() { return _storage; }
  bool IsDataDirty() const { return _isDataDirty; }
  void SetDataClean() { _isDataDirty = false; }
  void SetStorage(ModeDisplayStorage storage) {
    _storage = storage;
    _isDataDirty = false;
  }

 private:
  void Set(bool& flag) {
    flag = true;
    _isDataDirty = true;
  }
  ModeDisplayStorage _storage;
  bool _isDataDirty = false;
};

class ModeDisplayHandler {
 public:
  static ModeDisplayHandler& Instance();
  void RecordLastMode(EGameMode mode) { ModeDisplayManager::Instance().RecordLastMode(mode); }
  ModeDisplayStorage LoadStorage();
  void SaveStorage();
};

}  // namespace tessgrid
