// The ad rules: short rule texts from the experiments that answer, for the player as they are
// now, whether the banner and interstitials may show and how long the cool-downs are.
//   "session:1/1,value:0;session:2/-1,value:1"
// Rules are tried in order; the first whose bounds hold gives the value. -1 is no bound.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessgrid {

struct AdRuleFacts {
  int livingDays = 0;  // whole days since the install day
  int session = 1;     // 1 in the first run after install, else 2
  int totalCount = 0;  // classic games started since install
};

class AdControlConfig {
 public:
  struct Condition {
    int LivingDaysMin = -1, LivingDaysMax = -1, SessionMin = -1, SessionMax = -1, TotalCountMin = -1,
        TotalCountMax = -1;
    std::string ToString() const;
  };
  using Rule = std::pair<Condition, int>;
  using RuleList = std::optional<std::vector<Rule>>;

  // The eight texts, in this order; each replaces its list.
  void Setup(const std::string& bannerData, const std::string& interData, const std::string& interBackgroundData,
             const std::string& interIntervalData, const std::string& dcInterInterval,
             const std::string& jigsawInterInterval, const std::string& iqInterInterval,
             const std::string& puzzleInterInterval);

  // No list when the text is rejected (a term without ":" or a range without "/").
  static RuleList ParseData(const std::string& text);

  bool CanShowBanner(const AdRuleFacts& f) const { return YesNo(_bannerData, f, true); }
  bool CanShowInter(const AdRuleFacts& f) const { return YesNo(_interData, f, true); }
  bool CanShowInterBackground(const AdRuleFacts& f) const { return YesNo(_interBackgroundData, f, true); }
  int GetInterAdTimeInterval(const AdRuleFacts& f) const { return Value(_interIntervalData, f, 60); }
  int GetDcInterAdTimeInterval(const AdRuleFacts& f) const { return Value(_interDcIntervalData, f, 10); }
  int GetJigsawInterAdTimeInterval(const AdRuleFacts& f) const { return Value(_interJigsawIntervalData, f, 10); }
  int GetIqInterAdTimeInterval(const AdRuleFacts& f) const { return Value(_interIqIntervalData, f, 30); }
  int GetPuzzleInterAdTimeInterval(const AdRuleFacts& f) const { return Value(_interPuzzleIntervalData, f, 10); }

  static bool CheckConditions(const Condition& c, int livingDays, int session, int totalCount);

 private:
  static bool YesNo(const RuleList& list, const AdRuleFacts& f, bool fallback);
  static int Value(const RuleList& list, const AdRuleFacts& f, int fallback);

  RuleList _bannerData, _interData, _interBackgroundData, _interIntervalData, _interDcIntervalData,
      _interJigsawIntervalData, _interIqIntervalData, _interPuzzleIntervalData;
};

}  // namespace tessgrid
