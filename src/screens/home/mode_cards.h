// The cards of the modes on the home page and the more-modes page. A mode that is built
// describes its card here, once, from its own set-up; the home page knows no mode. A mode
// that has not registered has no card, is never featured and never the last-played one.
//
//   // mode, analytics name of its button, title term, illustration, card
//   ModeCard card(EGameMode::Iq, "iq_btn", "ui_mode_iq", "mode/iq", "ui/card_purple");
//   card.state = [] { return IqGameManager::IsUnlocked() ? ModeBtnState::Unlocked : ModeBtnState::Locked; };
//   card.progress = [] { return fmt::format("IQ {}", best); };
//   card.lockedText = [] { return i18n::Format("ui_iq_unlock", 6000); };
//   card.leavesHome = true;              // open() runs after the page's transition
//   card.open = [](ModeBtnPosEnum) { GameManager::Instance()->StartIq({StartGameSource::HomeScr}); };
//   ModeCards::Register(std::move(card));
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/rules/game_mode.h"

namespace tessgrid {

namespace render {
class SpriteAsset;
}

enum class ModeBtnState { Locked = 0, Preview = 1, Unlocked = 2 };
enum class BtnPosition { HomepageFeature = 0, HomepageLastTime = 1, MoreFeature = 2, MoreNormal = 3 };

// Which button started a mode; only whether it is a home-page value matters.
enum class ModeBtnPosEnum {
  HomeFeature = 0,
  HomeLastTime = 1,
  MoreFeature = 2,
  MoreDc = 3,
  MoreJigsaw = 4,
  MorePuzzle = 5,
  MoreIq = 6,
  MoreChallenge = 7
};

inline bool IsHomePagePos(ModeBtnPosEnum pos) {
  return pos == ModeBtnPosEnum::HomeFeature || pos == ModeBtnPosEnum::HomeLastTime;
}
// "home_scr" for a home-page value, "more_scr" otherwise.
const char* HomeSourceName(ModeBtnPosEnum pos);

struct ModeCard {
  ModeCard() = default;
  ModeCard(EGameMode cardMode, std::string button, std::string titleTerm, std::string illustration, std::string sprite)
      : mode(cardMode),
        buttonName(std::move(button)),
        title(std::move(titleTerm)),
        picture(std::move(illustration)),
        cardSprite(std::move(sprite)) {}

  EGameMode mode = EGameMode::None;
  std::string buttonName;  // the analytics name of its button, "dc_btn"
  std::string title;       // term of the card's title
  std::string picture;     // sprite of the card's illustration
  // A picture that the mode's content brings, worked out each time the card is enabled; when it
  // gives none, the illustration shows. May be unset.
  std::function<std::shared_ptr<render::SpriteAsset>()> livePicture;
  std::string cardSprite = "ui/card_purple";

  // The mode's experiment switch; unset, the mode is on.
  std::function<bool()> enabled;
  // The face the card shows, worked out each time the card is enabled.
  std::function<ModeBtnState()> state;
  // Whether the mode counts as unlocked for the featured and last-played choice; unset, its
  // state is Unlocked.
  std::function<bool()> unlocked;

  // The unlocked face's line under the title ("Level 3", "03 - 05"); may be unset.
  std::function<std::string()> progress;
  // The red dot's count; 0 hides it.
  std::function<int()> redPoint;
  // Seconds left of the mode's period, counted down on the unlocked face; unset, no countdown.
  std::function<std::int64_t()> secondsLeft;
  // What opens the mode, on the locked and preview faces (a locked card must say it).
  std::function<std::string()> lockedText;

  // A tap on the unlocked face. Runs at once, before any transition (analytics, guards).
  std::function<void(ModeBtnPosEnum)> onTap;
  // Opens the mode. With `leavesHome` it runs behind the home page's transition, at most one at
  // a time, and the home page closes after it; otherwise it runs at once over the page.
  std::function<void(ModeBtnPosEnum)> open;
  bool leavesHome = true;
  // A tap on the preview face; unset, the card toasts its locked text.
  std::function<void(ModeBtnPosEnum)> onPreview;
};

namespace ModeCards {
// Adds or replaces the card of `card.mode`.
void Register(ModeCard card);
void Unregister(EGameMode mode);
const ModeCard* Find(EGameMode mode);
// The registered cards in the order of the more-modes page.
std::vector<const ModeCard*> All();
// Registered and switched on.
bool IsEnabled(EGameMode mode);
// Registered, switched on or not, and unlocked.
bool IsUnlocked(EGameMode mode);
ModeBtnState StateOf(EGameMode mode);
void Clear();
}  // namespace ModeCards

}  // namespace tessgrid
