#pragma once
#include <vector>

namespace host {
class Scene;
class SceneManager;
} // namespace host

namespace content::scenes {

using SceneBuilder = void (*)(host::Scene&);
// The stand-in for a game still to come: a road, the game's vehicle and the way back.
inline constexpr SceneBuilder kPlaceholderRoad = nullptr;

// Where the player comes into a scene from: the start of the app, the menu's ring of road
// games, or the airport page; None for a scene no menu opens (loaded by its number).
enum class Entry { Start, Ring, AirportPage, None };

// One scene of the app: its number, its name, its way in and what builds it.
struct SceneRow {
    int number;
    const char* name;
    Entry entry;
    SceneBuilder build;
};

// The scene "Gift", loaded by its name only: a number no other scene has.
inline constexpr int kGiftScene = -2;

// Every scene the app registers, by number; the ring shows its road games in this order.
const std::vector<SceneRow>& Table();

// Registers the table's scenes.
void Install(host::SceneManager& scenes);
// Registers the table's row of scene `number` alone (a game whose templates are installed).
void Install(host::SceneManager& scenes, int number);

} // namespace content::scenes
