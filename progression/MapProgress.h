#pragma once
#include <string>

// The settings-store counter "<gameName>Progress" of road games played to their end.
class MapProgress {
public:
    void CheckPointPassed(const std::string& gameName);
    int GetProgress(const std::string& gameName) const;
    void ClearProgress(const std::string& gameName);

private:
    void SaveProgress(const std::string& gameName, int value);
    static std::string Key(const std::string& gameName) { return gameName + "Progress"; }
};
