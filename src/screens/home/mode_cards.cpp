/*
 * Holds one card per mode in a single map for the whole process and answers queries by running the
 * card's own callbacks, with a default where one is unset. Find and All hand out pointers into
 * that map: they end with Unregister or Clear, while registering the mode again rewrites the card
 * under the same pointer.
 */
#include "screens/home/mode_cards.h"

#include <algorithm>
#include <map>

namespace tessgrid {

const char* HomeSourceName(ModeBtnPosEnum pos) {
  return IsHomePagePos(pos) ? "home_scr" : "more_scr";
}

namespace ModeCards {
namespace {

// The more-modes page lists the cards in this order.
constexpr EGameMode PAGE_ORDER[] = {EGameMode::Tradition, EGameMode::Dc, EGameMode::Puzzle,
                                    EGameMode::Jigsaw,    EGameMode::Iq, EGameMode::JigsawChallenge,
                                    EGameMode::Collection};

std::map<EGameMode, ModeCard>& Cards() {
  static std::map<EGameMode, ModeCard> cards;
  return cards;
}

// A mode missing from the list ranks 7, one past the last entry, so its card follows the listed
// ones.
int Rank(EGameMode mode) {
  auto it = std::find(std::begin(PAGE_ORDER), std::end(PAGE_ORDER), mode);
  return static_cast<int>(it - std::begin(PAGE_ORDER));
}

}  // namespace

void Register(ModeCard card) {
  EGameMode mode = card.mode;
  Cards()[mode] = std::move(card);
}

void Unregister(EGameMode mode) {
  Cards().erase(mode);
}

const ModeCard* Find(EGameMode mode) {
  auto it = Cards().find(mode);
  return it == Cards().end() ? nullptr : &it->second;
}

std::vector<const ModeCard*> All() {
  std::vector<const ModeCard*> all;
  for (const auto& [mode, card] : Cards()) all.push_back(&card);
  std::stable_sort(all.begin(), all.end(),
                   [](const ModeCard* a, const ModeCard* b) { return Rank(a->mode) < Rank(b->mode); });
  return all;
}

bool IsEnabled(EGameMode mode) {
  const ModeCard* card = Find(mode);
  return card && (!card->enabled || card->enabled());
}

ModeBtnState StateOf(EGameMode mode) {
  const ModeCard* card = Find(mode);
  if (!card) return ModeBtnState::Locked;
  return card->state ? card->state() : ModeBtnState::Unlocked;
}

bool IsUnlocked(EGameMode mode) {
  const ModeCard* card = Find(mode);
  if (!card) return false;
  // A card with its own rule can count as unlocked here while its face still shows Locked or
  // Preview.
  return card->unlocked ? card->unlocked() : StateOf(mode) == ModeBtnState::Unlocked;
}

void Clear() {
  Cards().clear();
}

}  // namespace ModeCards
}  // namespace tessgrid
