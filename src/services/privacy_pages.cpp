// The terms of use and the privacy policy that ship with the game, in its two languages.
#include "services/privacy_policy_manager.h"

namespace tessgrid {

namespace {

// PageHtml puts this in the head of every page, so both languages and both pages share one look.
// The "quiet" class dims the closing line of the terms.
constexpr const char* STYLE =
    "body{background:#101c33;color:#f7f0e1;font-family:sans-serif;max-width:40em;margin:2em auto;padding:0 1em;"
    "line-height:1.5}h1{color:#ffdb7a}h2{color:#5fe0d0}p,li{color:#f7f0e1}.quiet{color:#93a7c7}";

// Holds only the inside of the body; PageHtml adds the document around it. The text goes in
// unescaped, so a literal ampersand or angle bracket must be written as an HTML entity. In this
// raw string a closing parenthesis directly followed by a double quote would end the literal
// early.
constexpr const char* TERMS_EN = R"(<h1>Tessgrid: terms of use</h1>
<p>Tessgrid is a free puzzle game. By playing it you agree to these short terms.</p>
<h2>Playing</h2>
<ul><li>You may play for your own enjoyment on your own devices.</li>
<li>Rotate items and other rewards have no money value and cannot be bought, sold or exchanged.</li>
<li>The game may show ads. Watching a rewarded ad is always your choice.</li></ul>
<h2>Changes</h2>
<p>We may change the game, its rewards and these terms in later versions. A new version shows the terms again when they change.</p>
<h2>No warranty</h2>
<p>The game is offered as it is. We do our best to keep your progress safe, but we cannot promise that it is never lost.</p>
<p class="quiet">These terms sit beside the privacy policy, which says what the game keeps.</p>)";

// The statements here describe what the game does with its data folder, its identifiers and its
// server, so a change in that behaviour needs a matching change in this text and in PRIVACY_AR.
constexpr const char* PRIVACY_EN = R"(<h1>Tessgrid: privacy policy</h1>
<p>This page says what the game keeps and where it goes.</p>
<h2>What stays on your device</h2>
<ul><li>Your progress: boards, scores, levels, rotate items, statistics and settings, in the game's data folder.</li>
<li>Random identifiers made for this installation (an install id, a device user id and an anonymous account id). They name no person.</li>
<li>A local record of what the game asked of its platform services: analytics events, ad requests, vibration and notifications. On a computer this record never leaves the data folder.</li>
<li>Your answer to this notice and to the tracking question.</li></ul>
<h2>What is sent</h2>
<ul><li>Nothing leaves the device unless a game server is set. With one, the game sends your anonymous account id, your best scores and the leaderboard name you choose, and it fetches game events and picture packs.</li>
<li>Analytics events describe how the game is played (screens, buttons, game results). They carry the random identifiers above and never your name, contacts or location.</li>
<li>Ads are chosen by the ad service of your device. On a computer they are the game's own house cards and send nothing.</li></ul>
<h2>Your choices</h2>
<p>You can delete everything the game keeps by deleting its data folder or uninstalling it. We do not sell personal information.</p>)";

// Has the same headings and list items in the same order as TERMS_EN, so an edit to one belongs in
// both. The reading direction is not set here but on the html element in PageHtml.
constexpr const char* TERMS_AR = R"(<h1>تسغريد: شروط الاستخدام</h1>
<p>تسغريد لعبة ألغاز مجانية. باللعب توافق على هذه الشروط القصيرة.</p>
<h2>اللعب</h2>
<ul><li>يمكنك اللعب للمتعة الشخصية على أجهزتك.</li>
<li>أدوات التدوير والمكافآت الأخرى لا قيمة مالية لها ولا تُشترى ولا تُباع ولا تُستبدل.</li>
<li>قد تعرض اللعبة إعلانات، ومشاهدة إعلان بمكافأة اختيارك دائمًا.</li></ul>
<h2>التغييرات</h2>
<p>قد نغيّر اللعبة ومكافآتها وهذه الشروط في إصدارات لاحقة، ويعرض الإصدار الجديد الشروط من جديد إذا تغيّرت.</p>
<h2>دون ضمان</h2>
<p>تُقدَّم اللعبة كما هي. نبذل جهدنا لحفظ تقدّمك، لكن لا نضمن ألا يضيع أبدًا.</p>
<p class="quiet">ترافق هذه الشروط سياسة الخصوصية التي تبيّن ما تحفظه اللعبة.</p>)";

