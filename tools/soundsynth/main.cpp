// soundsynth <outdir> [--list]
// Writes the game's sound set, the same bytes on every run:
//   <outdir>/Sound/Clips/<Key>_<n>.wav       clips of every sound key
//   <outdir>/Sound/Setups/<Key>.json         one definition per key
//   <outdir>/Sound/Instruments/Instrument_<i>.wav   sky instruments 0 .. 24
// soundsynth --loudness <rate>
// Prints the integrated loudness in LUFS and the sample peak in dBFS
// (Loudness.h) of raw little-endian 32-bit float mono samples read from
// standard input, on one line: the vocabulary speaker's meter.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Ambience.h"
#include "Dsp.h"
#include "Instruments.h"
#include "Loudness.h"
#include "Recipes.h"
#include "Wav.h"
#include "audio/SoundKeys.h"

namespace fs = std::filesystem;
using namespace synth;

namespace {

constexpr double ONE_SHOT_LOUDNESS_DB = -16.0;  // loudest 50 ms
// Loops are levelled by their average power and not by their loudest 50 ms, because they sound
// continuously.
constexpr double LOOP_RMS_DB = -22.0;
constexpr double PEAK_DB = -1.0;
constexpr double LOOP_PEAK_DB = -3.0;
// Walked clips are played up to 18 semitones higher; keep them clear of
// what would fold over at that pitch.
constexpr double WALKED_BAND_HZ = 6500.0;
// Must equal the length of the list in skyInstruments(); main() stops if it doesn't.
constexpr int SKY_INSTRUMENTS = 25;

// Runs two equal low-pass filters in series for a steeper slope than one gives. The filters carry
// state from sample to sample, so each buffer needs its own fresh pair.
void bandLimit(Buffer& b, double hz) {
  Svf a, c;
  a.set(hz, 0.707);
  c.set(hz, 0.707);
  for (float& x : b) x = c.lp(a.lp(x));
}

// The order matters. Reverb, band limit and offset removal all change the level, so normalising
// comes after them, and the fades come last so that no later step disturbs the edges.
void finishOneShot(Buffer& b, const Space& space, bool walked) {
  b = withSpace(b, space, 0.6 + 2.5 * space.room);
  // Playing 18 semitones higher multiplies frequencies by about 2.83, so 6500 Hz becomes about
  // 18.4 kHz, still under the 22.05 kHz limit of the output rate.
  if (walked) bandLimit(b, WALKED_BAND_HZ);
  removeDc(b);
  trimTail(b);
  normaliseOneShot(b, ONE_SHOT_LOUDNESS_DB, PEAK_DB);
  fadeEdges(b, 2.0, 25.0);
}

// Uses the loop forms of the steps and has no trimming or edge fades: a loop must keep its exact
// length, and its end has to run on into its start.
void finishLoop(Buffer& b, const Space& space) {
  withSpaceLoop(b, space);
  removeDcLoop(b);
  normaliseLoop(b, LOOP_RMS_DB, LOOP_PEAK_DB);
}

// Removes results of earlier runs, so clips of a dropped recipe don't linger. It looks only at
// regular files directly in the folder with the given extension; a missing folder is simply
// skipped.
void clearGenerated(const fs::path& folder, const std::string& extension) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == extension) fs::remove(entry.path(), ec);
}

// Binary mode keeps line ends unconverted, so the bytes are the same on every platform.
bool writeText(const fs::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  return static_cast<bool>(file);
}

void printSetup(const qt::SoundSetup& s) {
  std::string pitch = qt::toString(s.pitchMode);
  if (s.pitchMode == qt::PitchMode::Halftones)
    pitch += std::string(s.halftonesRandom ? " random " : " stepping ") + std::to_string(s.halftonesVariations);
  else if (s.pitchMode == qt::PitchMode::Range)
    pitch += " " + std::to_string(s.pitchRange.x).substr(0, 4) + ".." + std::to_string(s.pitchRange.y).substr(0, 4);
  std::string volume = s.volumeMode == qt::VolumeMode::Range ? std::to_string(s.volumeRange.x).substr(0, 4) + ".." +
                                                                   std::to_string(s.volumeRange.y).substr(0, 4)
                                                             : std::to_string(s.volumeFixed).substr(0, 4);
  std::printf("%-26s %-15s %-22s vol %-10s clips %zu%s\n", s.name.c_str(), s.channel.c_str(), pitch.c_str(),
              volume.c_str(), s.clips.size(), s.isAmbientLoop ? "  loop" : "");
}

