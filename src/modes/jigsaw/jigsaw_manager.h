// The Jigsaw mode's lasting state: the level list (built in and served), the level folders and
// their downloads, the unlock points earned in the classic game, unlocked and finished levels,
// the first-finish reward, per-level counts, the save file "jigsaw.bat", and the start and end
// of a level.
#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sigc++/trackable.h>

#include "data/game_snapshot.h"
#include "engine/archive.h"
#include "modes/jigsaw/jigsaw_level_data.h"

namespace tessgrid {

namespace assets {
class AssetBundle;
}
namespace render {
class SpriteAsset;
}
namespace widgets {
class SpriteGraphic;
}
class JigsawGameController;

// One level of the manifest.
struct JigsawConfig {
  bool IsReleased = false;
  int UnlockScoreRuntime = 0;
  int ID = 0;
  std::string MapName, FinishTexName, MaskTexName;
  int Reward = 0;
  int Folder = 0;
  bool IsLocal = false;
  int UnlockScore = 0, UnlockScore184 = 0, UnlockScore2 = 0;
  void Fields(Archive& a) {
    a("IsReleased", IsReleased)("ID", ID)("MapName", MapName)("FinishTexName", FinishTexName)(
        "MaskTexName", MaskTexName)("Reward", Reward)("Folder", Folder)("UnlockScore", UnlockScore)(
        "UnlockScore184", UnlockScore184)("UnlockScore2", UnlockScore2);
  }
  // Names that stay inside their folder bundle and numbers that make sense.
  bool Sound() const;
};

struct JigsawVersionData {
  int LevelCount = 0;
  void Fields(Archive& a) { a("LevelCount", LevelCount); }
};

struct JigsawStorage {
  int preparedDeepLinkJigsaw = -1;
  bool guideShown = false;
  int deepLinkJigsaw = -1;
  int totalScore = 0;
  int unlockMaxScore = -1;
  std::map<std::string, std::int64_t> finishedTime;
  std::map<std::string, int> statisticsUndo, statisticsPlay, statisticsHint;
  std::map<std::string, std::int64_t> statisticsTime;
  std::vector<int> unlockedLevels;
  int unlockedLevelCountWhenTraditionStart = 1;
  void Fields(Archive& a) {
    a("preparedDeepLinkJigsaw", preparedDeepLinkJigsaw)("guideShown", guideShown)("deepLinkJigsaw", deepLinkJigsaw)(
        "totalScore", InRange(totalScore, 0, MAX_SCORE))("unlockMaxScore", InRange(unlockMaxScore, -1, MAX_SCORE))(
        "finishedTime", finishedTime)("statisticsUndo", statisticsUndo)("statisticsPlay", statisticsPlay)(
        "statisticsHint", statisticsHint)("statisticsTime", statisticsTime)("unlockedLevels", unlockedLevels)(
        "unlockedLevelCountWhenTraditionStart", unlockedLevelCountWhenTraditionStart);
  }
};

namespace JigsawDefine {
inline constexpr float JigsawBlockWidth = 100.0f;
inline constexpr float JigsawBlockHeight = 100.0f;
inline constexpr int UnlockBestScore = 5000, PreviewBestScore = 2000;
inline constexpr int UnlockBestScore2 = 4000, PreviewBestScore2 = 1500;
inline constexpr int UnlockBestScore3 = 0, PreviewBestScore3 = 0;
inline constexpr const char* SaveFile = "jigsaw.bat";
inline constexpr const char* JigsawGuideShownKey = "JigsawGuideShownKey";
}  // namespace JigsawDefine

class JigsawManager : public sigc::trackable {
 public:
  static constexpr const char* JigsawIdKey = "JigsawId_";
  static constexpr int Version = 1;
  static constexpr const char* LocalJigsawManifestPath = "Jigsaw/jigsaw_manifest";
  static constexpr const char* RemoteJigsawFolderFormat = "jigsaw/{}.ab";
  static constexpr const char* RemoteJigsawVersionUrl = "jigsaw/jigsaw_version.json";
  static constexpr const char* RemoteManifestUrl = "jigsaw/jigsaw_manifest_new.json";
  static constexpr const char* StreamingJigsawFolderAB = "Jigsaw/{}";
  // Downloads land beside their cache file first and replace it only once they read well.
  static constexpr const char* INCOMING_SUFFIX = ".incoming";