// Follows PRIVACY_EN item by item, with four points on what stays and three on what is sent. The
// source must stay in UTF-8, because the page declares that encoding.
constexpr const char* PRIVACY_AR = R"(<h1>تسغريد: سياسة الخصوصية</h1>
<p>تبيّن هذه الصفحة ما تحفظه اللعبة وإلى أين يذهب.</p>
<h2>ما يبقى على جهازك</h2>
<ul><li>تقدّمك: الألواح والنقاط والمستويات وأدوات التدوير والإحصاءات والإعدادات، في مجلد بيانات اللعبة.</li>
<li>معرّفات عشوائية صُنعت لهذا التثبيت (معرّف التثبيت ومعرّف مستخدم الجهاز ومعرّف حساب مجهول)، ولا تدلّ على أي شخص.</li>
<li>سجل محلي لما طلبته اللعبة من خدمات المنصة: أحداث التحليلات وطلبات الإعلانات والاهتزاز والإشعارات. على الحاسوب لا يغادر هذا السجل مجلد البيانات.</li>
<li>جوابك على هذا الإشعار وعلى سؤال التتبّع.</li></ul>
<h2>ما يُرسَل</h2>
<ul><li>لا يغادر الجهاز شيء ما لم يُضبط خادم للعبة. مع الخادم ترسل اللعبة معرّف حسابك المجهول وأفضل نقاطك واسم لوحة الصدارة الذي تختاره، وتجلب الفعاليات وحزم الصور.</li>
<li>تصف أحداث التحليلات طريقة اللعب (الشاشات والأزرار ونتائج الألعاب)، وتحمل المعرّفات العشوائية السابقة فقط، ولا تحمل اسمك ولا جهات اتصالك ولا موقعك.</li>
<li>تختار خدمة الإعلانات في جهازك الإعلانات. على الحاسوب هي بطاقات اللعبة نفسها ولا ترسل شيئًا.</li></ul>
<h2>اختياراتك</h2>
<p>يمكنك حذف كل ما تحفظه اللعبة بحذف مجلد بياناتها أو إلغاء تثبيتها. لا نبيع أي معلومات شخصية.</p>)";

}  // namespace

// Builds a complete page in memory and touches no file; Open writes the result to the data folder
// when no website host is set. Only the exact code "ar" selects Arabic, so "fr", but also "AR" or
// "ar-EG", gets the English text. Open still names the file after the requested language: "fr"
// gives fr_tos.html with English content, the same name that PageUrl builds.
std::string PrivacyPolicyManager::PageHtml(Page page, const std::string& language) {
  bool arabic = language == "ar";
  const char* body = page == Page::Terms ? (arabic ? TERMS_AR : TERMS_EN) : (arabic ? PRIVACY_AR : PRIVACY_EN);
  // The lang attribute is left open here. The next append supplies its value and closing quote,
  // and the one after that closes the tag, so Arabic yields lang="ar" dir="rtl" and English yields
  // lang="en". The three pieces only work in this order.
  std::string html = "<!DOCTYPE html>\n<html lang=\"";
  html += arabic ? "ar\" dir=\"rtl\"" : "en\"";
  // A page opened from a file has no HTTP header to name its encoding, so the meta tag has to, or
  // the Arabic text could be shown garbled.
  html += "><head><meta charset=\"utf-8\"><title>Tessgrid</title><style>";
  html += STYLE;
  html += "</style></head><body>\n";
  html += body;
  html += "\n</body></html>\n";
  return html;
}

}  // namespace tessgrid