// Runs `count` independent jobs on every core; each job owns its result, so
// the output does not depend on the order they finish in.
template <typename Job>
void runAll(size_t count, const Job& job) {
  // Handing out indices through one atomic counter gives each job to exactly one thread, and a
  // thread that finishes early simply takes the next.
  std::atomic<size_t> next{0};
  const auto worker = [&] {
    for (size_t i = next++; i < count; i = next++) job(i);
  };
  // hardware_concurrency() may return 0 when the number is unknown, hence the minimum of one.
  const unsigned threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread works too. With one thread the pool stays empty and
  // everything runs here.
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  // Joining makes all results visible to the caller, and keeps the captured references alive for
  // as long as a worker uses them.
  for (auto& t : pool) t.join();
}

int printLoudness(const char* rateText) {
  const int rate = std::atoi(rateText);
  // atoi() returns 0 for text that isn't a number, so this catches that case along with zero and
  // negative rates.
  if (rate <= 0) {
    std::fprintf(stderr, "[soundsynth] no sample rate: %s\n", rateText);
    return 2;
  }
  std::vector<float> samples;
  float block[4096];
  size_t got = 0;
  while ((got = std::fread(block, sizeof(float), 4096, stdin)) > 0) samples.insert(samples.end(), block, block + got);
  std::printf("%.3f %.3f\n", integratedLoudness(samples, rate), samplePeakDbfs(samples));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Tested before anything else, or --loudness would be taken for an output folder.
  if (argc == 3 && std::string(argv[1]) == "--loudness") return printLoudness(argv[2]);
  if (argc < 2) {
    std::fprintf(stderr, "usage: soundsynth <outdir> [--list] | soundsynth --loudness <rate>\n");
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  const fs::path root = fs::path(argv[1]) / "Sound";
  const bool list = argc > 2 && std::string(argv[2]) == "--list";
  const fs::path clipsDir = root / "Clips", setupsDir = root / "Setups", instrumentsDir = root / "Instruments";
  std::error_code ec;
  for (const auto& dir : {clipsDir, setupsDir, instrumentsDir}) {
    fs::create_directories(dir, ec);
    // An existing folder is not an error, so repeated runs pass.
    if (ec) {
      std::fprintf(stderr, "[soundsynth] cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
      return 1;
    }
  }
  clearGenerated(clipsDir, ".wav");
  clearGenerated(setupsDir, ".json");
  clearGenerated(instrumentsDir, ".wav");

  auto recipes = soundRecipes();
  const auto instruments = skyInstruments();
  std::set<std::string> made;
  for (const auto& recipe : recipes) {
    const std::string& key = recipe.setup.name;
    // insert() runs only for a known key, and its second result is false when the key was already
    // there.
    if (!qt::SoundKeys::isKnown(key) || !made.insert(key).second) {
      std::fprintf(stderr, "[soundsynth] unknown or repeated key %s\n", key.c_str());
      return 1;
    }
    // Used below without a test for the end, which relies on isKnown() having accepted the key
    // from this same table.
    const auto info =
        std::find_if(qt::SoundKeys::ALL.begin(), qt::SoundKeys::ALL.end(), [&](const auto& k) { return k.key == key; });
    if (info->ambience != recipe.setup.isAmbientLoop || (recipe.setup.isAmbientLoop && recipe.voices.size() != 1)) {
      std::fprintf(stderr, "[soundsynth] %s: ambience disagrees with the key table\n", key.c_str());
      return 1;
    }
  }
  // The opposite direction of the check above; together they ensure exactly one recipe per key.
  for (const auto& info : qt::SoundKeys::ALL) {
    if (made.count(std::string(info.key)) == 0) {
      std::fprintf(stderr, "[soundsynth] no recipe for key %s\n", std::string(info.key).c_str());
      return 1;
    }
  }
  if (instruments.size() != SKY_INSTRUMENTS) {
    std::fprintf(stderr, "[soundsynth] expected %d sky instruments, have %zu\n", SKY_INSTRUMENTS, instruments.size());
    return 1;
  }

  struct Job {
    std::string file;
    const Recipe* recipe = nullptr;  // null for a sky instrument
    size_t index = 0;
    Buffer clip;
  };
  // Filled completely before any thread starts. Jobs point into recipes and workers hold
  // references into jobs, so neither vector may grow afterwards.
  std::vector<Job> jobs;
  for (auto& recipe : recipes) {
    for (size_t i = 0; i < recipe.voices.size(); ++i) {
      const std::string name = recipe.setup.name + "_" + std::to_string(i);
      jobs.push_back({(clipsDir / (name + ".wav")).string(), &recipe, i, {}});
      // The setup names the clip without its extension and with forward slashes, whatever the
      // platform's path separator.
      recipe.setup.clips.push_back("Sound/Clips/" + name);
    }
  }
  for (size_t i = 0; i < instruments.size(); ++i)
    jobs.push_back({(instrumentsDir / ("Instrument_" + std::to_string(i) + ".wav")).string(), nullptr, i, {}});

  const Space instrumentRoom{0.6, 0.45, 0.22};
  runAll(jobs.size(), [&](size_t j) {
    Job& job = jobs[j];
    if (job.recipe == nullptr) {
      Rng rng(hashName("Instrument", job.index + 1));
      job.clip = instruments[job.index].voice(rng);
      finishOneShot(job.clip, instrumentRoom, false);
      return;
    }
    const Recipe& recipe = *job.recipe;
    // The seed depends only on the key and clip number, never on the thread: the first MoonStart
    // clip always uses hashName("MoonStart", 1).
    Rng rng(hashName(recipe.setup.name, job.index + 1));
    job.clip = recipe.voices[job.index](rng);
    if (!recipe.setup.isAmbientLoop) {
      finishOneShot(job.clip, recipe.space, recipe.setup.pitchMode == qt::PitchMode::Halftones);
    } else if (job.clip.size() == static_cast<size_t>(samples(recipe.loopSeconds))) {
      finishLoop(job.clip, recipe.space);
    } else {
      job.clip.clear();  // reported below
    }
  });

  // Results are checked on one thread in job order, so the first error reported doesn't depend on
  // which job finished first.
  for (const auto& job : jobs) {
    if (job.clip.empty()) {
      std::fprintf(stderr, "[soundsynth] %s came out empty or of the wrong length\n", job.file.c_str());
      return 1;
    }
    if (!writeWav(job.file, job.clip)) {
      std::fprintf(stderr, "[soundsynth] cannot write %s\n", job.file.c_str());
      return 1;
    }
  }
  // Setups are written only after every clip, so no new setup names a clip that failed to write.
  for (const auto& recipe : recipes) {
    // With the replace handler, invalid UTF-8 becomes a replacement character where dump() would
    // otherwise throw.
    if (!writeText(setupsDir / (recipe.setup.name + ".json"),
                   toJson(recipe.setup).dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n")) {
      std::fprintf(stderr, "[soundsynth] cannot write %s.json\n", recipe.setup.name.c_str());
      return 1;
    }
    if (list) printSetup(recipe.setup);
  }
  if (list) {
    for (size_t i = 0; i < instruments.size(); ++i) std::printf("Instrument_%-15zu %s\n", i, instruments[i].name);
  }

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("soundsynth: %zu sounds, %zu clips, %zu instruments in %.1f s\n", recipes.size(),
              jobs.size() - instruments.size(), instruments.size(), seconds);
  return 0;
}
