/*
 * Brings one activity's pack onto the device and makes its bundles and texts known to the engine.
 * Begin ends at once when IsResFull finds the pack; otherwise it starts a download, and
 * OnZipDownloaded unpacks the file and asks IsResFull again. Both ways end in SetSuccess or
 * SetFail, which set the flags and times that ActivityManager polls to collect the checker or to
 * call Begin again.
 */
#include "modes/activity/activity_res_checker.h"

#include <algorithm>
#include <cctype>

#include "analytics/analytics_senders.h"
#include "engine/assets/asset_bundle_manager.h"
#include "engine/assets/asset_manager.h"
#include "engine/context.h"
#include "engine/i18n/localization.h"
#include "engine/zip_file.h"
#include "modes/activity/activity_helper.h"
#include "modes/activity/activity_manager.h"
#include "modes/activity/activity_switch_filter.h"

namespace tessgrid {

namespace {

double EngineTime() {
  return Context::Get().clock.realTime;
}

bool IsLower(const std::string& s) {
  return std::none_of(s.begin(), s.end(), [](unsigned char c) { return std::isupper(c); });
}

// A bundle name of the pack: inside the pack's own asset root and lower case, as bundle files
// are looked up.
bool OwnBundle(const std::string& name, const std::string& root) {
  // rfind from position 0 can match at the start alone, which makes it a prefix test.
  return name.rfind(root, 0) == 0 && zipfile::SafeEntryName(name) && IsLower(name);
}

}  // namespace

std::string ActivityTypeText(int type) {
  if (type == static_cast<int>(EActivityType::Collection)) return "activity";
  if (type == static_cast<int>(EActivityType::JigsawChallenge)) return "jigsaw_challenge";
  return {};
}

// Switch is declared ahead of _typeEnum and so is filled first; the type is read from Switch
// because the parameter has been moved from.
ActivityResChecker::ActivityResChecker(ActivitySwitch activitySwitch)
    : Switch(std::move(activitySwitch)), _typeEnum(ActivityTypeText(Switch.Type)) {}

void ActivityResChecker::Begin() {
  // The flags are reset before the download starts, as its callback may set them inside that call.
  Complete = false;
  Loading = true;
  _beginTime = ActivitySwitchFilter::LocalNowMs();
  if (IsResFull(Switch)) {
    SetSuccess();
    return;
  }
  _zipFilePath = ActivityResPath::CacheZipPath(Switch.Id);
  int id = Switch.Id;
  // The download may fail inside this call; the checker may be gone once it answers later.
  // A pack larger than its unpacked limit could never be used, so its download stops there.
  HttpHelper::DownloadFileToPath(
      Switch.ZipPath, _zipFilePath,
      [id](bool success) {
        if (ActivityManager* m = ActivityManager::Instance())
          if (ActivityResChecker* self = m->FindChecker(id)) self->OnZipDownloaded(success);
      },
      static_cast<std::int64_t>(ActivityHelper::MaxPackBytes));
  // Reached when the pack had to be fetched, so packs already present send no event.
  if (ActivityManager* m = ActivityManager::Instance()) m->TryToSendMatchEvent(Switch.Id, Switch.Type);
}

bool ActivityResChecker::IsResFull(ActivitySwitch& activitySwitch) {
  ActivityManager* manager = ActivityManager::Instance();
  if (manager && manager->HasLocalRes(activitySwitch.Id)) {
    activitySwitch.LocalRes = true;
    return true;
  }
  try {
    std::filesystem::path dir = ActivityResPath::GetPersistentStorageRoot(activitySwitch.Id);
    std::string why;
    if (!ActivityHelper::IsPackFolderComplete(dir, &why)) return false;
    auto manifest = ActivityHelper::LoadStorageFromPath<ActivityResManifest>(dir / ActivityResPath::ResManifestName);
    std::string root = ActivityResPath::GetPersistentBundleRoot(activitySwitch.Id);
    // The names are all checked before the first is registered, so a pack refused here leaves no
    // dependencies or texts behind.
    for (const auto& [bundle, deps] : manifest.Deps) {
      bool own = OwnBundle(bundle, root) &&
                 std::all_of(deps.begin(), deps.end(), [&](const std::string& d) { return OwnBundle(d, root); });
      if (!own) {
        ActivityHelper::Error("pack " + std::to_string(activitySwitch.Id) + " names a bundle outside it: " + bundle);
        return false;
      }
    }
    if (auto* am = assets::AssetManager::Instance())
      for (const auto& [bundle, deps] : manifest.Deps) am->Bundles().AddExternDeps(bundle, deps);
    i18n::Localization& texts = i18n::Localization::Get();
    for (const auto& term : manifest.Terms) {
      // A key the game already knows keeps its text. Has is asked once per term, before its
      // languages are added, so a term with a new key and texts for "en" and "de" gives two
      // AddTerm calls.
      auto key = term.find("key");
      if (key == term.end() || key->second.empty() || texts.Has(key->second)) continue;
      for (const auto& [language, text] : term)
        if (language != "key") texts.AddTerm(language, key->second, text);
    }
    activitySwitch.LocalRes = false;
    return true;
  } catch (const std::exception& e) {
    ActivityHelper::Error(e.what());
    return false;
  }
}

void ActivityResChecker::OnZipDownloaded(bool success) {
  if (!success) {
    SetFail(EResErrorCode::DownloadError);
    return;
  }
  std::string why;
  if (!ActivityHelper::UnzipFileToPath(_zipFilePath, ActivityResPath::GetPersistentStorageRoot(Switch.Id), &why)) {
    ActivityHelper::Error("pack " + std::to_string(Switch.Id) + ": " + why);
    // The reason is told by its wording: one that begins with "incomplete", or is exactly "no
    // archive", gives ResNotFullAfterUnzip, the rest UnzipError. A change of these texts in
    // UnzipFileToPath would change the reported code.
    SetFail(why.rfind("incomplete", 0) == 0 || why == "no archive" ? EResErrorCode::ResNotFullAfterUnzip
                                                                   : EResErrorCode::UnzipError);
    return;
  }
  // Unpacking alone is not enough: this call checks the bundle names and registers the
  // dependencies and texts.
  if (IsResFull(Switch)) {
    SetSuccess();
    int cost = static_cast<int>(ActivitySwitchFilter::LocalNowMs() - _beginTime);
    ActivityHelper::Report([&] { AnalyticsActivity::SendDownloadSuccess(Switch.Id, _typeEnum, cost); });
  } else {
    SetFail(EResErrorCode::ResNotFullAfterUnzip);
  }
}

void ActivityResChecker::SetSuccess() {
  Complete = true;
  Loading = false;
}

void ActivityResChecker::SetFail(EResErrorCode code) {
  Error = code;
  Complete = false;
  Loading = false;
  // After a failure at 100 seconds, UpdateResChecker calls Begin again once the clock is past 700.
  NextTryTime = EngineTime() + RetrySeconds;
  int cost = static_cast<int>(ActivitySwitchFilter::LocalNowMs() - _beginTime);
  ActivityHelper::Report(
      [&] { AnalyticsActivity::SendDownloadFailed(Switch.Id, _typeEnum, ResErrorName(code), cost); });
}

}  // namespace tessgrid
