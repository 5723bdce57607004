#pragma once
#include <string>

namespace host {
class Host;
class SceneObject;
} // namespace host

namespace content {

// Registers the puzzle box road item, the shapes game it opens and the parts of the
// puzzle-box game mode.
void InstallPuzzleBox(host::Host& host);

namespace puzzlebox {

inline const std::string kPuzzleBox = "RoadGame/PuzzleBox";
inline const std::string kShapes = "SubGames/Shapes";
inline const std::string kShapesPiece = "SubGames/ShapesPiece";
inline const std::string kRoadProgressPart = "ModeParts/RoadProgress";
inline const std::string kScorePart = "ModeParts/ScoreController";

// The puzzle-box game mode "Modules/ModeCompiler": coin sets, then a puzzle box at the end
// of a road progress. Registers the box templates first when nobody has.
void BuildModeCompiler(host::SceneObject& root);

} // namespace puzzlebox
} // namespace content
