// The Puzzle mode's dialogs: the goal splash at every start of a level, the confirmation before
// leaving a level, the invitation back to an unwon level, the hint offer, and the hint button
// on the Puzzle board.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sigc++/connection.h>
#include <sigc++/signal.h>

#include "core/ui/base_ui.h"
#include "engine/scene/component.h"
#include "engine/task.h"

namespace tessgrid {

namespace anim {
class Sequence;
}
class PuzzleData;
class UIButton;
namespace widgets {
class Text;
class Image;
}  // namespace widgets

class PuzzleTaskGuideLogic final : public scene::ComponentOf<PuzzleTaskGuideLogic, BaseUI> {
 public:
  static constexpr const char* DESC_CLEAN_TERM = "ui_challenge_target_block";
  static constexpr const char* DESC_COLLECT_TERM = "ui_challenge_target_flower";
  static constexpr const char* DESC_COLLECT_MASK = "{14}";
  static constexpr double ANIM_TIME_LENGTH = 2.5;

  PuzzleTaskGuideLogic() = default;
  PuzzleTaskGuideLogic(const PuzzleTaskGuideLogic& o) : ComponentOf(o) {}

  // The goal of a level in the current language; a collect level's count replaces the mask.
  static std::string GoalText(const PuzzleData& level);

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  bool OnBackClicked() override;

 private:
  void CloseSplash();
  scene::Ref<widgets::Text> _puzzleDesc;
  scene::Ref<widgets::Image> _icon;
  unsigned _serial = 0;
};

class PuzzleExitConfirmLogic final : public scene::ComponentOf<PuzzleExitConfirmLogic, BaseUI> {
 public:
  PuzzleExitConfirmLogic() = default;
  PuzzleExitConfirmLogic(const PuzzleExitConfirmLogic& o) : ComponentOf(o) {}

 protected:
  void OnCreate() override;
  void AddEvents() override;
  bool OnBackClicked() override;

 private:
  void Cancel();
  void Exit();
  UIType OwnType() const;
  UIButton *_bgBtn = nullptr, *_exitBtn = nullptr, *_cancelBtn = nullptr;
  bool _isConfirmBox = true;
};

class PuzzlePushLogic final : public scene::ComponentOf<PuzzlePushLogic, BaseUI> {
 public:
  static inline sigc::signal<void()> ShowPushAction, ClosePushAction, PlayGameFromPushAction;
  static constexpr int PUSH_TEXTS = 7;

  PuzzlePushLogic() = default;
  PuzzlePushLogic(const PuzzlePushLogic& o) : ComponentOf(o) {}

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override;

 private:
  void Play();
  std::vector<std::string> _pushTexts;
  UIButton *_closeBtn = nullptr, *_challengeBtn = nullptr;
  scene::Ref<widgets::Text> _tipText;
  bool _closing = false;
};

class PuzzleHintGuideLogic final : public scene::ComponentOf<PuzzleHintGuideLogic, BaseUI> {
 public:
  PuzzleHintGuideLogic() = default;
  PuzzleHintGuideLogic(const PuzzleHintGuideLogic& o) : ComponentOf(o) {}

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void AddEvents() override;
  bool OnBackClicked() override;
  void OnOutAnimationFinished() override;

 private:
  void WatchAd();
  void Fold();
  void Tint(bool ready);
  UIButton *_openRv = nullptr, *_close = nullptr;
  scene::Ref<scene::Node> _aniContent;
  scene::Ref<widgets::Image> _rv;
  std::shared_ptr<anim::Sequence> _fold;
  bool _folding = false;
};

// The hint button of the Puzzle board: shown for a level whose hint was offered, with an ad
// badge until the hint is paid for.
class PuzzleHintUI final : public scene::ComponentOf<PuzzleHintUI> {
 public:
  static inline scene::Ref<PuzzleHintUI> ObjectInScene;

  PuzzleHintUI() = default;
  PuzzleHintUI(const PuzzleHintUI& o) : ComponentOf(o) {}

  void OnCreated() override;
  void OnStart() override;
  void OnEnabled() override;
  void OnDestroyed() override;

 private:
  void Refresh(const std::shared_ptr<PuzzleData>& level);
  void UpdateBadge(bool ready);
  void Click();
  scene::Ref<scene::Node> _main, _ads, _adsOk, _adsNoFill;
  scene::Ref<widgets::Image> _tips;
  scene::Ref<UIButton> _button;
  sigc::connection _uiData, _trackRewardAvailable, _click;
  bool _isFirstTimeLightBulbShown = false;
};

}  // namespace tessgrid
