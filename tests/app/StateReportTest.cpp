// What --state says a player sees and hears, checked from outside: the game
// binary plays headless with a script and the test reads its snapshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "tests/red_face/RedFaceWorld.h"
#include "tests/support/TestScene.h"
#include "tools/qtool/RedDrag.h"

namespace qt {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;

struct GameRun {
  int exitCode;
  Json state;
  std::string log;  // every line the run logged
};

GameRun play(const std::string& folder, int frames, const std::string& extra) {
  fs::create_directories(folder);
  const std::string state = folder + "/state.json";
  const std::string command = std::string("'") + QT_GAME_EXE + "' --headless --size " + std::to_string(kWidth) + "x" +
                              std::to_string(kHeight) + " --frames " + std::to_string(frames) +
                              " --seed 5 --save-dir '" + folder + "' --state '" + state + "' " + extra + " 2>'" +
                              folder + "/stderr.txt'";
  GameRun r{std::system(command.c_str()), Json(), std::string()};
  if (auto text = FileSystem::readFile(state)) r.state = Json::parse(*text, nullptr, false);
  if (auto text = FileSystem::readFile(folder + "/quarterturn.log")) r.log = *text;
  return r;
}

// Face units to the script's window pixels (origin top-left).
std::string pixel(const Json& state, float x, float y) {
  const float width = state["displayWidth"].get<float>();
  const int px = static_cast<int>(std::lround((x + width / 2) / width * kWidth));
  const int py = static_cast<int>(std::lround((8 - y) / 16 * kHeight));
  return std::to_string(px) + " " + std::to_string(py);
}

float distance(const Json& a, const Json& b) {
  return std::hypot(a[0].get<float>() - b[0].get<float>(), a[1].get<float>() - b[1].get<float>());
}

// The green tutorial level: a space dragged from tree 0 onto the lens of
// trees 0 and 1, held there, released at frame 240. Snapshots at several
// frames of the same script show the highlight, the kami in flight, the
// space gliding to its ring and the word spoken by the card.
TEST(StateReport, GreenPiecesAreReportedAsDrawnBesideTheirRulesPositions) {
  const std::string folder = test::makeTempFolder("state-green");
  const GameRun first = play(folder + "/look", 200, "--element 0,1,0");
  ASSERT_EQ(first.exitCode, 0);
  const Json& look = first.state["face"];
  ASSERT_EQ(look["kind"], "green");
  ASSERT_EQ(look["trees"].size(), 2u);
  ASSERT_EQ(look["overlaps"].size(), 1u) << "two crossing circles make one lens";
  EXPECT_EQ(look["overlaps"][0]["trees"], Json::array({0, 1}));
  EXPECT_EQ(look["overlaps"][0]["light"], 0.0f);
  ASSERT_EQ(look["kami"].size(), 2u);
  for (const Json& k : look["kami"]) {
    EXPECT_TRUE(k["space"].is_null());
    EXPECT_EQ(k["flying"], false);
    EXPECT_EQ(k["shown"], true) << "the trunks have grown";
    EXPECT_LT(distance(k["drawn"], look["trees"][k["tree"].get<int>()]["position"]), 0.01f)
        << "one kami stands on its trunk";
    EXPECT_EQ(k["target"], k["drawn"]) << "a kami never sent stays where it stands";
  }

  const Json tree = look["trees"][0]["position"];
  const Json lens = look["overlaps"][0]["position"];
  std::ostringstream script;
  script << "200 down " << pixel(first.state, tree[0], tree[1]) << "\n";
  for (int i = 1; i <= 8; ++i) {
    const float f = static_cast<float>(i) / 8;
    script << 200 + i << " move "
           << pixel(first.state, tree[0].get<float>() + (lens[0].get<float>() - tree[0].get<float>()) * f,
                    tree[1].get<float>() + (lens[1].get<float>() - tree[1].get<float>()) * f)
           << "\n";
  }
  script << "240 up " << pixel(first.state, lens[0], lens[1]) << "\n";
  std::ofstream(folder + "/drag.txt") << script.str();
  const auto at = [&](int frames) {
    const GameRun r =
        play(folder + "/f" + std::to_string(frames), frames, "--element 0,1,0 --script '" + folder + "/drag.txt'");
    EXPECT_EQ(r.exitCode, 0);
    return r.state;
  };

  // Held over the lens: both circles and the lens are lit.
  const Json held = at(232)["face"];
  EXPECT_EQ(held["dragging"], true);
  EXPECT_GT(held["overlaps"][0]["light"].get<float>(), 0.3f);
  for (const Json& t : held["trees"]) {
    EXPECT_GT(t["circleHighlight"].get<float>(), 0.9f);
    EXPECT_EQ(t["overlapHighlight"], held["overlaps"][0]["light"]);
  }

  // Just after the release: the space sits where the rules put it and the
  // kami fly to its landing spots.
  const Json placed = at(262)["face"];
  ASSERT_EQ(placed["spaces"].size(), 1u);
  const Json& space = placed["spaces"][0];
  EXPECT_EQ(space["gliding"], false);
  EXPECT_LT(distance(space["drawn"], space["position"]), 1e-3f);
  ASSERT_EQ(placed["kami"].size(), 2u);
  int inFlight = 0;
  for (const Json& k : placed["kami"]) {
    EXPECT_EQ(k["space"], 0);
    EXPECT_LT(distance(k["target"], space["position"]), 0.4f) << "a landing spot on the space";
    if (k["flying"] == true) {
      ++inFlight;
      EXPECT_GT(distance(k["drawn"], k["target"]), 0.05f);
    }
  }
  EXPECT_GT(inFlight, 0);
  EXPECT_EQ(placed["overlaps"][0]["light"], 0.0f) << "nothing is dragged any more";

  // Won: 2.5 s later everything gathers in the ring, the space gliding there.
  const Json gathering = at(240 + 60 * 4)["face"];
  ASSERT_EQ(gathering["spaces"].size(), 1u);
  EXPECT_EQ(gathering["spaces"][0]["gliding"], true);
  EXPECT_GT(distance(gathering["spaces"][0]["drawn"], gathering["spaces"][0]["position"]), 0.05f);
  for (const Json& k : gathering["kami"])
    EXPECT_GT(distance(k["target"], space["position"]), 0.3f) << "sent to the ring";

  // The word card speaks its word through the sound pool, named by its clip.
  const Json later = at(240 + 60 * 9);
  const Json& rested = later["face"]["spaces"][0];
  EXPECT_EQ(rested["gliding"], false);
  EXPECT_EQ(later["face"]["card"], "vocabulary");
  int words = 0;
  for (const Json& p : later["audio"]["played"]) {
    ASSERT_TRUE(p.contains("clip") && p.contains("volume")) << p.dump();
    EXPECT_GT(p["volume"].get<float>(), 0.0f) << p.dump();
    const std::string clip = p["clip"];
    EXPECT_FALSE(clip.empty()) << p.dump();
    if (clip.rfind("Sound/Vocabulary/", 0) != 0) continue;
    ++words;
    EXPECT_EQ(p["key"], clip.substr(clip.find_last_of('/') + 1));
    EXPECT_EQ(p["pitch"], 1.0f);
    EXPECT_GT(p["frame"].get<int>(), 240);
  }
  // Without espeak-ng at configure time no word was built and none is spoken.
  EXPECT_EQ(words, QT_SPEECH_BUILT ? 1 : 0) << later["audio"]["played"].dump();
}

// On the sky: a slow display cut by instrumental mode is closed when the mode
// goes off again, and a perfected instrument sounds on the press, its clip
// listed with what was heard.
TEST(StateReport, TheSkyClosesACutSlowDisplayAndListsTheInstrumentsHeard) {
  const std::string folder = test::makeTempFolder("state-sky");
  ASSERT_EQ(play(folder, 5, "").exitCode, 0);
  const std::string savePath = folder + "/progress.dat";
  Json save = Json::parse(FileSystem::readFile(savePath).value_or(""), nullptr, false);
  ASSERT_TRUE(save.is_object());
  Json& sky = save["saveUniverses"][0]["saveWorlds"][9]["saveElements"];
  sky[1] = 3;  // perfected
  sky[2] = 3;
  std::ofstream(savePath) << save.dump();
  // From the sky's puzzle 1, a finger moving down pulls the sky's map in.
  const std::string swipe = "130 down 270 300\n132 move 270 400\n134 move 270 550\n136 move 270 700\n138 up 270 700\n";
  std::ofstream(folder + "/swipe.txt") << swipe;
  const GameRun arrived = play(folder, 230, "--element 0,9,1 --script '" + folder + "/swipe.txt'");
  ASSERT_EQ(arrived.exitCode, 0);
  ASSERT_EQ(arrived.state["face"]["kind"], "sky");
  const Json& icons = arrived.state["face"]["icons"];
  ASSERT_EQ(icons[1]["progress"], "Perfected");
  ASSERT_TRUE(arrived.state["face"]["toggle"].is_object());
  const std::string icon1 = pixel(arrived.state, icons[1]["position"][0], icons[1]["position"][1]);
  const std::string icon2 = pixel(arrived.state, icons[2]["position"][0], icons[2]["position"][1]);
  const Json& t = arrived.state["face"]["toggle"]["position"];
  const std::string toggle = pixel(arrived.state, t[0], t[1]);

  // A tap shows instrument 1 slowly; 1 s on the mode goes on, 0.5 s later off.
  std::ofstream(folder + "/cut.txt") << swipe << "240 down " << icon1 << "\n242 up " << icon1 << "\n300 down " << toggle
                                     << "\n302 up " << toggle << "\n330 down " << toggle << "\n332 up " << toggle
                                     << "\n";
  const auto cutAt = [&](int frames) {
    const GameRun r = play(folder, frames, "--element 0,9,1 --script '" + folder + "/cut.txt'");
    EXPECT_EQ(r.exitCode, 0);
    return r.state["face"];
  };
  EXPECT_EQ(cutAt(290)["icons"][1]["instrumentShown"], true) << "the slow display is open";
  const Json after = cutAt(420);
  EXPECT_EQ(after["instrumentalMode"], false);
  EXPECT_EQ(after["icons"][1]["instrumentShown"], false) << "cut by the mode, it stays closed";
  EXPECT_EQ(after["icons"][2]["instrumentShown"], false);

  // In instrumental mode instrument 2 sounds while the finger is still down.
  std::ofstream(folder + "/play.txt") << swipe << "250 down " << toggle << "\n252 up " << toggle << "\n300 down "
                                      << icon2 << "\n330 up " << icon2 << "\n";
  const GameRun pressed = play(folder, 310, "--element 0,9,1 --script '" + folder + "/play.txt'");
  ASSERT_EQ(pressed.exitCode, 0);
  EXPECT_EQ(pressed.state["face"]["instrumentalMode"], true);
  int instruments = 0;
  for (const Json& p : pressed.state["audio"]["played"]) {
    if (p["clip"].get<std::string>().rfind("Sound/Instruments/", 0) != 0) continue;
    ++instruments;
    EXPECT_EQ(p["key"], "Instrument_2");
    EXPECT_EQ(p["clip"], "Sound/Instruments/Instrument_2");
    EXPECT_NEAR(p["volume"].get<float>(), 0.7f, 1e-6f);
    EXPECT_GE(p["frame"].get<int>(), 300);
    EXPECT_LE(p["frame"].get<int>(), 302);
  }
  EXPECT_EQ(instruments, 1) << pressed.state["audio"]["played"].dump();
}

// A level of nine trees keeps all nine in play; the overlap display, which
// takes eight, says so at every update; check-green refuses it.
TEST(StateReport, ANinthGreenTreeStaysInPlayAndCheckGreenRefusesTheLevel) {
  const std::string folder = test::makeTempFolder("state-nine");
  // The shipped assets, with the first green level replaced.
  const fs::path assets = fs::path(folder) / "assets";
  const fs::path shipped = QT_ASSETS_DIR;
  fs::create_directories(assets / "Levels");
  for (const auto& e : fs::directory_iterator(shipped))
    if (e.path().filename() != "Levels") fs::create_directory_symlink(e.path(), assets / e.path().filename());
  for (const auto& e : fs::directory_iterator(shipped / "Levels"))
    if (e.path().filename() != "Green") fs::create_directory_symlink(e.path(), assets / "Levels" / e.path().filename());
  fs::create_directories(assets / "Levels" / "Green");
  for (const auto& e : fs::directory_iterator(shipped / "Levels" / "Green"))
    if (e.path().filename() != "00_01_00.json")
      fs::create_symlink(e.path(), assets / "Levels" / "Green" / e.path().filename());
  std::ofstream nine(assets / "Levels" / "Green" / "00_01_00.json");
  nine << R"({"idealPuzzleScore": 4, "trees": [)";
  for (int i = 0; i < 9; ++i) {
    const int column = i % 3, row = i / 3;  // a grid of three by three
    nine << (i ? ", " : "") << R"({"treePosition": [)" << column * 1.6 << ", " << row * 1.6
         << R"(], "treeRadius": 1.1, "kamis": 1})";
  }
  nine << "]}";
  nine.close();

  const GameRun r = play(folder + "/run", 150, "--assets '" + assets.string() + "' --element 0,1,0");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.state["face"]["kind"], "green");
  EXPECT_EQ(r.state["face"]["trees"].size(), 9u);
  EXPECT_EQ(r.state["face"]["kami"].size(), 9u);
  int complaints = 0;
  for (size_t at = r.log.find("Too little or too many trees published into the Shader."); at != std::string::npos;
       at = r.log.find("Too little or too many trees published into the Shader.", at + 1))
    ++complaints;
  EXPECT_GT(complaints, 60) << "logged at every update, not once";
  EXPECT_NE(r.log.find("the overlap display shows at most 8"), std::string::npos);

