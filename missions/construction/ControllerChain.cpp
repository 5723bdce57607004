#include "missions/construction/ControllerChain.h"

void ControllerChain::OnStart() {}

int ControllerChain::runningTiles() const {
    return 0;
}

host::Routine ControllerChain::Tile(std::size_t) {
    co_return;
}
