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

#include <glm/vec2.hpp>

#include "core/ui/base_ui.h"
#include "core/ui/ui_data_storage.h"
#include "engine/scene/component.h"
#include "engine/task.h"
#include "modes/levels/level_dialogs.h"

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
namespace layout {
class LayoutElement;
}

// A Puzzle dialog folding into the button it leaves for: it swells, spins and flies to the
// button's centre as it shrinks away. The caller appends what follows and keeps the sequence.
std::shared_ptr<anim::Sequence> FoldIntoButton(scene::Node& panel, const scene::Node& button);

// The widgets of each dialog, by what they do.
struct PuzzleTaskGuideUI {
  widgets::Text* puzzleDesc = nullptr;
  scene::Node* puzzleTitle = nullptr;
  // The title box stops growing at this size.
  glm::vec2 _vector2{460.0f, 120.0f};
  layout::LayoutElement* _layoutElement = nullptr;
};
struct PuzzleExitConfirmUI {
  UIButton *bgBtn = nullptr, *exitBtn = nullptr, *cancelBtn = nullptr;
  // The boxed leave dialog closes itself as such; the plain one, never opened, as the other.
  bool IsConfirmBox = true;
};
struct PuzzlePushUI {
  UIButton *closeBtn = nullptr, *challengeBtn = nullptr;
  widgets::Text* tipText = nullptr;
  widgets::Image* boardImg = nullptr;
  // The pictures of boards it may show, one picked at each show.
  std::vector<std::string> pushBoardImgs;
};
struct PuzzleHintGuideUI {
  UIButton *OpenRv = nullptr, *Close = nullptr;
  scene::Node* AniContent = nullptr;
  widgets::Image* Rv = nullptr;
};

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

  void LateUpdate(float dt) override;

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  bool OnBackClicked() override;

 private:
  void CloseSplash();
  PuzzleTaskGuideUI _ui;
  scene::Ref<widgets::Image> _icon;
  glm::vec2 _titleSize{0.0f};
  unsigned _serial = 0;
};

class PuzzleExitConfirmLogic final : public scene::ComponentOf<PuzzleExitConfirmLogic, DialogBase> {
 protected:
  void OnCreateDialog() override;
  const char* MainButtonPath() const override { return "Exit"; }
  void AddDialogEvents() override;
  void OnCloseClicked() override { Cancel(); }
  void OnMain() override;

 private:
  void Cancel();
  UIType OwnType() const;
  PuzzleExitConfirmUI _ui;
};

// Its show, close and play are told to the screen framework's push bookkeeping, shared by
// every mode's push.
class PuzzlePushLogic final : public scene::ComponentOf<PuzzlePushLogic, DialogBase> {
 public:
  static inline sigc::signal<void()>& ShowPushAction = PushDialogActions::ShowPushAction;
  static inline sigc::signal<void()>& ClosePushAction = PushDialogActions::ClosePushAction;
  static inline sigc::signal<void()>& PlayGameFromPushAction = PushDialogActions::PlayGameFromPushAction;
  static constexpr int PUSH_TEXTS = 7;
  static constexpr const char* ShownDateKey = "PuzzlePushShoedDateKey";

 protected:
  void OnCreateDialog() override;
  const char* MainButtonPath() const override { return "Challenge"; }
  void OnShown() override;
  void OnMain() override;
  void OnDismissed() override;

 private:
  std::vector<std::string> _pushTexts;
  PuzzlePushUI _ui;
};

// The hint offered for a video. Closing it folds it into the hint button, which then shows.
class PuzzleHintGuideLogic final : public scene::ComponentOf<PuzzleHintGuideLogic, DialogBase> {
 protected:
  void OnCreateDialog() override;
  const char* MainButtonPath() const override { return "OpenRv"; }
  void OnShown() override;
  void OnMain() override;
  void OnCloseClicked() override;
  void OnClose() override;

 private:
  void Tint(bool ready);
  PuzzleHintGuideUI _ui;
  glm::vec2 _home{0.0f};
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
