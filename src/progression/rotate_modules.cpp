/*
 * Flips each module's rotate flag and reports whether it moved, storing the choice first in the
 * keyed modules. Arriving in a keyed mode or the tutorial, and leaving the tutorial, go through
 * the owner's enter and exit calls; Puzzle clears its own flag.
 */
#include "progression/rotate_modules.h"

#include "core/util/prefs_tool.h"
#include "progression/rotate_manager.h"

namespace tessgrid {

bool AbstractRotateModule::ProcessEnterRotate() {
  if (_inRotateMode) return false;
  _inRotateMode = true;
  return true;
}

bool AbstractRotateModule::ProcessExitRotate() {
  if (!_inRotateMode) return false;
  _inRotateMode = false;
  return true;
}

bool KeyedRotateModule::StoredChoice() {
  return PrefsTool::GetKey(ROTATE_MODULE_STATE, 0) == 1;
}

void KeyedRotateModule::OnEnter() {
  _rotateCost = 1;
  if (StoredChoice())
    _owner.EnterRotateMode();
  else
    _owner.ExitRotateMode();
}

bool KeyedRotateModule::ProcessEnterRotate() {
  PrefsTool::SetKey(ROTATE_MODULE_STATE, 1);
  return AbstractRotateModule::ProcessEnterRotate();
}

bool KeyedRotateModule::ProcessExitRotate() {
  PrefsTool::SetKey(ROTATE_MODULE_STATE, 0);
  return AbstractRotateModule::ProcessExitRotate();
}

void PuzzleRotateModule::OnEnter() {
  _rotateCost = 0;
  _inRotateMode = false;
}

void TutorialRotateModule::OnEnter() {
  _rotateCost = 0;
  // Read before rotate mode is switched off below, since OnExit decides from this copy. A key
  // never written reads as 0, so rotate mode stays off afterwards.
  _rotateStateBeforeEnterTutorial = PrefsTool::GetKey(KeyedRotateModule::ROTATE_MODULE_STATE, 0);
  _owner.ExitRotateMode();
}

void TutorialRotateModule::OnExit() {
  if (_rotateStateBeforeEnterTutorial == 1)
    _owner.EnterRotateMode();
  else
    _owner.ExitRotateMode();
}

}  // namespace tessgrid
