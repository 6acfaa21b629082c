/*
 * Brings up the desktop game. Open fills the shared Context from the launch options, loads
 * pictures and fonts, then builds the scene, the loop over it and the runner that drives the loop;
 * a step that fails ends it with false and a message. Run and ConnectLifecycle use what Open
 * builds, so they need it to have succeeded.
 */
#include "platform/desktop/host.h"

#include <clocale>
#include <cmath>
#include <cstdlib>

#include "engine/app/game_loop.h"
#include "engine/app/runner.h"
#include "engine/assets/asset_bundle.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/scene.h"
#include "engine/text/text_engine.h"
#include "engine/window/window.h"
#include "platform/native_bridge.h"
#include "platform/native_classes.h"

namespace tessgrid::desktop {

std::string SystemLanguage() {
  // The first variable that is set and not empty decides: LC_ALL=C gives "en" even when LANG is
  // ar_EG.UTF-8.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string value(v);
    return value.rfind("ar", 0) == 0 ? "ar" : "en";
  }
  return "en";
}

Host::Host(LaunchOptions options, bool headless) : options_(std::move(options)), headless_(headless) {}

// Destroying the owned scene, loop and runner needs their full types, which are included here.
Host::~Host() = default;

bool Host::Open(std::string* error) {
  // Numbers and dates are written and read the same way whatever the machine's locale.
  std::setlocale(LC_NUMERIC, "C");
  Context& ctx = Context::Get();
  ctx.dataDir = options_.dataDir;
  ctx.assetDir = options_.assetDir;
  ctx.serverUrl = options_.serverUrl;
  ctx.hostAddresses = options_.hostAddresses;
  ctx.language = options_.language.empty() ? SystemLanguage() : options_.language;
  ctx.headless = headless_;
  ctx.random.seed(options_.seed);
  std::error_code ec;
  // A folder that already exists is no error, so ec is set only when it cannot be made.
  std::filesystem::create_directories(ctx.dataDir, ec);
  if (ec) {
    if (error) *error = "cannot create the data folder " + ctx.dataDir.string() + ": " + ec.message();
    return false;
  }

  std::string why;
  const std::filesystem::path bundles = ctx.assetDir / "gameresources";
  if (!render::AtlasSpriteLibrary::Instance().LoadBuilt(bundles, &why)) {
    if (error) *error = "the game's pictures are missing from " + ctx.assetDir.string() + ": " + why;
    return false;
  }
  auto fonts = assets::AssetBundle::Open(bundles / "fonts.ab", &why);
  if (!fonts || !text::LoadFonts(*fonts, &why)) {
    if (error) *error = "the game's fonts are missing from " + ctx.assetDir.string() + ": " + why;
    return false;
  }

  scene_ = std::make_unique<scene::Scene>();
  loop_ = std::make_unique<app::GameLoop>(*scene_);
  app::Runner::Options ro;
  ro.headless = headless_;
  // A window without a given size keeps the runner's own default, while a headless run takes the
  // size from the options.
  if (options_.sizeGiven || headless_) {
    ro.width = options_.width;
    ro.height = options_.height;
  }
  runner_ = std::make_unique<app::Runner>(*loop_, ro);
  if (!runner_->Open(error)) return false;
  app::InstallQuitSignals();
  return true;
}

int Host::Run() {
  return runner_->Run();
}

void Host::SetVirtualClock(std::int64_t unixMs) {
  Context& ctx = Context::Get();
  clockBaseMs_ = unixMs;
  // Wall time is the given start plus the real time passed since this call: a start of 1000000 ms
  // set at 2.0 s reads 1001500 at 3.5 s.
  clockBaseReal_ = ctx.clock.realTime;
  ctx.wallClockMs = [this] {
    const double elapsed = Context::Get().clock.realTime - clockBaseReal_;
    return clockBaseMs_ + static_cast<std::int64_t>(std::llround(elapsed * 1000.0));
  };
}

void Host::ConnectLifecycle() {
  // The hook already in place is kept and called first, so connecting the lifecycle adds to the
  // game's own pause handling and does not replace it.
  auto game = loop_->hooks.paused;
  loop_->hooks.paused = [game](bool paused) {
    if (game) game(paused);
    // Delivered on a later frame, as the phone's messages are; a minimised window runs none, so
    // both arrive on the way back.
    native::Bridge::Get().Send(native::INTENT_RECEIVER, paused ? "toBackground" : "toForeground", "");
  };
}

}  // namespace tessgrid::desktop
