// Rotate mode per game mode. Each board mode has a module that says what a turned piece costs
// there and what becomes of rotate mode when the player arrives or leaves. The modes that remember
// the player's choice share it in one preference key, so it follows the player from mode to mode
// and from launch to launch; Puzzle never enters rotate mode; the tutorial leaves the choice as it
// found it.
#pragma once
#include <cstdint>

namespace tessgrid {

class RotateManager;

class AbstractRotateModule {
 public:
  explicit AbstractRotateModule(RotateManager& owner) : _owner(owner) {}
  virtual ~AbstractRotateModule() = default;

  void EnterMode() { OnEnter(); }
  void ExitMode() { OnExit(); }
  virtual void OnEnter() {}
  virtual void OnExit() {}
  // True only when the step changed the flag; only then is the change announced.
  virtual bool ProcessEnterRotate();
  virtual bool ProcessExitRotate();

  bool InRotateMode() const { return _inRotateMode; }
  int RotateCost() const { return _rotateCost; }
  bool EnterRotate() { return ProcessEnterRotate(); }
  bool ExitRotate() { return ProcessExitRotate(); }
  void ForceEnterRotate() { _inRotateMode = true; }
  void ForceExitRotate() { _inRotateMode = false; }

 protected:
  RotateManager& _owner;
  bool _inRotateMode = false;
  std::int32_t _rotateCost = 0;
};

// The classic game, the Daily Challenge, IQ, the Jigsaw Challenge and Collection: one item a turn,
// and rotate mode restored from the player's last choice.
class KeyedRotateModule : public AbstractRotateModule {
 public:
  static constexpr const char* ROTATE_MODULE_STATE = "key_rotate_module_state";
  using AbstractRotateModule::AbstractRotateModule;
  void OnEnter() override;
  // The choice is stored first, whether or not the state then changes.
  bool ProcessEnterRotate() override;
  bool ProcessExitRotate() override;
  static bool StoredChoice();
};

// One module object for each mode that remembers the choice: each keeps its own flag, so coming
// back to a mode whose flag is already on announces nothing.
class TraditionalRotateModule final : public KeyedRotateModule {
 public:
  using KeyedRotateModule::KeyedRotateModule;
};
class DcRotateModule final : public KeyedRotateModule {
 public:
  using KeyedRotateModule::KeyedRotateModule;
};
class IqRotateModule final : public KeyedRotateModule {
 public:
  using KeyedRotateModule::KeyedRotateModule;
};
class JigsawChallengeRotateModule final : public KeyedRotateModule {
 public:
  using KeyedRotateModule::KeyedRotateModule;
};
class CollectionRotateModule final : public KeyedRotateModule {
 public:
  using KeyedRotateModule::KeyedRotateModule;
};

// Puzzle: turns are free and rotate mode never comes on.
class PuzzleRotateModule : public AbstractRotateModule {
 public:
  using AbstractRotateModule::AbstractRotateModule;
  void OnEnter() override;
  bool ProcessEnterRotate() override { return false; }
  bool ProcessExitRotate() override { return false; }
};

// The tutorial: free turns, rotate mode off on arrival, and on leaving the player's stored choice
// put back; the stored choice itself is never written here.
class TutorialRotateModule : public AbstractRotateModule {
 public:
  using AbstractRotateModule::AbstractRotateModule;
  void OnEnter() override;
  void OnExit() override;

 private:
  std::int32_t _rotateStateBeforeEnterTutorial = 0;
};

}  // namespace tessgrid