  const std::string check = std::string("SDL_AUDIODRIVER=dummy '") + QT_BINARY_DIR "/tools/qtool/qtool' --assets '" +
                            assets.string() + "' check-green > '" + folder + "/check.txt' 2>&1";
  EXPECT_NE(std::system(check.c_str()), 0);
  const auto out = FileSystem::readFile(folder + "/check.txt");
  ASSERT_TRUE(out.has_value());
  EXPECT_NE(out->find("FAIL 00_01_00: 9 trees"), std::string::npos) << *out;
}

// The red face's gate stands on the middle of its edge, both in face units.
TEST(StateReport, TheRedGateIsReportedWithItsEdge) {
  const GameRun r = play(test::makeTempFolder("state-red"), 150, "--element 0,2,0");
  ASSERT_EQ(r.exitCode, 0);
  const Json& face = r.state["face"];
  ASSERT_EQ(face["kind"], "red");
  ASSERT_TRUE(face["gate"].is_object()) << face.dump();
  const Json& gate = face["gate"];
  const Json& edge = gate["edge"];
  ASSERT_EQ(edge.size(), 2u);
  const Json middle = {(edge[0][0].get<float>() + edge[1][0].get<float>()) / 2,
                       (edge[0][1].get<float>() + edge[1][1].get<float>()) / 2};
  EXPECT_LT(distance(gate["position"], middle), 1e-3f);
  EXPECT_GT(distance(edge[0], edge[1]), 0.3f);
  EXPECT_EQ(face["triangles"][gate["triangle"].get<int>()]["type"], "end");
  // The edge is a side of the end triangle: its middle lies near the centroid.
  EXPECT_LT(distance(middle, face["triangles"][gate["triangle"].get<int>()]["centroid"]), distance(edge[0], edge[1]));
  EXPECT_TRUE(face["fox"].is_null()) << "the fox comes with the solution";
}