  static JigsawManager& Create();
  static JigsawManager* Instance() { return instance_.get(); }
  static void Destroy();
  ~JigsawManager();

  // Folders and files, relative to the data folder.
  static std::string PersistentRoot();
  static std::string RemoteJigsawManifestCachePath();
  static std::string RemoteJigsawVersionCachePath();
  static std::string PersistentJigsawFolderFormat(int folderNum);

  void SaveData();
  void OnApplicationPause(bool pauseStatus);
  void InitAfterAbTest() {}
  JigsawGameController& Controller() { return *_controller; }

  // Manifest and resources.
  const JigsawConfig* GetLevelConfig(int jigsawId) const;
  const std::vector<JigsawConfig>& GetJigsawList() const { return _jigsawList; }
  int GetAllLevelCount() const { return static_cast<int>(_jigsawManifest.size()); }
  std::string GetJigsawTitle(int jigsawId) const;
  bool IsJigsawLevelResReady(int jigsawId) const;
  bool IsPersistentResFolderReady(int folderNum) const;
  void RequestJigsawLevelRes(int jigsawId);
  void RequestJigsawRes(int folderNum);
  bool IsDownloading(int folderNum) const { return _downloadingJigsawRes2.count(folderNum) != 0; }
  void CheckJigsawResToUnlockedLevel();
  // The level record of a level; nothing when its folder cannot be read or the record is unsound.
  std::optional<ConfJigsawLevel> LoadLevelRecord(int jigsawId);
  std::shared_ptr<render::SpriteAsset> LoadJigsawSprite(int levelId);
  std::shared_ptr<render::SpriteAsset> LoadJigsawMaskSprite(int levelId);

  // Unlocking and counts.
  bool IsJigsawUnlocked();
  bool IsJigsawPreview() const;
  int GetUnlockedScore() const;
  int GetPreviewBestScore() const;
  int GetTotalScore() const { return _jigsawStorage.unlockMaxScore; }
  bool IsLevelUnlocked(int jigsawId);
  bool IsLastLevelUnlocked(int jigsawId) { return jigsawId <= 0 || IsLevelUnlocked(jigsawId - 1); }
  bool IsLevelFinished(int jigsawId) const;
  int GetLevelUnlockedScore(int jigsawId) const;
  int GetLevelUnlockedRemainScore(int jigsawId) const;
  int GetUnlockCount() const;
  int GetPlayableCount() const;
  int GetFinishCount() const;
  int GetFirstUnlockedJigsaw();
  std::int64_t GetLevelFinishedTime(int jigsawId) const;
  int GetLevelFinishedCount(int jigsawId) const;
  void AddLevelFinishedCount(int jigsawId);
  int GetRotateRewardCount(int jigsawId) const;
  void RecordUnlockedCountWhenTraditionGameStart();
  int GetUnlockedCountWhenTraditionGameStart() const { return _jigsawStorage.unlockedLevelCountWhenTraditionStart; }
  int GetUnlockMaxScore() const;
  void OnScoreAdded(int score);

  // Playing.
  // False, with the folder asked for and the list shown, when the level cannot be played now.
  bool CanStartLevel(int jigsawId);
  void StartGame(int jigsawId);
  void EndGame();
  void RecordFinishLevel(const JigsawLevelData& levelData);
  void RecordStatisticsPlay(int id) { ++_jigsawStorage.statisticsPlay[std::to_string(id)]; }
  void RecordStatisticsUndo(int id) { ++_jigsawStorage.statisticsUndo[std::to_string(id)]; }
  void RecordStatisticsHint(int id) { ++_jigsawStorage.statisticsHint[std::to_string(id)]; }
  void RecordStatisticsTime(int id, std::int64_t ms) { _jigsawStorage.statisticsTime[std::to_string(id)] += ms; }
  int GetStatisticsPlay(int id) const { return Lookup(_jigsawStorage.statisticsPlay, id); }
  int GetStatisticsUndo(int id) const { return Lookup(_jigsawStorage.statisticsUndo, id); }
  int GetStatisticsHint(int id) const { return Lookup(_jigsawStorage.statisticsHint, id); }
  std::int64_t GetStatisticsTime(int id) const { return Lookup(_jigsawStorage.statisticsTime, id); }
  void SetLastFinishedId(int id) { _lastFinishedId = id; }
  int GetLastFinishedId() const { return _lastFinishedId; }
  void ClearLastFinishedId() { _lastFinishedId = -1; }
  void SetLastOpenedId(int id) { _lastOpenedId = id; }
  int GetLastOpenedId() const { return _lastOpenedId; }
  void SetIsStartFromJigsawColumn(bool on) { _isStartFromJigsawColumn = on; }

