// The app's pause and resume turned into hooks, and the round, game and new-game moments that
// the rule modules report.
#pragma once
#include <sigc++/sigc++.h>

#include <functional>
#include <map>
#include <string>
#include <vector>
#include "engine/hook.h"

namespace tessgrid {

class PlayerLifeCycle {
 public:
  // StartGameSource and EGameMode values.
  using StartNewGameListener = std::function<void(int source, int mode)>;

  static void AddApplicationPauseEvent(std::function<void()> listener);
  static void AddApplicationResumeEvent(std::function<void()> listener);
  static void AddStartNewGameEvent(StartNewGameListener listener);
  // Removal is by the connection that the add gave back.
  static sigc::connection OnPause(std::function<void()> listener);
  static sigc::connection OnResume(std::function<void()> listener);
  static sigc::connection OnStartNewGame(StartNewGameListener listener);

  static void ApplicationPause();
  static void ApplicationResume();
  static void StartGame(bool fromMenu, int mode);
  static void RoundEnd();
  static void GameEnd();

  // The leaderboard's uploads; set by the online features.
  static inline Hook<void()> updateBestScoreRandom{"PlayerLifeCycle.updateBestScoreRandom"};
  static inline Hook<void()> updateBestScore{"PlayerLifeCycle.updateBestScore"};
};

// One pending app link, dispatched by its type (the path after the host) to listeners that
// receive the link's query as names and values.
class DeeplinkManager {
 public:
  using Query = std::multimap<std::string, std::string>;
  using DeeplinkDelegate = std::function<void(const Query& query)>;

  static void SetupDeepLink(std::string deeplink) { _deepLink = std::move(deeplink); }
  static const std::string& Pending() { return _deepLink; }
  static void CheckDeepLink();
  static int AddListener(const std::string& name, DeeplinkDelegate callback);
  static void RemoveListener(const std::string& name, int listenerId);

  // Splits an absolute link into its type and query; false when it is not one.
  static bool Parse(const std::string& link, std::string& type, Query& query);

 private:
  static inline std::string _deepLink;
  static inline std::map<std::string, std::vector<std::pair<int, DeeplinkDelegate>>> _deeplinkDelegates;
  static inline int _nextId = 1;
};

namespace DeeplinkDefine {
inline constexpr const char* TypeJigsawEntry = "jigsaw_entry";
inline constexpr const char* ArgumentJigsawId = "jigsawId";
inline constexpr const char* TypeCollectionActivityEntry = "event";
}  // namespace DeeplinkDefine

// The link receiver: a link whose part after "://" is exactly "event" opens the collection
// activity. `onCollectionLink` is set by the activity manager.
class GameDeepLinkReceiver {
 public:
  static inline Hook<void()> onCollectionLink{"GameDeepLinkReceiver.onCollectionLink"};
  static void Handle(const std::string& url);
};

}  // namespace tessgrid
