#pragma once

namespace host {
class Host;
class SceneObject;
} // namespace host

class CoinPresenter;
class Wallet;

namespace content {

// Registers the road item templates that games spawn on the road:
// "Driving/Coin" (a star), "Driving/Barier" (a low obstacle), "Driving/Springboard" (a ramp
// obstacle with its push zone), "Driving/Gift", "Driving/FinalGift", "Driving/Finish" (the
// three gift and finish kinds) and the effect zones "Driving/Puddle", "Driving/SpeedUp",
// "Driving/Tramplin", "Driving/Gorka" and "Driving/Water".
void InstallRoadItems(host::Host& host);

// Authors a road game's star counter on `object`: the wallet, and a presenter with its star
// and counter text in the top right corner of a screen canvas of their own. Returns the wallet.
Wallet& AddWallet(host::SceneObject& object, bool loadOnStart = true);

} // namespace content
