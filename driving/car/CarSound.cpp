#include "driving/car/CarSound.h"

std::function<void(host::Component&, const std::string&)> CarSound::playNamed;
std::function<std::optional<float>(int)> CarSound::playEffect;
std::function<bool()> CarSound::globalMute;
