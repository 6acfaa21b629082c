// The IQ mode: an endless game on the shared board whose score is a rating that carries over from
// game to game. The manager owns the saved record and answers the questions about unlock, dialogs,
// medals and reward bands; the handler holds the rules that the board and the game manager call.
#pragma once
#include <memory>
#include <string>

#include <sigc++/signal.h>

#include "modes/levels/iq/iq_game_storage.h"

namespace tessgrid {

class IqGameManager {
 public:
  // The reward band of a rating, for the result screen.
  struct IqRewardContent {
    int rewardAll = 0;           // rotate items of every band up to and including this one
    int currentLevelReward = 0;  // this band's
    int nextLevelReward = 0;     // the next band's
    bool isCrossBoard = false;   // beyond the table's last row
    int score = 0;
    int upperBoard = 0;  // exclusive
    int lowerBoard = 0;
  };

  static IqGameManager& Create();
  static IqGameManager* Instance() { return instance_.get(); }
  static void Destroy() { instance_.reset(); }

  IqGameStorage Storage;
  RoundInfo& Round() { return Storage.Round; }

  // Asking may store the unlock, and the unlock date the push waits for.
  bool IsUnlocked();
  // For a developer's hands: opens the mode whatever the best score.
  void SetIqAsUnlocked();
  // Reads the record again.
  void Init();
  bool IsGuideShown() const { return Storage.GuideShown; }
  void SetGuideShown() { Storage.GuideShown = true; }
  // The rules dialog, once, shortly after the first IQ board starts.
  bool CheckShowRule();

  int GetMedalLevel() const { return GetMedalFromScore(Storage.IqScore); }
  static int GetMedalFromScore(int score);
  static int GetMedalMinScore(int medal);
  static int GetMedalMaxScore(int medal);
  static std::string GetMedalPath(int medal);
  // The art of a medal level, as the sprite library names it.
  static std::string GetMedalSprite(int medal);

  IqRewardContent GetReward(int score) const;

  bool GetToggle() const { return Storage.HomePageToggle; }
  bool IsBubbleShown() const { return Storage.HomePageBubbleShown; }
  void SetBubbleShown() { Storage.HomePageBubbleShown = true; }
  int GetNewGameCount() const { return Storage.NewGameCount; }

  void LoadStorage();
  void SaveStorage();

 private:
  static inline std::unique_ptr<IqGameManager> instance_;
};

// The rules of the rating, called by the IQ rule module, the game manager and the dialogs.
namespace IqGameHandler {

inline constexpr const char* LastIqNewGameKey = "LastIqNewGame";

// Raised after every change of the rating.
sigc::signal<void()>& OnIqScoreChanged();
sigc::signal<void()>& OnToggleStateChanged();

// Before the mode starts: a player's first entry sets the ratings and begins the first game.
void EnterMode();
// Whether the entry now under way has just begun the first game; asking answers once.
bool TakeFirstGameBegun();
void RestartGame();
int GetComboScore(int groups);
int GetStreakScore(int streak);
// `streak` already counts this placement.
void AddScoreFromFill(int clear, int streak);
// For a developer's hands: moves the rating by `score`, as a placement would.
void AddScoreForDebug(int score);
void AddClearCount(int groups);
void RecordEndGame();
void UpdateGameTime(float seconds);
void SaveGame();
void SetToggle(bool value);

}  // namespace IqGameHandler

}  // namespace tessgrid