// The stored solution drawn by a scripted finger: the path folds, the fox
// walks it, and the end triangle glides up to (0, 3.5) at half size with the
// gate and the fox on it; the fox then turns its head after the pointer.
TEST(StateReport, TheRedGateAndFoxRideTheGlideAndTheFoxWatchesThePointer) {
  std::vector<Vector2> points;
  size_t pathLength = 0;
  {
    // The same board at the same screen shape, to know where to drag.
    test::RedFaceWorld w("state-red-path", 0, 0, kWidth, kHeight);
    ASSERT_NE(w.face(), nullptr);
    const std::vector<int> solution = w.storedSolution();
    ASSERT_GE(solution.size(), 2u);
    pathLength = solution.size();
    points = redFaceDragPoints(*w.face(), solution);
  }
  const std::string folder = test::makeTempFolder("state-red-fox");
  const GameRun start = play(folder + "/start", 150, "--element 0,2,0");
  ASSERT_EQ(start.exitCode, 0);
  const Json gateBefore = start.state["face"]["gate"];
  ASSERT_TRUE(gateBefore.is_object());

  std::ostringstream script;
  int frame = 150;
  script << frame << " down " << pixel(start.state, points[0].x, points[0].y) << "\n";
  for (size_t i = 1; i < points.size(); ++i)
    script << ++frame << " move " << pixel(start.state, points[i].x, points[i].y) << "\n";
  script << ++frame << " up " << pixel(start.state, points.back().x, points.back().y) << "\n";
  const float n = static_cast<float>(pathLength);
  const int glided = frame + static_cast<int>(60 * (std::max(n * 0.5f + (n - 1) * 0.4f, (n - 1) * 0.8f) + 1.5f));
  const float edgeX = start.state["boxWidth"].get<float>() / 2 - 0.1f;
  script << glided + 1 << " move " << pixel(start.state, -edgeX, 0) << "\n";
  std::ofstream(folder + "/solve.txt") << script.str();

  const GameRun solved = play(folder + "/glided", glided, "--element 0,2,0 --script '" + folder + "/solve.txt'");
  ASSERT_EQ(solved.exitCode, 0);
  const Json& face = solved.state["face"];
  ASSERT_EQ(face["finished"], true);
  ASSERT_EQ(face["glideDone"], true);
  const Json& gate = face["gate"];
  // Half the level's size on the face, whatever the board's fit.
  const float fit = start.state["face"]["boardFit"]["scale"].get<float>();
  EXPECT_NEAR(distance(gate["edge"][0], gate["edge"][1]),
              0.5f * distance(gateBefore["edge"][0], gateBefore["edge"][1]) / fit, 1e-3f);
  const Json middle = {(gate["edge"][0][0].get<float>() + gate["edge"][1][0].get<float>()) / 2,
                       (gate["edge"][0][1].get<float>() + gate["edge"][1][1].get<float>()) / 2};
  EXPECT_LT(distance(gate["position"], middle), 1e-3f);
  ASSERT_TRUE(face["fox"].is_object());
  EXPECT_LT(distance(face["fox"]["position"], Json{0.0f, 3.5f}), 0.1f) << "on the end triangle's centre";

  const GameRun watching = play(folder + "/left", glided + 180, "--element 0,2,0 --script '" + folder + "/solve.txt'");
  ASSERT_EQ(watching.exitCode, 0);
  EXPECT_LT(watching.state["face"]["fox"]["angle"].get<float>(), -15.0f) << "the head turned to the pointer's side";
  EXPECT_GT(face["fox"]["angle"].get<float>(), watching.state["face"]["fox"]["angle"].get<float>());
}

