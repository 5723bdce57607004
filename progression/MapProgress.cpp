#include "progression/MapProgress.h"

#include "platform/core/Host.h"

#include <limits>

void MapProgress::CheckPointPassed(const std::string& gameName) {
    // A stored value at the top (a hand-edited file) stays there rather than wrapping.
    const int progress = GetProgress(gameName);
    SaveProgress(gameName, progress < std::numeric_limits<int>::max() ? progress + 1 : progress);
}

int MapProgress::GetProgress(const std::string& gameName) const {
    return host::settings().GetInt(Key(gameName), 0);
}

void MapProgress::SaveProgress(const std::string& gameName, int value) {
    host::settings().SetInt(Key(gameName), value);
}

void MapProgress::ClearProgress(const std::string& gameName) {
    host::settings().DeleteKey(Key(gameName));
}
