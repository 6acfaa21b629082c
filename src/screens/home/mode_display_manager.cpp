/*
 * Picks the last-played and featured modes from a small record that is loaded once, changed in
 * memory and written back as JSON. A mode must be in the recommended list and pass its card's own
 * checks to be offered. Changes set a dirty flag, and only SaveStorage puts them in the
 * preferences, clearing the flag afterwards; a change made after the last save is lost when the
 * process ends.
 */
#include "screens/home/mode_display_manager.h"

#include <algorithm>

#include "core/env/env.h"
#include "core/util/prefs_tool.h"
#include "engine/archive.h"
#include "engine/log.h"
#include "screens/home/mode_cards.h"

namespace tessgrid {

// The strings are the names in the stored JSON, so renaming one cuts it off from values saved
// earlier.
void ModeDisplayStorage::Fields(Archive& a) {
  a("LastMode", LastMode)("CurrentRecommendedMode", CurrentRecommendedMode)(
      "HasShownJigsawPreviewBtn", HasShownJigsawPreviewBtn)("HasShownJigsawUnlockedBtn", HasShownJigsawUnlockedBtn)(
      "HasShownPuzzlePreviewBtn", HasShownPuzzlePreviewBtn)("HasShownPuzzleUnlockedBtn", HasShownPuzzleUnlockedBtn);
}

ModeDisplayManager& ModeDisplayManager::Instance() {
  static ModeDisplayManager instance;
  return instance;
}

void ModeDisplayManager::Create() {
  Instance().SetStorage(ModeDisplayHandler::Instance().LoadStorage());
}

namespace {
bool IsRecommended(EGameMode mode) {
  const auto& list = ModeDisplayDefine::RecommendedModes;
  return std::find(list.begin(), list.end(), mode) != list.end();
}
}  // namespace

bool ModeDisplayManager::IsModeEnable(EGameMode mode) const {
  return IsRecommended(mode) && ModeCards::IsEnabled(mode);
}

bool ModeDisplayManager::IsModeUnlocked(EGameMode mode) const {
  return IsRecommended(mode) && ModeCards::IsUnlocked(mode);
}

void ModeDisplayManager::RecordLastMode(EGameMode mode) {
  // Modes outside the rotation, such as Tradition, leave the earlier choice in place.
  if (!IsRecommended(mode)) return;
  _storage.LastMode = mode;
  _isDataDirty = true;
}

EGameMode ModeDisplayManager::GetLastMode() {
  // Written back in memory only: the stored choice comes back once that mode unlocks again.
  if (!IsModeUnlocked(_storage.LastMode)) _storage.LastMode = EGameMode::Dc;
  return _storage.LastMode;
}

// Searches the list in a circle, starting after the stored choice. With Iq stored and Dc last
// played, it passes over Dc, wraps to index 0 and returns JigsawChallenge if that is on and
// unlocked. The stored choice itself is tried last. When nothing fits, the answer is Jigsaw
// without any check.
EGameMode ModeDisplayManager::GetNextValidRecommendedMode() const {
  const auto& list = ModeDisplayDefine::RecommendedModes;
  const int count = static_cast<int>(list.size());
  auto at = std::find(list.begin(), list.end(), _storage.CurrentRecommendedMode);
  // With -1 the first step lands on index 0, so an unlisted choice starts from the top.
  int i = at == list.end() ? -1 : static_cast<int>(at - list.begin());
  for (int step = 0; step < count; ++step) {
    i = (i + 1) % count;
    EGameMode m = list[static_cast<std::size_t>(i)];
    if (IsModeEnable(m) && IsModeUnlocked(m) && m != _storage.LastMode) return m;
  }
  return EGameMode::Jigsaw;
}

EGameMode ModeDisplayManager::GetRecommendedMode() {
  if (!IsModeEnable(_storage.CurrentRecommendedMode)) {
    _storage.CurrentRecommendedMode = GetNextValidRecommendedMode();
    _isDataDirty = true;
  }
  const int days = Env::DaysSinceLastLaunch();
  for (int i = 0; i < days; ++i) {
    _storage.CurrentRecommendedMode = GetNextValidRecommendedMode();
    _isDataDirty = true;
  }
  // The substitute is returned but not stored, so the rotation keeps its place: with Puzzle both
  // stored and last played, the page may feature Iq while Puzzle stays the stored choice.
  if (_storage.CurrentRecommendedMode == _storage.LastMode) return GetNextValidRecommendedMode();
  return _storage.CurrentRecommendedMode;
}

ModeDisplayHandler& ModeDisplayHandler::Instance() {
  static ModeDisplayHandler instance;
  return instance;
}

ModeDisplayStorage ModeDisplayHandler::LoadStorage() {
  ModeDisplayStorage storage;
  std::string text = PrefsTool::GetKey(ModeDisplayDefine::StorageKey, "");
  if (text.empty()) return storage;
  std::string error;
  auto json = Json::Parse(text, &error);
  // Text that does not parse and JSON that is not an object both fall back to the defaults. The
  // bad text stays in the preferences until a later change is saved over it.
  if (!json || !json->View().IsObject()) {
    log::Warn("[ModeDisplay] Load storage error:{}", json ? "not an object" : error);
    return ModeDisplayStorage{};
  }
  FromJson(json->View(), storage);
  return storage;
}

void ModeDisplayHandler::SaveStorage() {
  ModeDisplayManager& manager = ModeDisplayManager::Instance();
  if (!manager.IsDataDirty()) return;
  PrefsTool::SetKey(ModeDisplayDefine::StorageKey, ToJson(manager.GetStorage()).Dump());
  manager.SetDataClean();
}

}  // namespace tessgrid
