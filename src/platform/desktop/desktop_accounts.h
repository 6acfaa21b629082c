#pragma once

namespace tessgrid::desktop {

// Installs the desktop cloud sign-in, social network and games service.
void InstallAccountStandIns();

}  // namespace tessgrid::desktop
