#include "services/screens/ad_dialogs.h"

#include <filesystem>

#include "analytics/game_analytics.h"
#include "core/ui/screen_fixture.h"
#include "core/ui/ui_components.h"
#include "engine/files.h"
#include "engine/i18n/localization.h"
#include "engine/layout/layout_library.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "platform/desktop/stand_ins.h"
#include "platform/native_bridge.h"
#include "services/ads/game_ad_manager.h"
#include "services/privacy_policy_manager.h"
#include "services/screens/att_dialogs.h"
#include "services/screens/house_ad_view.h"

namespace tessgrid {
namespace {

namespace fs = std::filesystem;

// The services' dialogs, built from their real layouts and texts.
class AdDialogsTest : public testing::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    UseGameLayouts("services.json");
    RegisterServicesScreens(scene::ComponentRegistry::Get());
    RegisterCoreUIComponents(scene::ComponentRegistry::Get());  // terms, mirroring
    native::Bridge::Get().Reset();
    desktop::InstallStandIns({});
    GameAnalytics::Init(AnalyticsSettings());
    ui->AddUIInfoAttribute(UIType::NoRewardAdPopup, UILayer::Dialog, "NoRewardAdLogic",
                           "Prefab/Dialog/Default/NoRewardAdPopup", 0);
    // Reset last, so that errors logged during the setup above do not count in the tests' closing
    // checks.
    log::ResetErrorCount();
  }
  void TearDown() override {
    GameAnalytics::Shutdown();
    native::Bridge::Get().Reset();
    ScreenTest::TearDown();
  }
  // Gives null when the root, the node or the button component is missing, so a test can assert on
  // it before clicking.
  widgets::Button* ButtonAt(scene::Node* root, std::string_view path) {
    scene::Node* n = root ? root->Find(path) : nullptr;
    return n ? n->Get<widgets::Button>() : nullptr;
  }
  std::string TextAt(scene::Node* root, std::string_view path) {
    scene::Node* n = root ? root->Find(path) : nullptr;
    auto* t = n ? n->Get<widgets::Text>() : nullptr;
    return t ? std::string(t->GetText()) : "<none>";
  }
};

TEST_F(AdDialogsTest, TheNoRewardAdDialogClosesByItsButtonsAndTheBackKey) {
  ui->Show(UIType::NoRewardAdPopup);
  Run(2);
  scene::Node* node = ScreenNode(UIType::NoRewardAdPopup);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(TextAt(node, "Panel/Body/Message"), i18n::Localization::Get().Translate("no_reward_ad_txt"));
  ASSERT_NE(ButtonAt(node, "Panel/Body/Confirm"), nullptr);
  ButtonAt(node, "Panel/Body/Confirm")->onClick.emit();
  // Closing takes time, so the check waits a second rather than a frame.
  RunSeconds(1);
  EXPECT_FALSE(ui->IsUiOpened(UIType::NoRewardAdPopup));

  // The second round opens the same dialog again and closes it through the UI manager's back key
  // instead of a button.
  ui->Show(UIType::NoRewardAdPopup);
  Run(2);
  ui->OnInit();
  ui->OnBackKey();
  RunSeconds(1);
  EXPECT_FALSE(ui->IsUiOpened(UIType::NoRewardAdPopup));
  EXPECT_EQ(log::ErrorCount(), 0);
}

TEST_F(AdDialogsTest, TheRewardAdFailViewIsReusedAndRunsItsLatestAction) {
  int first = 0, second = 0;
  ui->Show(UIType::RewardADFail, RewardADFailUIArgs{[&] { ++first; }});
  // Shown again before any frame has run: the view must be reused and its action replaced, so the
  // first counter stays at 0.
  ui->Show(UIType::RewardADFail, RewardADFailUIArgs{[&] { ++second; }});
  Run(2);
  std::vector<RewardADFailUI*> views;
  scene_->Root().GetInSubtree(views, true);
  ASSERT_EQ(views.size(), 1u);
  views[0]->Close();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // The first Close used the action up, so the second counter stays at 1.
  views[0]->Close();  // without an action it only hides
  EXPECT_EQ(second, 1);
  EXPECT_EQ(log::ErrorCount(), 0);
}

TEST_F(AdDialogsTest, ThePrivacyNoticeAcceptsOnlyFromItsButton) {
  // The agreement lives in PrivacyPolicyManager and not in the view, so it is reset at both ends
  // to keep other tests independent of it.
  PrivacyPolicyManager::Reset();
  scene::Node* node = ui->LoadView(PrivacyDialogLogic::PATH, ui->UICanvasNode());
  ASSERT_NE(node, nullptr);
  Run(1);
  EXPECT_EQ(TextAt(node, "Dialog/Panel/Body/Content"), i18n::Localization::Get().Translate("ccpa_des"));
  // The two link buttons are pressed first, to show that neither of them records the agreement.
  ButtonAt(node, "Dialog/Panel/Body/Privacy")->onClick.emit();
  ButtonAt(node, "Dialog/Panel/Body/Service")->onClick.emit();
  EXPECT_FALSE(PrivacyPolicyManager::IsAgreed(PrivacyPolicyManager::CCPA_KEY));
  ButtonAt(node, "Dialog/Panel/Body/Agree")->onClick.emit();
  EXPECT_TRUE(PrivacyPolicyManager::IsAgreed(PrivacyPolicyManager::CCPA_KEY));
  PrivacyPolicyManager::Reset();
}

