#include "missions/boat/ResizeButton.h"

void ResizeButton::OnStart() {}
