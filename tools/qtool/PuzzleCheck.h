#pragma once
// What every check-<kind> command shares, so the three are one check with a
// kind's own proofs in it: the real game headless at a phone's size, each
// world of the kind (and the kind's elements of the sky), the puzzle face of
// one element, its stored solution dragged through that face as a finger
// would, with the face's move log saying what each drag did, and the tally
// that makes the exit code.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameScene.h"
#include "box/BoxController.h"
#include "core/Main.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "progress/SaveData.h"
#include "progress/WorldEditor.h"
#include "puzzles/common/PuzzleFace.h"
#include "tools/qtool/Command.h"
#include "tools/qtool/ReplayPlayer.h"
#include "tools/qtool/Worlds.h"

namespace qt::tool {

// The screen a check starts on, set up before the scene exists.
struct CheckScreen {
  LaunchOptions options;
  explicit CheckScreen(const std::string& kind) {
    Log::setEchoToStderr(false);
    options.headless = true;
    options.width = 1080;
    options.height = 1920;
    options.saveDir = "/tmp/qtool-check-" + kind;
    options.assetsDir = assetsFolder();
    Application::setupForTests(options);
  }
};

// The game a check plays in: built once, resting on its first face.
struct CheckGame : CheckScreen {
  Scene scene;
  ReplayPlayer player{scene};

  explicit CheckGame(const std::string& kind) : CheckScreen(kind) {
    buildGameScene(scene);
    SaveData::runtime.settings.swipeTutorialDone = true;
    player.settle();
  }

  // The puzzle face of an element, turned to and at rest; none when the
  // element's face is not a `Face`.
  template <typename Face>
  Face* openPuzzle(int universe, int world, int element) {
    SaveData::runtime.setSaveCache({universe, world, element});
    BoxController::Instance().createFace(Direction::down, FaceSelector::FaceType::Puzzle);
    player.settle();
    return BoxController::Instance().newFace()->getComponent<Face>();
  }
};

// The worlds a check of `type` looks at: the ordinary worlds of that kind,
// then the sky (`sky` true), which mixes kinds element by element.
template <typename Visit>
void forEachWorldOf(const Universe& universe, WorldEditor::WorldType type, Visit visit) {
  for (const auto& [w, world] : worldsAndSky(universe)) {
    const bool sky = world == universe.sky;
    if (sky || world->worldType == type) visit(w, *world, sky);
  }
}

// Whether a check of `type` looks at this element of `world`: every element
// of an ordinary world, only the kind's own of the sky.
inline bool elementOfKind(const WorldEditor& world, bool sky, const Element& element, WorldEditor::WorldType type) {
  return !sky || world.puzzleTypeOf(element) == type;
}

// One move of a stored solution as a finger makes it: the face points to
// drag through and the move the face must log for it.
struct SolutionDrag {
  std::vector<Vector2> points;
  PuzzleMove move;
};

// What playSolution says about a drag that went wrong (step k): one logging
// no move was refused, one logging another move met other pieces. A kind
// that only judges the end leaves them empty.
struct SolutionMessages {
  std::function<std::string(size_t)> refused;
  std::function<std::string(size_t)> other;
};

// Drags every move of a stored solution through the face: `next(k)` gives
// move k, worked out on the board as it is by then, or nothing (after
// printing why). After each drag the face's move log must hold exactly that
// move; in the end the puzzle must be won with a score at most its ideal.
// False after one FAIL line about `name`.
inline bool playSolution(ReplayPlayer& player, const PuzzleFace& face, const std::string& name, size_t steps,
                         const std::function<std::optional<SolutionDrag>(size_t)>& next, const SolutionMessages& say) {
  for (size_t k = 0; k < steps; ++k) {
    const std::optional<SolutionDrag> drag = next(k);
    if (!drag) return false;
    const size_t before = face.moves().size();
    player.drag(drag->points);
    const bool logged = face.moves().size() == before + 1;
    if (say.refused && !logged) {
      std::printf("FAIL %s: %s\n", name.c_str(), say.refused(k).c_str());
      return false;
    }
    if (say.other && logged && !(face.moves().back() == drag->move)) {
      std::printf("FAIL %s: %s\n", name.c_str(), say.other(k).c_str());
      return false;
    }
  }
  if (!face.isPuzzleFinished() || face.getCurrentPuzzleScore() > face.getIdealPuzzleScore()) {
    std::printf("FAIL %s: no perfected victory (finished %d, score %d of %d)\n", name.c_str(),
                face.isPuzzleFinished() ? 1 : 0, face.getCurrentPuzzleScore(), face.getIdealPuzzleScore());
    return false;
  }
  return true;
}

// The last line of every check and its exit code: 0 when something was
// checked and nothing failed. `alsoFailed` counts failures that are not
// checks of their own (a kind's curve lines).
inline int finishCheck(int checked, int failed, int alsoFailed = 0) {
  Log::setEchoToStderr(true);
  std::printf("%d passed, %d failed\n", checked - failed, failed + alsoFailed);
  return failed + alsoFailed == 0 && checked > 0 ? 0 : 1;
}

}  // namespace qt::tool
