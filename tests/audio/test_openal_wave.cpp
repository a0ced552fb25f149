/*
 * Checks WAV and Ogg Vorbis decoding, clip lookup by resource path, and the pitch of what the
 * player really renders. The tests make their own input: sine produces samples, wav16 wraps them
 * in a WAV file, and measureFrequency reads a pitch back out of decoded samples. The assets root
 * and the clip cache are shared by the whole process, so tests set the root and clear the cache
 * before loading. The OpenAL test plays two notes into a file, closes the device, then decodes
 * that file and compares the notes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "audio/SoundSettings.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/Audio.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

// Emits the lowest byte first, as RIFF wants, whatever the host's byte order: 44100 (0xAC44)
// becomes 44 AC 00 00.
void putU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void putU16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

// Builds a 44-byte header followed by the samples. Tests below patch this layout by fixed offsets:
// fmt chunk at 12, format tag at 20, channel count at 22, data chunk at 36, so moving a field
// breaks them. The samples are interleaved, and their count covers all channels together.
std::string wav16(const std::vector<int16_t>& samples, int rate, int channels) {
  std::string s = "RIFF";
  // The RIFF size counts what follows this field: the remaining 36 header bytes plus two per
  // sample, so six samples give 48.
  putU32(s, static_cast<uint32_t>(36 + samples.size() * 2));
  s += "WAVEfmt ";
  putU32(s, 16);
  putU16(s, 1);
  putU16(s, static_cast<uint16_t>(channels));
  putU32(s, static_cast<uint32_t>(rate));
  // Bytes per second: 22050 Hz in stereo gives 22050 * 2 * 2 = 88200.
  putU32(s, static_cast<uint32_t>(rate * channels * 2));
  putU16(s, static_cast<uint16_t>(channels * 2));
  putU16(s, 16);
  s += "data";
  putU32(s, static_cast<uint32_t>(samples.size() * 2));
  for (int16_t v : samples) putU16(s, static_cast<uint16_t>(v));
  return s;
}

std::vector<int16_t> sine(float hz, float seconds, int rate) {
  // The length is cut to whole samples: 0.1 s at 44100 Hz gives the 4410 that the loading test
  // expects.
  std::vector<int16_t> out(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<int16_t>(12000.0 * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / rate));
  return out;
}

TEST(AudioClipTest, DecodesPcmAndRejectsBrokenFiles) {
  // Includes both ends of the 16-bit range, where a sign or scaling mistake would show.
  const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 7};
  std::string error;
  auto clip = AudioClip::decodeWav(wav16(samples, 22050, 2), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->samples, samples);
  EXPECT_EQ(clip->sampleRate, 22050);
  EXPECT_EQ(clip->channels, 2);
  // Six interleaved values in two channels make three frames, and length counts frames.
  EXPECT_FLOAT_EQ(clip->length(), 3.0f / 22050.0f);

  std::string odd = wav16(samples, 44100, 1);
  // The chunk is 4 id bytes, 4 size bytes, 3 payload bytes and 1 pad byte. The explicit length of
  // 12 keeps the embedded zeros, and the literal is split because \x00 directly followed by "abc"
  // would be read as one hex escape.
  odd.insert(12, std::string("LIST\x03\x00\x00\x00"
                             "abc\x00",
                             12));  // odd-sized chunk before fmt is padded
  auto padded = AudioClip::decodeWav(odd, error);
  ASSERT_TRUE(padded) << error;
  EXPECT_EQ(padded->samples, samples);

  struct Bad {
    std::string bytes;
    const char* why;
  };
  // Cuts right before the "data" tag, leaving a complete fmt chunk and nothing after it.
  std::string noData = wav16(samples, 44100, 1).substr(0, 36);
  std::string eightChannels = wav16(samples, 44100, 1);
  // Low byte of the channel count; the high byte is already zero.
  eightChannels[22] = 8;
  std::string adpcm = wav16(samples, 44100, 1);
  // Low byte of the format tag, where wav16 wrote 1 for plain PCM.
  adpcm[20] = 2;
  for (const Bad& b : {Bad{"", "empty"}, Bad{"RIFF....WAVX", "not WAVE"}, Bad{noData, "no data chunk"},
                       Bad{eightChannels, "eight channels"}, Bad{adpcm, "compressed"}}) {
    // Emptied for each case, so that an earlier message cannot satisfy the check that this failure
    // explained itself.
    error.clear();
    EXPECT_FALSE(AudioClip::decodeWav(b.bytes, error)) << b.why;
    EXPECT_FALSE(error.empty()) << b.why;
  }
}

TEST(AudioClipTest, LoadsByResourcePathAndReportsMissingClipsOnce) {
  test::TestEnvironment env("audio-clip");
  const std::string assets = test::makeTempFolder("audio-clip-assets");
  std::filesystem::create_directories(assets + "/Sound/Clips");
  std::ofstream(assets + "/Sound/Clips/Tone.wav", std::ios::binary) << wav16(sine(440, 0.1f, 44100), 44100, 1);
  Resources::setAssetsRoot(assets);
  // The cache may hold a clip of the same path loaded under another assets root.
  AudioClip::clearCache();
  auto tone = AudioClip::load("Sound/Clips/Tone");
  ASSERT_TRUE(tone);
  EXPECT_EQ(tone->samples.size(), 4410u);
  EXPECT_EQ(AudioClip::load("Sound/Clips/Tone"), tone) << "cached";

  LogCapture log;
  EXPECT_FALSE(AudioClip::load("Sound/Clips/Missing"));
  EXPECT_FALSE(AudioClip::load("Sound/Clips/Missing"));
  EXPECT_FALSE(AudioClip::load("../../etc/passwd"));
  EXPECT_TRUE(log.contains("[AudioClip] no clip Sound/Clips/Missing"));
  AudioClip::clearCache();
  std::filesystem::remove_all(assets);
}

// The frequency of a steady tone: rising zero crossings over the middle of a sounding stretch.
double measureFrequency(const std::vector<float>& x, size_t begin, size_t end, int rate) {
  // Leaves out a fifth at each end, so the start and stop of a note do not disturb the count.
  const size_t from = begin + (end - begin) / 5, to = end - (end - begin) / 5;
  size_t first = 0, last = 0;
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i) {
    if (x[i - 1] < 0.0f && x[i] >= 0.0f) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  // Too few crossings to measure; returning here also avoids a division by zero when first equals
  // last.
  if (crossings < 3) return 0.0;
  // N crossings enclose N - 1 periods: 45 crossings spread over 4410 samples at 44100 Hz give 44 *
  // 44100 / 4410 = 440 Hz.
  return (crossings - 1) * static_cast<double>(rate) / static_cast<double>(last - first);
}

TEST(AudioClipTest, DecodesOggVorbisByResourcePath) {
  if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
  test::TestEnvironment env("audio-ogg");
  const std::string assets = test::makeTempFolder("audio-ogg-assets");
  std::filesystem::create_directories(assets + "/Sound/Clips");
  const std::string file = assets + "/Sound/Clips/Tone.ogg";
  const std::string make = "sox -n -r 44100 -c 1 '" + file + "' synth 0.5 sine 440 vol 0.5 2>/dev/null";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "sox cannot write Ogg Vorbis here";
  Resources::setAssetsRoot(assets);
  AudioClip::clearCache();
  auto clip = AudioClip::load("Sound/Clips/Tone");
  ASSERT_TRUE(clip) << "built without Ogg Vorbis?";
  EXPECT_EQ(clip->sampleRate, 44100);
  EXPECT_EQ(clip->channels, 1);
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  std::vector<float> x(clip->samples.begin(), clip->samples.end());
  EXPECT_NEAR(measureFrequency(x, 0, x.size(), 44100), 440.0, 2.0);

  // Starts with the Ogg signature but holds no valid page, so the decoder itself has to refuse it.
  std::ofstream(assets + "/Sound/Clips/Broken.ogg") << "OggS but not really";
  LogCapture log;
  EXPECT_FALSE(AudioClip::load("Sound/Clips/Broken"));
  EXPECT_TRUE(log.contains("[AudioClip] cannot read"));
  AudioClip::clearCache();
  std::filesystem::remove_all(assets);
}

// OpenAL Soft's wave-file backend renders in real time into a file, so the
// player's pitch can be measured in what actually came out.
TEST(OpenALWaveTest, ScaleStepsEightAndThreeSoundAnOctaveApart) {
  const std::string folder = test::makeTempFolder("openal-wave");
  const std::string output = folder + "/out.wav";
  const std::string ini = folder + "/alsoft.ini";
  std::ofstream(ini) << "[general]\ndrivers=wave\n[wave]\nfile=" << output << "\n";
  // Set before the device opens, because OpenAL Soft reads its configuration when it initialises.
  setenv("ALSOFT_CONF", ini.c_str(), 1);

  std::filesystem::create_directories(folder + "/assets/Sound/Clips");
  // Two seconds are enough for both notes: at step 8 the tone runs about 2.12 times as fast and
  // still lasts some 0.94 s, well beyond the 400 ms it is played for.
  std::ofstream(folder + "/assets/Sound/Clips/Tone.wav", std::ios::binary) << wav16(sine(440, 2.0f, 44100), 44100, 1);
  LaunchOptions options;
  options.headless = false;
  options.assetsDir = folder + "/assets";
  options.saveDir = folder;
  Application::setupForTests(options);
  AudioClip::clearCache();
  // A device that was already open would not be writing to this test's file.
  AudioDevice::close();
  if (!AudioDevice::open()) {
    std::filesystem::remove_all(folder);
    GTEST_SKIP() << "OpenAL Soft could not open its wave-file backend";
  }
  {
    // The enclosing block ends the player's life before the device is closed below.
    AudioPlayer player;
    player.setClip("Sound/Clips/Tone");
    player.setOutputChannel("SFX");
    player.setVolume(1.0f);
    // The order matters later: the first stretch in the file is taken as the high note, the second
    // as the low one.
    for (int step : {8, 3}) {
      player.setPitch(SoundSettings::pitchOfStep(step));
      player.play();
      EXPECT_TRUE(player.isPlaying());
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      player.stop();
      EXPECT_FALSE(player.isPlaying());
      // The pause is far longer than the 50 ms that separates stretches, so the two notes cannot
      // merge into one.
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
  // Closing comes before reading, so that the backend has finished the file.
  AudioDevice::close();
  // The application setup is process-wide, so later tests get a headless one again.
  options.headless = true;
  Application::setupForTests(options);

  if (!std::filesystem::exists(output)) {
    std::filesystem::remove_all(folder);
    GTEST_SKIP() << "OpenAL opened a device, but not its wave-file backend (nothing written to " << output << ")";
  }
  std::ifstream in(output, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string error;
  auto rendered = AudioClip::decodeWav(bytes.str(), error);
  ASSERT_TRUE(rendered) << "the wave backend wrote " << output << ": " << error;
  const int rate = rendered->sampleRate;
  std::vector<float> mono;
  // Keeps the first channel of each frame, which is enough to measure pitch.
  for (size_t i = 0; i < rendered->samples.size(); i += static_cast<size_t>(rendered->channels))
    mono.push_back(rendered->samples[i] / 32768.0f);

  // The two sounding stretches, split at 50 ms of quiet.
  std::vector<std::pair<size_t, size_t>> stretches;
  size_t quiet = 0, start = 0;
  bool sounding = false;
  const size_t gap = static_cast<size_t>(rate) / 20;
  for (size_t i = 0; i < mono.size(); ++i) {
    // Every wave passes near zero, so a single quiet sample means little; only an unbroken run of
    // them ends a stretch.
    if (std::fabs(mono[i]) > 0.02f) {
      if (!sounding) start = i;
      sounding = true;
      quiet = 0;
    } else if (sounding && ++quiet > gap) {
      // By now quiet has counted each sample since the last loud one, so i - quiet is the index of
      // that loud sample.
      stretches.push_back({start, i - quiet});
      sounding = false;
    }
  }
  if (sounding) stretches.push_back({start, mono.size()});
  ASSERT_EQ(stretches.size(), 2u) << "one stretch per play";

  const double high = measureFrequency(mono, stretches[0].first, stretches[0].second, rate);
  const double low = measureFrequency(mono, stretches[1].first, stretches[1].second, rate);
  // 1.05946 to the 13th is about 2.119, so roughly 932 Hz is expected, give or take 8.8 Hz.
  EXPECT_NEAR(high, 440.0 * std::pow(1.05946, 13), 440.0 * 0.02) << "step 8 is 13 semitones up";
  EXPECT_NEAR(low, 440.0 * 1.05946, 440.0 * 0.01) << "step 3 is 1 semitone up";
  EXPECT_NEAR(high / low, 2.0, 0.02) << "an octave apart";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qt
