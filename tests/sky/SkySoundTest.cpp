#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/audio/Audio.h"
#include "tests/sky/SkyWorld.h"

namespace qt {
namespace {

using namespace test;
using Clock = std::chrono::steady_clock;
using P = Element::Progress;

double rms(const std::vector<float>& x, size_t from, size_t to) {
  to = std::min(to, x.size());
  if (from >= to) return 0;
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// The power of one frequency over [from, to), Hann-windowed.
double powerAt(const std::vector<float>& x, int rate, double hz, size_t from, size_t to) {
  to = std::min(to, x.size());
  if (from >= to) return 0;
  const double n = static_cast<double>(to - from);
  const double c = 2.0 * std::cos(2.0 * M_PI * hz / rate);
  double s1 = 0, s2 = 0;
  for (size_t i = from; i < to; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i - from) / n);
    const double s0 = x[i] * w + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return (s1 * s1 + s2 * s2 - c * s1 * s2) / (n * n);
}

// OpenAL Soft's wave-file backend mixes in real time into a file: the sky is
// played by touch for a few seconds, on the metronome, and what came out is
// measured. Four instruments on four beats, each still sounding when the next
// one comes, must neither cut each other off nor clip.
TEST(SkySound, FourInstrumentsOnTheMetronomeHoldEveryNoteAndDoNotClip) {
  const std::string folder = makeTempFolder("sky-wave");
  const std::string output = folder + "/out.wav";
  const std::string ini = folder + "/alsoft.ini";
  // Without OpenAL Soft's output limiter, so a mix too loud shows as clipped
  // samples instead of being squeezed quietly.
  std::ofstream(ini) << "[general]\ndrivers=wave\noutput-limiter=false\n[wave]\nfile=" << output << "\n";
  setenv("ALSOFT_CONF", ini.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);

  // Rising notes (koto D4, shakuhachi A4, rin D5, kane A5): no later one has
  // a partial on an earlier one's pitch, so each can be followed on its own.
  const std::vector<int> instruments = {0, 1, 3, 9};
  const std::vector<double> pitches = {293.66, 440.0, 587.33, 880.0};
  std::vector<P> progress(10, P::Unlocked);
  for (int i : instruments) progress[static_cast<size_t>(i)] = P::Perfected;
  SkyWorld w("sky-wave", progress);
  AudioClip::clearCache();
  // The device opens only outside headless runs; the game goes on headless.
  LaunchOptions options = Application::options();
  options.headless = false;
  Application::setupForTests(options);
  AudioDevice::close();
  const bool opened = AudioDevice::open();
  options.headless = true;
  Application::setupForTests(options);
  if (!opened) {
    std::filesystem::remove_all(folder);
    GTEST_SKIP() << "OpenAL Soft could not open its wave-file backend";
  }
  const Clock::time_point start = Clock::now();
  // Frames at the pace of the wall clock, so the game's time is the file's.
  Clock::time_point next = Clock::now();
  const auto frame = [&](int n = 1) {
    for (int i = 0; i < n; ++i) {
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
      Input::beginFrame();
      w.h.step();
    }
  };
  const auto press = [&](Vector2 at) {
    w.h.press(at.x, at.y);
    frame();
    w.h.release();
  };
  frame(12);  // a fifth of a second of the sky alone
  press(w.toggleAt());
  frame(6);
  press(w.metronomeAt());
  std::vector<double> pressedAt;  // seconds into the file
  for (int i : instruments) {
    frame(28);  // on the beat, a frame late
    const Vector2 at = w.iconAt(i);
    w.h.press(at.x, at.y);
    pressedAt.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    frame();
    w.h.release();
  }
  for (int i : instruments) EXPECT_EQ(w.instrument(i)->playCount, 1) << "instrument " << i;
  frame(90);
  AudioDevice::close();

  if (!std::filesystem::exists(output)) {
    std::filesystem::remove_all(folder);
    GTEST_SKIP() << "OpenAL opened a device, but not its wave-file backend";
  }
  std::ifstream in(output, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string error;
  auto rendered = AudioClip::decodeWav(bytes.str(), error);
  ASSERT_TRUE(rendered) << error;
  const int rate = rendered->sampleRate;
  const size_t channels = static_cast<size_t>(rendered->channels);
  std::vector<float> mono;
  int railed = 0;
  for (size_t i = 0; i + channels <= rendered->samples.size(); i += channels) {
    float sum = 0;
    for (size_t c = 0; c < channels; ++c) {
      const int16_t v = rendered->samples[i + c];
      if (v >= 32700 || v <= -32700) ++railed;
      sum += static_cast<float>(v) / 32768.0f;
    }
    mono.push_back(sum / static_cast<float>(channels));
  }
  const auto at = [&](double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * rate); };
  ASSERT_GT(mono.size(), at(pressedAt.back() + 1.0)) << "the file covers the whole play";
  EXPECT_EQ(railed, 0) << "samples at full scale: the mix clips";

  // Each note is heard after its press and still rings just before the next
  // one comes, 29 frames later: a held note, not a click.
  const double beforeAny = rms(mono, 0, at(0.15));
  for (size_t k = 0; k < pressedAt.size(); ++k) {
    const double start = pressedAt[k];
    const double attack = rms(mono, at(start + 0.02), at(start + 0.25));
    const double ringing = rms(mono, at(start + 0.35), at(start + 0.45));
    EXPECT_GT(attack, 0.01) << "instrument " << instruments[k] << " is heard";
    EXPECT_GT(attack, 8 * beforeAny + 1e-4) << "instrument " << instruments[k] << " stands above the quiet";
    EXPECT_GT(ringing, 0.1 * attack) << "instrument " << instruments[k] << " still rings after 0.35 s";
  }
  // Every note goes on sounding when the ones after it start: at its own
  // pitch it fades as it would and does not drop away (a stolen or stopped
  // voice). Only while it is still well above what the newcomer brings to its
  // pitch: a tail 20 dB down is lost in the next note's strike.
  int followed = 0;
  for (size_t k = 0; k < pressedAt.size(); ++k) {
    const double attack = powerAt(mono, rate, pitches[k], at(pressedAt[k] + 0.02), at(pressedAt[k] + 0.12));
    for (size_t later = k + 1; later < pressedAt.size(); ++later) {
      const double p = pressedAt[later];
      const double before = powerAt(mono, rate, pitches[k], at(p - 0.12), at(p - 0.02));
      if (before < 0.01 * attack) continue;
      const double after = powerAt(mono, rate, pitches[k], at(p + 0.05), at(p + 0.15));
      ++followed;
      EXPECT_GT(after, 0.1 * before) << "instrument " << instruments[k] << " is cut when instrument "
                                     << instruments[later] << " starts";
    }
  }
  EXPECT_GE(followed, 3) << "notes followed past a later one";
  const double tail = rms(mono, at(pressedAt.back() + 0.4), at(pressedAt.back() + 0.8));
  EXPECT_GT(tail, 0.005) << "the last chord is held, not cut";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qt
