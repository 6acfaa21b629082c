/*
 * Turns remote-style rule texts into lists and answers questions about ads from them. Setup parses
 * each text through ParseData, which splits rules at ";", terms at "," and ranges at "/". Value
 * and YesNo then walk a list in its written order and take the first rule whose conditions hold,
 * or the caller's fallback.
 */
#include "services/ads/ad_control_config.h"

#include <charconv>
#include <stdexcept>

#include "engine/log.h"

namespace tessgrid {
namespace {

// The parts are views into the given text, which must outlive them. With skipEmpty "a;;b;" gives
// "a" and "b"; without it "3/" gives "3" and an empty part.
std::vector<std::string_view> Split(std::string_view text, char separator, bool skipEmpty) {
  std::vector<std::string_view> parts;
  while (true) {
    auto at = text.find(separator);
    std::string_view part = text.substr(0, at);
    if (!skipEmpty || !part.empty()) parts.push_back(part);
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return parts;
}

// Decimal with an optional sign and surrounding blanks; anything else reads as 0.
int ReadInt(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // std::from_chars accepts a minus but not a plus, so the plus is removed by hand.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12a" gives 0, and so does a number too large for int.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
  return value;
}

void ParseRange(std::string_view range, int& min, int& max) {
  // -1 marks an open side, and an empty range leaves both open. An empty side beside a "/" reads
  // as 0 instead, so "at least 3" is written "3/-1".
  min = max = -1;
  if (range.empty()) return;
  auto parts = Split(range, '/', false);
  if (parts.size() < 2) throw std::invalid_argument("a range needs a \"/\": " + std::string(range));
  min = ReadInt(parts[0]);
  max = ReadInt(parts[1]);
}

AdControlConfig::Rule ParseElement(std::string_view rule) {
  // A rule without conditions matches everyone, and one without a value term yields 0. Unknown
  // keys are skipped.
  AdControlConfig::Rule out{{}, 0};
  for (std::string_view term : Split(rule, ',', true)) {
    auto colon = term.find(':');
    if (colon == std::string_view::npos) throw std::invalid_argument("a term needs a \":\": " + std::string(term));
    std::string_view key = term.substr(0, colon);
    std::string_view value = term.substr(colon + 1);
    // Anything after a second colon is dropped: "session:1/3:x" reads as the range 1/3.
    value = value.substr(0, value.find(':'));
    auto& c = out.first;
    if (key == "session")
      ParseRange(value, c.SessionMin, c.SessionMax);
    else if (key == "living_days")
      ParseRange(value, c.LivingDaysMin, c.LivingDaysMax);
    else if (key == "total_count")
      ParseRange(value, c.TotalCountMin, c.TotalCountMax);
    else if (key == "value")
      out.second = ReadInt(value);
  }
  return out;
}

}  // namespace

std::string AdControlConfig::Condition::ToString() const {
  return "LivingDays[" + std::to_string(LivingDaysMin) + "-" + std::to_string(LivingDaysMax) + "]/Session[" +
         std::to_string(SessionMin) + "-" + std::to_string(SessionMax) + "]/TotalCount[" +
         std::to_string(TotalCountMin) + "-" + std::to_string(TotalCountMax) + "]";
}

AdControlConfig::RuleList AdControlConfig::ParseData(const std::string& text) {
  try {
    std::vector<Rule> rules;
    for (std::string_view rule : Split(text, ';', true)) rules.push_back(ParseElement(rule));
    return rules;
  } catch (const std::exception& e) {
    log::Error("Exception on AdControlConfig.ParseData:{}\n\n\n{}", e.what(), text);
    // One malformed term discards the whole list, not just its rule, and lookups then use the
    // fallback.
    return std::nullopt;
  }
}

void AdControlConfig::Setup(const std::string& bannerData, const std::string& interData,
                            const std::string& interBackgroundData, const std::string& interIntervalData,
                            const std::string& dcInterInterval, const std::string& jigsawInterInterval,
                            const std::string& iqInterInterval, const std::string& puzzleInterInterval) {
  // Each text is parsed on its own, so a broken one leaves the other lists working.
  _bannerData = ParseData(bannerData);
  _interData = ParseData(interData);
  _interBackgroundData = ParseData(interBackgroundData);
  _interIntervalData = ParseData(interIntervalData);
  _interDcIntervalData = ParseData(dcInterInterval);
  _interJigsawIntervalData = ParseData(jigsawInterInterval);
  _interIqIntervalData = ParseData(iqInterInterval);
  _interPuzzleIntervalData = ParseData(puzzleInterInterval);
}

bool AdControlConfig::CheckConditions(const Condition& c, int livingDays, int session, int totalCount) {
  // Both ends are inclusive: 2/5 accepts 2 and 5 but not 6.
  auto within = [](int fact, int min, int max) { return (min == -1 || fact >= min) && (max == -1 || fact <= max); };
  return within(livingDays, c.LivingDaysMin, c.LivingDaysMax) && within(session, c.SessionMin, c.SessionMax) &&
         within(totalCount, c.TotalCountMin, c.TotalCountMax);
}

int AdControlConfig::Value(const RuleList& list, const AdRuleFacts& f, int fallback) {
  if (!list) return fallback;
  // Order matters. With "session:1/3,value:30;value:60" session 2 gives 30 and session 9 gives 60;
  // written the other way round, 60 would always win.
  for (const auto& [condition, value] : *list)
    if (CheckConditions(condition, f.livingDays, f.session, f.totalCount)) return value;
  return fallback;
}

bool AdControlConfig::YesNo(const RuleList& list, const AdRuleFacts& f, bool fallback) {
  if (!list) return fallback;
  // A matching rule with value 0 answers false even when the fallback is true.
  for (const auto& [condition, value] : *list)
    if (CheckConditions(condition, f.livingDays, f.session, f.totalCount)) return value > 0;
  return fallback;
}

}  // namespace tessgrid
