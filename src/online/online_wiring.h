// How start-up connects sign-in: the sign-in manager is made before the platform services start,
// and hears from them when the cloud platform can be used and when the device user id arrives.
#pragma once

namespace tessgrid::OnlineWiring {
void CreateSignIn();
}  // namespace tessgrid::OnlineWiring
