// The Jigsaw mode's four dialogs: the unlock dialog of a locked level, the guide that tells the
// mode is open, the result of a finished picture, and the mode's push reminder.
#pragma once
#include "core/ui/base_ui.h"

namespace tessgrid {

namespace widgets {
class Button;
class Image;
class Text;
}  // namespace widgets
namespace scene {
class ComponentRegistry;
}

// The shared frame of the four: a close button, one main button, the in and out animations
// and the analytics source their buttons report.
class JigsawDialogBase : public BaseUI {
 public:
  JigsawDialogBase() = default;
  JigsawDialogBase(const JigsawDialogBase& o) : BaseUI(o) {}

 protected:
  void OnCreate() override;
  void AddEvents() override;
  bool OnBackClicked() override;
  virtual void OnCloseClicked() = 0;
  virtual void OnMainClicked() = 0;
  void CloseSelf();

  widgets::Button *_closeBtn = nullptr, *_mainBtn = nullptr;
};

// The widgets of each dialog, by what they do; the buttons are the frame's close and main ones.
struct JigsawLockConfirmUI {
  widgets::Text *curScore = nullptr, *remainScoreDesc = nullptr;
  widgets::Button *closeBtn = nullptr, *playTraditionBtn = nullptr;
};
struct JigsawUnlockGuideUI {
  widgets::Button *closeBtn = nullptr, *challengeBtn = nullptr;
};
struct JigsawResultUI {
  widgets::Image *maskImage = nullptr, *spriteImage = nullptr;
  widgets::Button* continueBtn = nullptr;
};
struct JigsawPushUI {
  widgets::Button *closeBtn = nullptr, *challengeBtn = nullptr;
  widgets::Image* firstUnlockedImg = nullptr;
};

class JigsawLockConfirmLogic final : public scene::ComponentOf<JigsawLockConfirmLogic, JigsawDialogBase> {
 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnCloseClicked() override;
  void OnMainClicked() override;

 private:
  JigsawLockConfirmUI _ui;
};

class JigsawUnlockGuideLogic final : public scene::ComponentOf<JigsawUnlockGuideLogic, JigsawDialogBase> {
 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnCloseClicked() override;
  void OnMainClicked() override;

 private:
  JigsawUnlockGuideUI _ui;
};

class JigsawResultLogic final : public scene::ComponentOf<JigsawResultLogic, JigsawDialogBase> {
 public:
  int FinishedLevelId() const { return _finishedLevelId; }

 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void OnCloseClicked() override { OnMainClicked(); }
  void OnMainClicked() override;

 private:
  JigsawResultUI _ui;
  int _finishedLevelId = -1;
  bool _continued = false;
};

// Its show, close and play are told to the screen framework's push bookkeeping
// (PushDialogActions), shared by every mode's push.
class JigsawPushLogic final : public scene::ComponentOf<JigsawPushLogic, JigsawDialogBase> {
 protected:
  void OnCreate() override;
  void OnShow(bool reshow) override;
  void OnClose() override;
  void OnCloseClicked() override;
  void OnMainClicked() override;
  void OnOutAnimationFinished() override;

 private:
  JigsawPushUI _ui;
  int _firstUnlockedJigsaw = 1;
  bool _closing = false;
};

void RegisterJigsawDialogs(scene::ComponentRegistry& registry);

}  // namespace tessgrid
