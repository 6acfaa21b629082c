// An older mode card of the multi-column page's time: one widget for every mode, told by
// ReGenerate what to show (hidden, coming soon, a preview of what opens it, or the open card with
// its title, the Daily Challenge's date, the Puzzle countdown, a badge and a banner). No screen
// of the game makes one; the card of the home pages is BaseModeBtn.
#pragma once
#include <cstdint>
#include <map>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "screens/home/mode_cards.h"

namespace tessgrid {

namespace widgets {
class Image;
class Text;
}  // namespace widgets
class UIButton;

class ModeOutline final : public scene::ComponentOf<ModeOutline> {
 public:
  // The IQ test's short title, a term of its own rather than the mode's name.
  static constexpr const char* IQ_TITLE = "ui_home_iq_short";
  static constexpr float PUZZLE_UPDATE_INTERVAL = 1.0f;
  // The title term of each mode but the IQ test, whose title is plain text.
  static const std::map<EGameMode, const char*>& TitleTerms();

  ModeOutline() = default;
  ModeOutline(const ModeOutline& o) : ComponentOf(o) {}

  void ReGenerate(EGameMode mode, ModeBtnPosEnum posEnum, bool isShow, bool comingSoon, bool isPreview, int redPointNum,
                  std::int64_t puzzleLeftTime, bool isInnerFeature, bool isShowBanner);
  void ShowPuzzleTime(std::int64_t seconds);
  EGameMode Mode() const { return _curMode; }
  bool IsPreview() const { return _isPreview; }
  // 0 hidden or coming soon, 2 in preview, 1 open.
  int ShowTypeEnum() const;

  void OnCreated() override;
  void Update(float dt) override;

 private:
  void Refresh();
  void WritePuzzleTime();

  scene::Ref<scene::Node> _parent, _unlockParent, _jigsawPreview, _puzzlePreview, _comingSoon;
  scene::Ref<scene::Node> _puzzleTimeParent, _redPointParent, _bannerFeature, _bannerLastTime;
  scene::Ref<widgets::Image> _modeIconImage, _modeBgImage;
  scene::Ref<widgets::Text> _modeTitleNomal, _modeTitleLocalized, _dcDateText, _puzzleTimeText, _redPoint;
  scene::Ref<widgets::Text> _jigsawPreviewDesc, _puzzlePreviewDesc;
  std::map<EGameMode, scene::Ref<scene::Node>> _modeIcons;
  scene::Ref<UIButton> _mainBtn, _jigsawPreviewBtn, _puzzlePreviewBtn;

  EGameMode _curMode = EGameMode::None;
  ModeBtnPosEnum _posEnum = ModeBtnPosEnum::MoreFeature;
  bool _isShow = true;
  bool _isComingSoon = false;
  bool _isPreview = false;
  int _redPointNum = -1;
  float _puzzleUpdateInternal = PUZZLE_UPDATE_INTERVAL;
  std::int64_t _puzzleLeftTime = 0;
  bool _isFeature = false;
  bool _isShowBanner = false;
};

}  // namespace tessgrid
