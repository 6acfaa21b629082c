// The bridge between ads and analytics: the ad half's own analytics requests, and the count of
// interstitials shown, overall and by their value, with milestones at fixed multiples.
#pragma once
#include <cstdint>
#include <string>

#include "analytics/analyze.h"
#include "services/ads/ad_event_callback.h"

namespace tessgrid {

class AdAnalyze : public IEventListener {
 public:
  void SendEvent(const std::string& eventName, const AnalyticsMap& map) override;
  void SendEvent(const std::string& eventName, const AnalyticsMap& map, std::int32_t flags);
  bool AddKeyValue(std::int64_t transactionId, const std::string& key, const AnalyticsValue& value);
  void SetEventProperty(const std::string& key, const std::string& value) override;
};

class ActionInterAdEcmpAndCount : public Analyze {
 public:
  // Spelt as they always were.
  static constexpr const char *grt_palce_holder_key = "count", *grt_place_holder_val = "0";

  void OnInterAdShow(const std::string& position, double ecpm);
  void SendShowTime(int showTimes);
  void Send(const std::string& name);
  void SetInterAdCount(int n);
  void SetEcpm6_5Count(int n);
  void SetEcpm40Count(int n);
  void SetEcpm50Count(int n);
  void SetSpecificEcpmAd(double ecpm) { OnInterAdShow("", ecpm); }
};

}  // namespace tessgrid
