#pragma once

namespace content {

namespace airport {
// Builds a season prologue: scene 14 (Switzerland, winter) or scene 15 (Maldives, summer).
void BuildPrologueScene(bool winter);
} // namespace airport

} // namespace content
