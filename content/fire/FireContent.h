#pragma once

namespace host {
class Host;
}

namespace content {

// Registers the fire game's pieces.
void InstallFire(host::Host& host);

} // namespace content