// A world map whose icons pop in waves: an icon still waiting for its wave is
// drawn at its old size (drawnScale) while scale is already its new progress's.
TEST(StateReport, MapIconsWaitingForTheirWaveAreReportedAtTheSizeTheyAreDrawn) {
  const std::string folder = test::makeTempFolder("state-map");
  // From a puzzle up to the map; the developer key P then perfects the
  // world and builds its map again.
  std::ofstream(folder + "/perfect.txt")
      << "130 down 270 300\n132 move 270 400\n134 move 270 550\n136 move 270 700\n138 up 270 700\n250 key P\n";
  const auto at = [&](int frames) {
    const GameRun r = play(folder + "/f" + std::to_string(frames), frames,
                           "--mode developer --element 0,0,8 --script '" + folder + "/perfect.txt'");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.state["face"]["kind"], "world");
    return r.state["face"]["icons"];
  };
  const Json waves = at(330);
  int waiting = 0, popped = 0;
  for (const Json& icon : waves) {
    SCOPED_TRACE(icon["index"].get<int>());
    ASSERT_GE(icon["wave"].get<int>(), 0) << "every icon of the world changed";
    if (icon["progress"] == "Locked") {
      ++waiting;
      EXPECT_EQ(icon["look"], "lock");
      EXPECT_LT(icon["drawnScale"].get<float>(), icon["scale"].get<float>() - 0.005f) << "still the padlock's size";
    } else if (icon["progress"] == "Perfected") {
      ++popped;
      EXPECT_NEAR(icon["drawnScale"].get<float>(), icon["scale"].get<float>(), 1e-4f);
    }
  }
  EXPECT_GT(waiting, 0);
  EXPECT_GT(popped, 0);
  for (const Json& icon : at(1000)) {
    EXPECT_EQ(icon["progress"], "Perfected");
    EXPECT_NEAR(icon["drawnScale"].get<float>(), icon["scale"].get<float>(), 1e-4f) << icon["index"];
  }
}