TEST_F(AdDialogsTest, HouseCardsShowTheirTipTheTimeLeftAndCloseEarly) {
  scene::Node* view = ui->LoadView(HouseAdView::PATH, ui->UICanvasNode());
  ASSERT_NE(view, nullptr);
  Run(1);
  scene::Node* card = view->Find("Card");
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->ActiveSelf());

  native::Bridge::Get().CallWith("AdSdkBridge", "show", "freeRotateVideo_new", "rv_reward_rv", "id-1");
  Run(1);
  auto ad = desktop::ShowingAd();
  ASSERT_TRUE(ad);
  EXPECT_TRUE(card->ActiveSelf());
  EXPECT_EQ(TextAt(card, "Panel/Tip"), i18n::Localization::Get().Translate(ad->tipKey));
  // Read after a single frame; a longer run before this would let the count fall below 3.
  EXPECT_EQ(TextAt(card, "Panel/Countdown"), "Your reward in 3 s");
  ButtonAt(card, "Panel/Close")->onClick.emit();
  Run(1);
  EXPECT_FALSE(desktop::ShowingAd());
  EXPECT_FALSE(card->ActiveSelf());

  // Banners use another child of the same view, so the view stays loaded after the card is hidden.
  native::Bridge::Get().CallWith("AdSdkBridge", "showBanner", "mainPage_banner", 0, 0, "mainPage_banner", false);
  Run(1);
  EXPECT_TRUE(view->Find("Banner")->ActiveSelf());
  EXPECT_EQ(log::ErrorCount(), 0);
}

TEST_F(AdDialogsTest, TheBannerBackgroundSitsAboveTheBannerAndItsMargin) {
  GameAdManager::Create().Init();
  scene::Node* node = scene_->Root().CreateChild("BannerBackground");
  auto* background = node->Add<AdBannerBackground>();
  background->imageOffset = 12;
  // No frame runs between setting the offset and the check, so the handler must move the node
  // during the emit. The expected height is 180 + 15 + 12 = 207.
  GameAdManager::OnBannerHeightUpdate.emit();
  // No placeholder: the safe-area inset (none), the 180 px banner and 5 dp at 3 px a dp.
  EXPECT_FLOAT_EQ(node->Position().y, 180 + 15 + 12);
  // The manager was created by this test and the fixture's TearDown does not destroy it.
  GameAdManager::Destroy();
}

TEST_F(AdDialogsTest, ThePhoneSettingsGuideStepsThroughItsPicturesAndReportsItsButtons) {
  ui->AddUIInfoAttribute(UIType::ATTSettingDialog, UILayer::Dialog, "ATTSettingLogic",
                         "Prefab/Dialog/ATTSettingDialog/ATTSettingDialog", 0);
  ui->Show(UIType::ATTSettingDialog, ATTSettingDialogParam::Phone(true));
  Run(1);
  // The UI manager hands out the base type; the cast gives access to FrameIndex and yields null if
  // another logic is showing.
  auto* logic = dynamic_cast<ATTSettingLogic*>(ui->GetShowingUILogic(UIType::ATTSettingDialog));
  ASSERT_NE(logic, nullptr);
  // Four pictures: the first for 0.5 s, the next two for 1 s, the last for 1.5 s, then round.
  std::vector<std::pair<double, int>> steps = {{0.4, 0}, {0.2, 1}, {1.0, 2}, {1.0, 3}, {1.4, 3}, {0.2, 0}};
  // The waits add up to 0.4, 0.6, 1.6, 2.6, 4.0 and 4.2 s, against picture changes at 0.5, 1.5,
  // 2.5 and 4.0 s. The fifth step reaches the end of the last picture and still expects it; the
  // sixth is past it and back at the first.
  for (auto [seconds, frame] : steps) {
    RunSeconds(seconds);
    EXPECT_EQ(logic->FrameIndex(), frame) << "after " << seconds;
  }
  scene::Node* node = logic->GetNode();
  ButtonAt(node, "Panel/Body/SureBtn")->onClick.emit();
  RunSeconds(0.5);
  EXPECT_FALSE(ui->IsUiOpened(UIType::ATTSettingDialog));
  EXPECT_EQ(log::ErrorCount(), 0);
}

// The short guide before the system's question speaks the player's language, its button too.
TEST_F(AdDialogsTest, TheTrackingGuideSpeaksArabic) {
  // The language is set before Show, so the dialog is built with it. It belongs to a singleton
  // shared by the tests, hence the return to "en" at the end.
  i18n::Localization::Get().SetLanguage("ar");
  ui->AddUIInfoAttribute(UIType::ATTGuide, UILayer::Dialog, "ATTGuideLogic", "Prefab/Dialog/ATTGuide/ATTGuide", 0);
  ui->Show(UIType::ATTGuide);
  Run(2);
  BaseUI* logic = ui->GetShowingUILogic(UIType::ATTGuide);
  ASSERT_NE(logic, nullptr);
  i18n::Localization& l = i18n::Localization::Get();
  EXPECT_EQ(TextAt(logic->GetNode(), "Contents/Text"), l.Translate("ui_att_guide_text"));
  EXPECT_EQ(TextAt(logic->GetNode(), "Btn/Face/Label"), l.Translate("ui_att_guide_continue"));
  // The comparisons with Translate would also hold if the lookup fell back to another language;
  // the literal pins the Arabic text.
  EXPECT_EQ(TextAt(logic->GetNode(), "Btn/Face/Label"), "متابعة");
  i18n::Localization::Get().SetLanguage("en");
  EXPECT_EQ(log::ErrorCount(), 0);
}

}  // namespace
}  // namespace tessgrid
