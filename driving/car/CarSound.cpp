#include "driving/car/CarSound.h"

#include "platform/core/Host.h"

namespace {
// Lives as long as the host: each run's content plugs its own sounds in.
struct CarSoundState {
    std::function<void(host::Component&, const std::string&)> playNamed;
    std::function<std::optional<float>(int)> playEffect;
    std::function<bool()> globalMute;
};
CarSoundState& Hooks() {
    return host::Host::Current().State<CarSoundState>();
}
} // namespace

std::function<void(host::Component&, const std::string&)>& CarSound::playNamed() {
    return Hooks().playNamed;
}
std::function<std::optional<float>(int)>& CarSound::playEffect() {
    return Hooks().playEffect;
}
std::function<bool()>& CarSound::globalMute() {
    return Hooks().globalMute;
}