Color hexColor(const std::string& hex) {
  const auto byte = [&](size_t i) { return static_cast<float>(std::stoi(hex.substr(i, 2), nullptr, 16)) / 255.0f; };
  return {byte(0), byte(2), byte(4), 1};
}

// Each paragraph says the colours its letters are drawn in: speech in the
// colour its tag gives, narration in another.
TEST(StateReport, StoryParagraphsReportTheirSpeechAndNarrationColours) {
  const GameRun r = play(test::makeTempFolder("state-story"), 150, "--element 0,0,6");
  ASSERT_EQ(r.exitCode, 0);
  const Json& face = r.state["face"];
  ASSERT_EQ(face["kind"], "narrative");
  ASSERT_GE(face["paragraphs"].size(), 2u);
  int withSpeech = 0;
  for (const Json& p : face["paragraphs"]) {
    SCOPED_TRACE(p["key"].get<std::string>());
    const std::string text = p["text"];
    ASSERT_TRUE(p["narrationColor"].is_array()) << "every story paragraph narrates";
    const size_t tag = text.find("<color=#");
    if (tag == std::string::npos) {
      EXPECT_TRUE(p["speechColor"].is_null());
      continue;
    }
    ++withSpeech;
    ASSERT_TRUE(p["speechColor"].is_array());
    const Color tagged = hexColor(text.substr(tag + 8, 6));
    EXPECT_NEAR(p["speechColor"][0].get<float>(), tagged.r, 1e-3f);
    EXPECT_NEAR(p["speechColor"][1].get<float>(), tagged.g, 1e-3f);
    EXPECT_NEAR(p["speechColor"][2].get<float>(), tagged.b, 1e-3f);
    EXPECT_NE(p["speechColor"], p["narrationColor"]);
  }
  EXPECT_GT(withSpeech, 0) << "the ferrywoman speaks on this page";
}

}  // namespace
}  // namespace qt
