// When to ask for a rating: after a classic game has beaten the previous best, the next game
// that begins opens the rate-us dialog, at most once per scheduled day (1, 7, 15, 30, 60, 90,
// ... days after the first launch), never in a few countries and never again once rated.
// Also the rate-us dialog and its row of stars.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <sigc++/connection.h>

#include "core/ui/dialog_base.h"

namespace tessgrid {

namespace widgets {
class Image;
class Text;
}  // namespace widgets
class UIButton;

struct RateDialogArgs {
  std::function<void()> RateCloseCallback;
};

class RateHandler {
 public:
  static constexpr const char* POPUP_DAY_KEY = "rate-popupday";
  static constexpr const char* COMPLETE_KEY = "rate-complete";
  static constexpr const char* COMPLETE_NEW_TIME_KEY = "rate-complete-newtime";
  static constexpr const char* GAME_COUNT_KEY = "rate-game-count";
  static constexpr int DAY_STEP = 30;
  static constexpr int FIRST_DAY_GAME_COUNT = 2;

  static RateHandler& Instance();
  static void Create();
  void Init();

  void RateComplete();
  bool RateIsComplete(bool isIOS) const;
  void AddGameCount(int n);
  bool RateCanShowFirstDayTime() const;
  bool CanShowRateUsDlg() const;
  void RateCompleteNewTime();
  bool RateIsCompleteNewTime(bool isIOS) const;

  bool IsAvoidCountry() const { return _isAvoidCountry; }
  bool IsApply() const { return !_isCompleted && !_isAvoidCountry; }
  bool TryShow() const { return _aboveUi < 2; }
  static bool IsConsiderUi(UIType type) { return type != UIType::TraditionalBlockBoard && type != UIType::Setting; }
  static int GetCurrentDay();
  void Clear() { StopScreenCounter(); }
  void DebugRate(int) {}

  int GetNextPopupDay(bool update);
  bool Armed() const { return _eventAdded; }
  int AboveUi() const { return _aboveUi; }

 private:
  void FreshState();
  void AddEvents();
  void RemoveEvents();
  void OnNewGameListener();
  void StopScreenCounter();

  static constexpr std::array<const char*, 4> _avoidCountryCode = {"DK", "IN", "JP", "TH"};
  bool _isAvoidCountry = false;
  int _popupDay = 1;
  bool _isCompleted = false;
  bool _isCompletedNewTime = false;
  int firstDayGameCount = 0;
  int _aboveUi = 0;
  bool _consumable = false;
  bool _eventAdded = false;
  std::vector<sigc::connection> _screenCounter, _arming;
};

// One star of the row: its highlight fades in when selected and out when not.
class RateStar final : public scene::ComponentOf<RateStar> {
 public:
  static constexpr float FADE = 0.2f;
  void OnCreated() override;
  void SetSelected(bool selected);
  bool IsSelected() const { return _isSelected; }

 private:
  bool _isSelected = false;
  bool _known = false;
  scene::Ref<widgets::Image> _selected;
};

// Stars that light up one after another until the player picks one.
class RateStars final : public scene::ComponentOf<RateStars> {
 public:
  static constexpr float STEP = 0.5f;
  static constexpr int FIFTH_STAR = 4;

  void OnCreated() override;
  void OnStart() override;
  void Update(float dt) override;
  void SetIndex(int i);
  void OnStarClick(int) {}
  void OnFeedbackStarClick(int i);
  int Index() const { return index; }

  // Sends the feedback form; the answer is not read.
  static void Feedback(const std::string& text, const std::string& uid, int star);

  std::function<void()> closeEvent, feedbackEvent;
  int CurrentSelectRateStar = 0;

 private:
  void ShowStars();
  std::vector<scene::Ref<RateStar>> rateStars;
  int index = 0;
  bool playing = true;
  float _untilStep = STEP;
};

class RateLogic final : public scene::ComponentOf<RateLogic, DialogBase> {
 protected:
  // The dialog is not kept: its view goes when it closes, and the callback runs then.
  void OnClearUp() override;
  void OnCreateDialog() override;
  void OnShown() override;
  void OnMain() override;
  void OnCloseClicked() override;
  void OnBackKey() override { Dismiss(); }
  void AddDialogEvents() override;
  const char* MainButtonPath() const override { return "Ok"; }

 private:
  scene::Ref<UIButton> closeBtn;
  scene::Ref<widgets::Text> contentText, closeText, okText;
  std::function<void()> onRateClose;
};

}  // namespace tessgrid
