// What the Collection activity's pages and dialogs share: the remaining-time text and the few
// look-ups each of them makes.
#pragma once
#include <any>
#include <cstdint>
#include <string>

#include "core/ui/ui_type.h"

namespace tessgrid {

class CollectionActivityPlayer;
namespace widgets {
class Image;
class Text;
}  // namespace widgets

// The days, hours and minutes left, rounded up to a whole minute: "2d5h13m"; 59m30s reads "0d1h0m".
std::string CollectionRemainingTimeText(std::int64_t seconds);

// Keeps a remaining-time text in step with the live clock, rewriting it only when a shown
// number changes.
class RemainingTimeWriter {
 public:
  void Update(widgets::Text* text, std::int64_t seconds);

 private:
  int _preDays = -1, _preHours = -1, _preMinutes = -1;
};

namespace CollectionUi {
// The player a screen was opened with, else the running activity's.
CollectionActivityPlayer* PlayerOf(const std::any& arg);
// The activity element's picture from the pack.
void ItemSprite(CollectionActivityPlayer* player, widgets::Image* image);
void OpenBoard(CollectionActivityPlayer* player);
void CloseIfOpen(UIType type);
void SetText(widgets::Text* text, const std::string& value);
}  // namespace CollectionUi

}  // namespace tessgrid
