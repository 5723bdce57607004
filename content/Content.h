#pragma once

namespace host {
class Host;
}

namespace content {

// Registers every authored scene and template with the host.
void Install(host::Host& host);

} // namespace content
