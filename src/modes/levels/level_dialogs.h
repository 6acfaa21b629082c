// The small dialogs of the level modes: the IQ guide and rules, the mode reminders, and the
// Puzzle mode's leave, invitation and hint dialogs. They share one shape: a close button and the
// back key that play the out tweens and then close, and one main button. Each says only what it
// shows and what it does.
#pragma once
#include "core/ui/base_ui.h"

namespace tessgrid {

class UIButton;
namespace widgets {
class Image;
class Text;
}  // namespace widgets

// The widgets of each dialog, by what they do; the buttons are the shared close and main ones.
struct IqRuleUI {
  UIButton *close = nullptr, *ok = nullptr;
  widgets::Text* text = nullptr;
};
struct IQPushUI {
  UIButton *closeBtn = nullptr, *challengeBtn = nullptr;
  widgets::Text *tipText = nullptr, *bestScoreText = nullptr;
};
struct DCPushUI {
  UIButton *closeBtn = nullptr, *challengeBtn = nullptr;
  widgets::Image* cupImg = nullptr;
};

class LevelDialogBase : public BaseUI {
 public:
  LevelDialogBase() = default;
  LevelDialogBase(const LevelDialogBase& o) : BaseUI(o) {}

 protected:
  // ---- What a dialog says ----
  virtual void OnCreateDialog() {}
  virtual void OnShown() {}
  virtual void OnMain() = 0;
  // After the close button or the back key, once the out tweens have played.
  virtual void OnDismissed() {}
  // The back key closes the IQ guide at once, without a word.
  virtual bool BackClosesAtOnce() const { return false; }
  // The close button, and the back key unless it closes at once: eases out, then dismissed.
  virtual void OnCloseClicked() { Dismiss(); }
  // Buttons of its own, bound while it shows.
  virtual void AddDialogEvents() {}
  // Where the main button sits in the layout.
  virtual const char* MainButtonPath() const { return "Main"; }

  // Closes without the out tweens, as the main button does.
  void CloseNow();
  void Dismiss();
  bool Dismissing() const { return _dismissing; }
  UIButton* CloseButton() const { return _close; }
  UIButton* MainButton() const { return _main; }

  void OnCreate() final;
  void OnShow(bool reshow) final;
  void AddEvents() final;
  bool OnBackClicked() final;
  void OnOutAnimationFinished() final;

 private:
  UIButton* _close = nullptr;
  UIButton* _main = nullptr;
  bool _dismissing = false;
};

// Introduces the IQ mode once it opens, and starts it.
class IqGuideLogic final : public scene::ComponentOf<IqGuideLogic, LevelDialogBase> {
 protected:
  void OnMain() override;
  void OnDismissed() override;
  bool BackClosesAtOnce() const override { return true; }
};

// The rules of the rating, in four paragraphs.
class IqRuleLogic final : public scene::ComponentOf<IqRuleLogic, LevelDialogBase> {
 protected:
  void OnCreateDialog() override;
  void OnShown() override;
  void OnMain() override { PlayOutAnimation(); }

 private:
  IqRuleUI _ui;
};

// The daily reminder of the IQ mode, with the best rating.
class IQPushLogic final : public scene::ComponentOf<IQPushLogic, LevelDialogBase> {
 public:
  static constexpr const char* ShownDateKey = "IQPushShoedDateKey";

 protected:
  void OnCreateDialog() override;
  void OnShown() override;
  void OnMain() override;
  void OnDismissed() override;

 private:
  IQPushUI _ui;
};

// The daily reminder of today's Daily Challenge, with this month's trophy.
class DCPushLogic final : public scene::ComponentOf<DCPushLogic, LevelDialogBase> {
 public:
  static constexpr const char* ShownDateKey = "DCPushShoedDateKey";
  static constexpr const char* TrophyImagePathFmt = "trophy/trophy_{}";

 protected:
  void OnCreateDialog() override;
  void OnShown() override;
  void OnMain() override;
  void OnDismissed() override;

 private:
  DCPushUI _ui;
};

}  // namespace tessgrid
