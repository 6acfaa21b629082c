/*
 * Collects a free text from the player and posts it as a URL-encoded form to the game's server.
 * Each edit passes through OnTextChanged, which wakes or dims the submit button; OnMain asks
 * CanSubmit again, sends the text and closes the dialog without waiting for a reply.
 * RateStars::Feedback is defined here, beside the form helpers it uses: FormFields gathers the
 * values and EncodeForm joins them into the request body.
 */
#include "screens/settings/feedback_logic.h"

#include <fmt/core.h>

#include "analytics/analytics_senders.h"
#include "analytics/analyze.h"
#include "core/env/env.h"
#include "core/time/date_extension.h"
#include "core/ui/ui_manager.h"
#include "core/util/const.h"
#include "core/widgets/ui_button.h"
#include "core/widgets/ui_term.h"
#include "engine/context.h"
#include "engine/http/http_client.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_input.h"
#include "platform/platform_tools.h"
#include "platform/service_settings.h"
#include "screens/settings/rate_handler.h"

namespace tessgrid {

namespace {

constexpr const char* FEEDBACK_PATH = "/feedback";
constexpr double FEEDBACK_TIMEOUT = 30;
constexpr glm::vec2 LABEL_SHADOW{0, -3};

// Only ASCII white space counts, so a byte of a multi-byte UTF-8 letter is text and wakes the
// button.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

// ---- the dialog

bool FeedbackDialog::CanSubmit() const {
  return feedbackButton && feedbackButton->Interactable();
}

void FeedbackDialog::OnTextChanged(const std::string& text) {
  bool any = false;
  for (char c : text) any = any || !IsSpace(c);
  if (feedbackButton) feedbackButton->SetInteractable(any);
  if (feedbackButtonText) feedbackButtonText->SetColor(any ? textEnableColor : textDisableColor);
  if (feedbackButtonText) feedbackButtonText->SetShadow(LABEL_SHADOW, any ? shadowEnableColor : shadowDisableColor);
}

// ---- the form

std::vector<std::pair<std::string, std::string>> FeedbackLogic::FormFields(const std::string& text,
                                                                           const std::string& uid, int star) {
  // One reading of the clock supplies year, month and day, so they belong to the same date; the
  // padding turns month 3 and day 5 into 0305.
  const LocalDateTime today = DateExtension::Now();
  return {
      {"app", ServiceSettings::Get().storeAppId},
      {"feedback", text},
      {"star", std::to_string(star)},
      {"uid", uid},
      {"version", std::string(Const::APP_VERSION)},
      {"today", fmt::format("{:04}{:02}{:02}", today.year, today.month, today.day)},
      {"device_brand", AndroidNativeBridge::GetDeviceModel()},
  };
}

std::string FeedbackLogic::EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string body;
  for (const auto& [key, value] : fields) {
    // Key and value are escaped apart, so an & or = typed by the player cannot split a field; the
    // separator goes before every field but the first.
    if (!body.empty()) body += '&';
    body += http::Escape(key) + '=' + http::Escape(value);
  }
  return body;
}

void RateStars::Feedback(const std::string& text, const std::string& uid, int star) {
  const std::string& base = Context::Get().serverUrl;
  // Without a server nothing leaves the game.
  if (base.empty()) {
    log::Info("feedback: no server is set; the text stays here");
    return;
  }
  http::Request request;
  request.url = base + FEEDBACK_PATH;
  request.method = "POST";
  request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  request.body = FeedbackLogic::EncodeForm(FeedbackLogic::FormFields(text, uid, star));
  request.timeoutSeconds = FEEDBACK_TIMEOUT;
  // The answer is not read: the dialog has closed, and a lost message costs nothing more.
  http::Client::Get().Send(std::move(request), [](const http::Response&) {});
}

// ---- the logic

void FeedbackLogic::OnCreateDialog() {
  FeedbackDialog& d = _dialog;
  d.inputField = Bind<widgets::TextInput>("Input");
  d.feedbackButton = MainButton();
  d.closeButton = CloseButton();
  if (d.feedbackButton)
    if (scene::Node* label = d.feedbackButton->GetNode()->Find("Face/Label"))
      d.feedbackButtonText = label->Get<widgets::Text>();
  SetTerm(BindNode("Dialog/Panel/Ribbon/Title"), "ui_feedback_title");
  // An empty text puts the button to sleep from the start; this must follow the binding of button
  // and label, which it changes.
  d.OnTextChanged(std::string());
  if (d.inputField)
    d.inputField->onChanged.connect(Guard(*this, [this](const std::string& text) { _dialog.OnTextChanged(text); }));
}

void FeedbackLogic::OnCloseClicked() {
  AnalyticsBtnClick::ClickBtn("close_btn", "feedback_dlg");
  Dismiss();
}

void FeedbackLogic::OnMain() {
  // The button's own state is the only record that the text is fit to send, so it is tested before
  // anything is reported or sent.
  if (!_dialog.CanSubmit() || !_dialog.inputField) return;
  AnalyticsBtnClick::ClickBtn("submit_btn", "feedback_dlg");
  // The dialog has no stars, so the rating goes out as 0.
  RateStars::Feedback(_dialog.inputField->Value(), Env::UserId(), 0);
  Analyze::Get<ActionClickSubmitFeedback>().Click(0);
  Dismiss();
}

}  // namespace tessgrid
