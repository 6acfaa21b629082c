// The two screens that close a Puzzle level: the win, with its animation and the way back to the
// home page, and the loss, with a retry, the way back and a look at the board.
#pragma once
#include <memory>

#include "board/screens/result_base.h"
#include "engine/scene/component.h"

namespace tessgrid {

class PuzzleData;
class UIButton;

class PuzzleResultSucceedLogic final : public scene::ComponentOf<PuzzleResultSucceedLogic, ResultBase> {
 public:
  static constexpr const char* DESC_SUCCEED_COLLECT_TERM = "ui_challenge_flower_success";
  static constexpr const char* DESC_SUCCEED_CLEAN_TERM = "ui_challenge_block_success";
  static constexpr const char* AnimKey_PlayLong = "PuzzleResultSuccessPlay";
  static constexpr const char* AnimKey_NoChest = "PuzzleResultSuccessNoChest";
  static constexpr const char* AnimKey_ChestOnly = "PuzzleResultSuccessChestOnly";
  static constexpr double IN_DELAY = 0.6;

  PuzzleResultSucceedLogic() = default;
  PuzzleResultSucceedLogic(const PuzzleResultSucceedLogic& o) : ComponentOf(o) {}

  static std::string GetPuzzleDesc(int type);

 protected:
  double BeforeInTime(bool) const override { return IN_DELAY; }
  void FillResult() override;
  void StartNextGame(bool fromButton) override;

 private:
  std::shared_ptr<PuzzleData> _puzzleData;
};

class PuzzleResultFailedLogic final : public scene::ComponentOf<PuzzleResultFailedLogic, ResultBase> {
 public:
  static constexpr const char* DESC_FAILED_COLLECT_TERM = "ui_challenge_flower_fail";
  static constexpr const char* DESC_FAILED_CLEAN_TERM = "ui_challenge_block_fail";
  static constexpr const char* AnimKey_PlayLong = "PuzzleResultFailedPlay";
  static constexpr double IN_DELAY = 1.0;

  PuzzleResultFailedLogic() = default;
  PuzzleResultFailedLogic(const PuzzleResultFailedLogic& o) : ComponentOf(o) {}

  static std::string GetPuzzleDesc(int type);

 protected:
  double BeforeInTime(bool) const override { return IN_DELAY; }
  void OnCreateResult() override;
  void AddResultEvents() override;
  void FillResult() override;
  void StartNextGame(bool fromButton) override;
  void OnReviewPressed() override;

 private:
  void BackWithTransform();
  UIButton* _backBtn = nullptr;
  std::shared_ptr<PuzzleData> _data;
  bool _leaving = false;
};

}  // namespace tessgrid
