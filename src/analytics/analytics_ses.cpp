/*
 * Keeps a random session id and announces each new session with a ses_start event. InitSesId opens
 * the first; OnBackground marks the pause time, and CheckSendSesStart opens another once the pause
 * is long enough.
 */
#include "analytics/analytics_ses.h"

#include "analytics/analytics_catalogue.h"
#include "engine/context.h"

namespace tessgrid {

std::string NewGuid() {
  static const char* HEX = "0123456789abcdef";
  // A reference, so the draws advance the shared generator; a copy could repeat ids.
  auto& random = Context::Get().random;
  std::string out;
  for (int group : {8, 4, 4, 4, 12}) {
    if (!out.empty()) out += '-';
    for (int i = 0; i < group; ++i) out += HEX[random() % 16];
  }
  return out;
}

void AnalyticsSes::InitSesId() {
  pauseTimeMs_ = Context::Get().NowMs();
  GenerateSesId();
  SendSesStart(true);
}

void AnalyticsSes::CheckSendSesStart(bool isLaunch) {
  double minutes = static_cast<double>(Context::Get().NowMs() - pauseTimeMs_) / 60000.0;
  // A pause of exactly SesMinMinutes still keeps the old session.
  if (minutes <= static_cast<double>(SesMinMinutes)) return;
  pauseTimeMs_ = Context::Get().NowMs();
  GenerateSesId();
  SendSesStart(isLaunch);
}

void AnalyticsSes::OnBackground() {
  pauseTimeMs_ = Context::Get().NowMs();
}

void AnalyticsSes::GenerateSesId() {
  sesId_ = NewGuid();
}

void AnalyticsSes::SendSesStart(bool isLaunch) {
  analytics::AnalyticsRecord("ses_start").Set("start_type", isLaunch ? "normal" : "background").Send();
}

void AnalyticsSes::Reset() {
  sesId_ = SesNotSet;
  pauseTimeMs_ = 0;
}

}  // namespace tessgrid
