#include "progression/MapProgress.h"

#include "platform/core/Host.h"

void MapProgress::CheckPointPassed(const std::string& gameName) {
    SaveProgress(gameName, GetProgress(gameName) + 1);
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
