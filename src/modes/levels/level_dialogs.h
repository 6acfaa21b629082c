// The small dialogs of the level modes: the IQ guide and rules and the mode reminders. They share
// the common dialog shape; the Puzzle mode's own dialogs are beside its screens.
#pragma once
#include "core/ui/dialog_base.h"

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

// Introduces the IQ mode once it opens, and starts it.
class IqGuideLogic final : public scene::ComponentOf<IqGuideLogic, DialogBase> {
 protected:
  void OnMain() override;
  void OnDismissed() override;
  // The back key closes the guide at once, without a word.
  void OnBackKey() override { CloseNow(); }
};

// The rules of the rating, in four paragraphs.
class IqRuleLogic final : public scene::ComponentOf<IqRuleLogic, DialogBase> {
 protected:
  void OnCreateDialog() override;
  void OnShown() override;
  void OnMain() override { PlayOutAnimation(); }

 private:
  IqRuleUI _ui;
};

// The daily reminder of the IQ mode, with the best rating.
class IQPushLogic final : public scene::ComponentOf<IQPushLogic, DialogBase> {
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
class DCPushLogic final : public scene::ComponentOf<DCPushLogic, DialogBase> {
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