  // Guide and tutorial.
  bool ShowGuide(const std::string& source);
  bool IsJigsawGuideShown() const;
  void SetJigsawGuideShown();
  void ClearGuide();
  bool IsJigsawFirstTutorialFinished() const;
  void FinishJigsawFirstTutorial();

  const JigsawStorage& Storage() const { return _jigsawStorage; }

  // Links to a level ("jigsaw_entry?jigsawId=N"), kept off by the IsJigsawDeepLink switch; values
  // that earlier versions stored still take these paths.
  void CheckPreparedDeepLink(bool showDialog);
  void ApplyDeepLink(int jigsawId, bool showDialog);
  void SetupDeepLinkJigsaw(int jigsawId);
  void StartDeepLinkJigsaw();

 private:
  JigsawManager();
  void Init();
  void LoadStorage();
  void OnDeepLink(const std::multimap<std::string, std::string>& query);
  void InitJigsawManifest();
  void ResetJigsawConfigState();
  void ResetMaxUpdateScore();
  void AddRemoteEntries(const std::vector<JigsawConfig>& remote);
  void RequestRemoteVersion(int count);
  void RequestRemoteManifest();
  void OnResServerFileDownloaded(const std::any& payload);
  void OnFolderDownloaded(const std::string& path, bool success, const std::string& reason);
  // The folder's bundle, opened once; a downloaded one that does not open is deleted.
  std::shared_ptr<assets::AssetBundle> FolderBundle(int folderNum, bool isLocal);
  void ForgetBrokenFolder(int folderNum);
  std::shared_ptr<render::SpriteAsset> LoadSprite(int levelId, bool finished);
  void SendDownloadAnalytics(const std::string& path, int id, const std::string& type, bool success,
                             const std::string& reason);
  template <class M>
  static auto Lookup(const M& map, int id) -> typename M::mapped_type {
    auto it = map.find(std::to_string(id));
    return it == map.end() ? typename M::mapped_type{} : it->second;
  }

  static inline std::unique_ptr<JigsawManager> instance_;
  JigsawStorage _jigsawStorage;
  int _lastFinishedId = -1;
  int _lastOpenedId = -1;
  bool _isStartFromJigsawColumn = false;
  std::unique_ptr<JigsawGameController> _controller;
  std::vector<int> _manifestOrder;  // ids in insertion order
  std::map<int, JigsawConfig> _jigsawManifest;
  std::vector<JigsawConfig> _jigsawList;
  std::map<int, bool> _jigsawFolderReStates;
  int _curManifestDataCount = 0;
  std::map<std::string, int> _downloadingJigsawRes;
  std::map<int, std::string> _downloadingJigsawRes2;
  std::map<std::string, std::int64_t> _downloadStartTimeDic;
  std::map<std::pair<int, bool>, std::shared_ptr<assets::AssetBundle>> _bundles;
  std::map<std::string, std::weak_ptr<render::SpriteAsset>> _sprites;
};

// Puts a level's finished or board picture on an image; a level whose folder is not ready
// leaves the image without a picture. The image keeps the picture alive.
namespace JigsawHelper {
void SetJigsawSprite(widgets::SpriteGraphic* image, int levelId);
void SetJigsawMask(widgets::SpriteGraphic* image, int levelId);
}  // namespace JigsawHelper

}  // namespace tessgrid
