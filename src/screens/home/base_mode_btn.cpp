/*
 * Builds and refreshes the card that stands for a game mode. Create loads the layout, sets the
 * mode and activates the node; enabling leads through OnEnabled to OnShow, which asks the mode's
 * ModeCard for its pictures, texts, state and figures. The State found there decides whether
 * Update runs a countdown. The shape methods hand fixed sizes to ApplyShape and must be called
 * after enabling, because OnEnabled marks the card plain and stable again. The widget refs are
 * bound in OnCreated, and a null one is passed over wherever it would be used.
 */
#include "screens/home/base_mode_btn.h"

#include <fmt/format.h>

#include "core/ui/ui_manager.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "core/widgets/widget_lookup.h"
#include "engine/i18n/localization.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "experiments/game_ab_test.h"
#include "screens/home/mode_display_manager.h"

namespace tessgrid {

namespace {

// Layout units; the picture and icon keep their aspect inside these boxes.
constexpr float PICTURE_TOP = 22;
constexpr float BANNER_LIFT = 8;
// Distance from the title down to the line under it: a title at 86 puts the line at 34.
constexpr float TITLE_TO_LINE = 52;
constexpr float PLAIN_TITLE_Y = 86;
const scene::Color FEATURED_GLOW = scene::Color::Hex(0xffdb7a, 0.63f);
const scene::Color LAST_PLAYED_GLOW = scene::Color::Hex(0x5fe0d0, 0.25f);

}  // namespace

BaseModeBtn* BaseModeBtn::Create(EGameMode mode, scene::Node* parent) {
  if (!ModeCards::Find(mode) || !parent) return nullptr;
  UIManager* ui = UIManager::Instance();
  scene::Node* node = ui ? ui->LoadView(LAYOUT_PATH, parent) : nullptr;
  BaseModeBtn* btn = node ? node->Get<BaseModeBtn>() : nullptr;
  // A loaded view without this component is destroyed, so a failed call leaves no stray node under
  // the parent.
  if (!btn) {
    if (node) node->Destroy();
    return nullptr;
  }
  // The mode has to be set before activation, because OnShow finds the card by it; until then it
  // is None.
  btn->BtnGameMode = mode;
  node->SetActive(true);
  return btn;
}

void BaseModeBtn::OnCreated() {
  scene::Node* node = GetNode();
  rootTransform = node->Find("Root");
  modeImgTransform = node->Find("Root/Button/Face/Picture");
  iconTransform = node->Find("Root/Locked/Icon");
  backgroundImg = FindWidget<widgets::Image>(node, "Backdrop");
  cardImg = FindWidget<widgets::Image>(node, "Root/Button/Face/Card");
  modeImg = FindWidget<widgets::Image>(node, "Root/Button/Face/Picture");
  titleText = FindWidget<widgets::Text>(node, "Root/Button/Face/Title");
  lineText = FindWidget<widgets::Text>(node, "Root/Button/Face/Line");
  lockedGO = node->Find("Root/Locked");
  hintText = FindWidget<widgets::Text>(node, "Root/Locked/Hint");
  previewGO = node->Find("Root/Preview");
  redPointGO = node->Find("Root/RedPoint");
  redPointText = FindWidget<widgets::Text>(node, "Root/RedPoint/Count");
  countDownGO = node->Find("Root/Button/Face/Picture/Countdown");
  countDownText = FindWidget<widgets::Text>(node, "Root/Button/Face/Picture/Countdown/Text");
  lastModeBanner = node->Find("Root/LastBanner");
  featuredModeBanner = node->Find("Root/FeaturedBanner");
  button = FindWidget<UIButton>(node, "Root/Button");
}

void BaseModeBtn::OnEnabled() {
  if (lastModeBanner) lastModeBanner->SetActive(false);
  if (featuredModeBanner) featuredModeBanner->SetActive(false);
  _isStableBtn = true;
  _btnPosition = BtnPosition::MoreNormal;
  OnShow();
}

// Only a copy that went through ApplyShape destroys its node here. A plain card keeps its node and
// is worked out afresh the next time it is enabled.
void BaseModeBtn::OnDisabled() {
  if (scene::Node* backdrop = backgroundImg ? backgroundImg->GetNode() : nullptr) backdrop->SetActive(false);
  OnClose();
  if (!_isStableBtn)
    if (scene::Node* node = GetNode()) node->Destroy();
}

UIButton* BaseModeBtn::GetUIButton() const {
  return button.Get();
}

void BaseModeBtn::OnShow() {
  const ModeCard* card = Card();
  if (!card) return;
  // Kept for Update and for callers of GetBtnState, so a change in the mode's state shows only
  // when the card is next enabled.
  State = ModeCards::StateOf(BtnGameMode);
  if (cardImg) cardImg->SetSprite(card->cardSprite);
  // A live picture wins over the named one; with neither, the image keeps the sprite it already
  // has.
  std::shared_ptr<render::SpriteAsset> live = card->livePicture ? card->livePicture() : nullptr;
  if (modeImg && live)
    modeImg->SetSprite(live->sprite);
  else if (modeImg && !card->picture.empty())
    modeImg->SetSprite(card->picture);
  if (titleText) titleText->SetText(i18n::Localization::Get().Translate(card->title));

  const bool unlocked = State == ModeBtnState::Unlocked;
  const bool locked = State == ModeBtnState::Locked;
  if (lockedGO) lockedGO->SetActive(locked);
  if (previewGO) previewGO->SetActive(State == ModeBtnState::Preview);
  // A locked card is a picture, not a button: it says what opens it and takes no tap.
  if (button) button->SetInteractable(!locked);

  // One text serves two faces: the hint of a locked card and the line of a preview card. An
  // unlocked card shows its progress there instead, or an empty line when the mode supplies none.
  std::string what = card->lockedText ? card->lockedText() : std::string();
  if (hintText) hintText->SetText(locked ? what : std::string());
  std::string line;
  if (unlocked && card->progress) line = card->progress();
  if (State == ModeBtnState::Preview) line = what;
  if (lineText) {
    lineText->GetNode()->SetActive(!locked);
    lineText->SetText(line);
  }

  // The count is asked for only when the mode is unlocked, so the other faces show no dot; neither
  // does a count of zero.
  const int dots = unlocked && card->redPoint ? card->redPoint() : 0;
  if (redPointGO) redPointGO->SetActive(dots > 0);
  if (redPointText) redPointText->SetText(dots > 0 ? std::to_string(dots) : std::string());

  _puzzleUpdateInternal = PUZZLE_UPDATE_INTERVAL;
  _puzzleLeftTime = unlocked && card->secondsLeft ? card->secondsLeft() : 0;
  // The countdown's pill waits for its first second, when its text is first written.
  if (countDownGO) countDownGO->SetActive(false);
}

void BaseModeBtn::OnClose() {}

// Takes one second off the count each time the interval runs out. With 2 seconds left, the ticks
// write 0:0:1 and then 0:0:0, and in that last frame the closing line already asks for the next
// period.
void BaseModeBtn::Update(float dt) {
  const ModeCard* card = Card();
  if (!card || !card->secondsLeft || State != ModeBtnState::Unlocked) return;
  _puzzleUpdateInternal -= dt;
  if (_puzzleUpdateInternal <= 0) {
    if (_puzzleLeftTime <= 0) {
      // The period has just turned: ask again each frame until the new one is known.
      _puzzleLeftTime = card->secondsLeft();
      // The interval stays at or below zero here, so the next frame comes straight back to this
      // branch, or ticks at once if a new time has arrived.
      return;
    }
    --_puzzleLeftTime;
    _puzzleUpdateInternal = PUZZLE_UPDATE_INTERVAL;
    WriteCountdown();
  }
  if (_puzzleLeftTime <= 0) _puzzleLeftTime = card->secondsLeft();
}

std::string BaseModeBtn::CountdownText(std::int64_t seconds) {
  constexpr std::int64_t MINUTE = 60, HOUR = 60 * MINUTE;
  // Hours are not folded into days: 90,000 seconds read 25:0:0.
  return fmt::format("{}:{}:{}", seconds / HOUR, seconds % HOUR / MINUTE, seconds % MINUTE);
}

void BaseModeBtn::WriteCountdown() {
  if (!countDownText) return;
  countDownText->SetText(CountdownText(_puzzleLeftTime));
  if (countDownGO) countDownGO->SetActive(true);
}

void BaseModeBtn::ApplyShape(const Shape& shape) {
  // From here on OnDisabled destroys the node, so a shaped card must not be hidden with the idea
  // of showing it again.
  _isStableBtn = false;
  _btnPosition = shape.position;
  if (lastModeBanner) lastModeBanner->SetActive(!shape.featured);
  if (featuredModeBanner) featuredModeBanner->SetActive(shape.featured);
  // Both banners are moved, though only the one matching the shape is visible.
  for (scene::Node* banner : {lastModeBanner.Get(), featuredModeBanner.Get()})
    if (banner) banner->SetPosition({0, BANNER_LIFT});
  if (backgroundImg) {
    backgroundImg->SetSprite(shape.background);
    // The featured card glows gold; the last-played one only lifts off the page.
    backgroundImg->SetColor(shape.featured ? FEATURED_GLOW : LAST_PLAYED_GLOW);
    backgroundImg->GetNode()->SetActive(true);
  }
  if (titleText) titleText->GetNode()->SetPosition({0, shape.titleY});
  if (lineText) lineText->GetNode()->SetPosition({0, shape.titleY - TITLE_TO_LINE});
  if (scene::Node* node = GetNode()) node->SetSizeDelta(shape.button);
  if (modeImgTransform) {
    modeImgTransform->SetSizeDelta(shape.picture);
    // Y runs downwards as negative values: 22 for a last-played card, and 22 + 18 = 40 below the
    // top for a featured one.
    modeImgTransform->SetPosition({0, -(PICTURE_TOP + (shape.featured ? 18.0f : 0.0f))});
  }
  if (iconTransform) {
    iconTransform->SetSizeDelta(shape.icon);
    // Half the picture's height is added to the picture's own offset, which centres the icon on
    // it. The homepage featured card gives 22 + 246 / 2 + 18 = 163, the last-played one 22 + 114 /
    // 2 = 79. A change to the picture's offset has to be made here too.
    iconTransform->SetPosition({0, -(PICTURE_TOP + shape.picture.y / 2 + (shape.featured ? 18.0f : 0.0f))});
  }
}

void BaseModeBtn::SetShapeAsHomepageFeaturedModeBtn() {
  ApplyShape({BtnPosition::HomepageFeature,
              ModeDisplayDefine::HomepageFeaturedBtnBgSpritePath,
              true,
              {360, 460},
              {284, 246},
              {110, 110},
              PLAIN_TITLE_Y});
}

void BaseModeBtn::SetShapeAsHomepageLastModeBtn() {
  ApplyShape({BtnPosition::HomepageLastTime,
              ModeDisplayDefine::HomepageLastModeBtnBgSpritePath,
              false,
              {351, 294},
              {262, 114},
              {70, 70},
              PLAIN_TITLE_Y});
}

void BaseModeBtn::SetShapeAsModeModePageFeaturedModeBtn() {
  // The multi-column page's mode column gives its featured card more room.
  if (GameABTest::IsMultiColumnHomepageTest()) {
    // The title height carries the line with it: 76 puts the line at 24 here, while 66 puts it at
    // 14 in the smaller form below.
    ApplyShape({BtnPosition::MoreFeature,
                ModeDisplayDefine::MoreModePageFeaturedBtnBgSpritePath,
                true,
                {950, 400},
                {843, 211},
                {170, 170},
                76});
    return;
  }
  ApplyShape({BtnPosition::MoreFeature,
              ModeDisplayDefine::MoreModePageFeaturedBtnBgSpritePath,
              true,
              {782, 310},
              {715, 130},
              {110, 110},
              66});
}

}  // namespace tessgrid
