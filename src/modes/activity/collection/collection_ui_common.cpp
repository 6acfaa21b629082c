/*
 * Turns a number of seconds into the remaining-time text and gives the Collection screens
 * null-tolerant helpers for finding the player, setting pictures and texts, and opening or closing
 * screens. The text function and the writer share one split into days, hours and minutes, so the
 * writer's change test agrees with what is shown.
 */
#include "modes/activity/collection/collection_ui_common.h"

#include <fmt/format.h>

#include "core/ui/ui_manager.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "modes/activity/activity_helper.h"
#include "modes/activity/collection/collection_activity_player.h"

namespace tessgrid {

namespace {

struct DaysHoursMinutes {
  int days, hours, minutes;
};

// Part of a minute counts as a whole one, and the rounding carries: 11h59m30s reads 12h0m.
DaysHoursMinutes SplitRemaining(std::int64_t seconds) {
  // A time already past reads 0d0h0m instead of showing negative parts.
  if (seconds < 0) seconds = 0;
  std::int64_t minutes = (seconds + 59) / 60;
  // There are 1440 minutes in a day. For example 191580 seconds are 3193 minutes: 2 days, then 313
  // left over gives 5 hours, and 3193 % 60 gives 13 minutes.
  return {static_cast<int>(minutes / 1440), static_cast<int>(minutes % 1440 / 60), static_cast<int>(minutes % 60)};
}

}  // namespace

std::string CollectionRemainingTimeText(std::int64_t seconds) {
  DaysHoursMinutes t = SplitRemaining(seconds);
  return fmt::format("{}d{}h{}m", t.days, t.hours, t.minutes);
}

void RemainingTimeWriter::Update(widgets::Text* text, std::int64_t seconds) {
  if (!text) return;
  DaysHoursMinutes t = SplitRemaining(seconds);
  // The stored numbers start at -1, which the split can't produce, so the first call with a text
  // writes it.
  if (t.days == _preDays && t.hours == _preHours && t.minutes == _preMinutes) return;
  _preDays = t.days;
  _preHours = t.hours;
  _preMinutes = t.minutes;
  text->SetText(CollectionRemainingTimeText(seconds));
}

namespace CollectionUi {

CollectionActivityPlayer* PlayerOf(const std::any& arg) {
  // The cast matches the exact type CollectionActivityPlayer*. An argument of another type, an
  // empty one or a stored null pointer falls through to the running player.
  if (const auto* p = std::any_cast<CollectionActivityPlayer*>(&arg); p && *p) return *p;
  return CollectionActivityManager::Player();
}

void ItemSprite(CollectionActivityPlayer* p, widgets::Image* image) {
  if (p && image)
    ActivityHelper::LoadSpriteAndSetToImage(p->Switch.ResRoot() + CollectionActivityDefine::ItemSpriteName,
                                            p->Switch.Variant(), image);
}

void OpenBoard(CollectionActivityPlayer* p) {
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIType::CollectionActivityBoard, p);
}

void CloseIfOpen(UIType type) {
  if (UIManager* ui = UIManager::Instance(); ui && ui->IsUiOpened(type)) ui->Close(type);
}

void SetText(widgets::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

}  // namespace CollectionUi

}  // namespace tessgrid
