#pragma once
// The audio platform: decoded clips, players and the mixer. The device is
// OpenAL Soft; nothing of it shows here, so the game never sees AL headers.
// Without a device (headless runs, or no sound hardware) every call still
// works and nothing sounds.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qt {

// A decoded clip: interleaved signed 16-bit samples.
struct AudioClip {
  std::string path;  // resource path it was loaded from
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;

  float length() const;  // seconds

  // RIFF/WAVE with 16-bit PCM (also 8-bit PCM and 32-bit float, converted).
  // Null with the reason in `error` when the bytes are no usable WAV.
  static std::optional<AudioClip> decodeWav(const std::string& bytes, std::string& error);
  // Ogg Vorbis bytes; null when broken, too long or built without Vorbis.
  static std::optional<AudioClip> decodeOgg(const std::string& bytes, std::string& error);
  static constexpr int kMaxClipSeconds = 600;
  static constexpr long kMaxSampleRate = 192000;
  // By resource path (".wav" or ".ogg" beside it); cached. Null with a logged line.
  static std::shared_ptr<const AudioClip> load(const std::string& resourcePath);
  static void clearCache();
};

// A sound source: one clip, looping or not, on one mixer channel.
class AudioPlayer {
 public:
  AudioPlayer();
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // The clip by resource path; an unknown path leaves the player silent.
  void setClip(const std::string& resourcePath);
  const std::string& clip() const { return clipPath_; }
  void setLoop(bool loop);
  bool loop() const { return loop_; }
  void setPitch(float pitch);
  float pitch() const { return pitch_; }
  void setVolume(float volume);
  float volume() const { return volume_; }
  // A mixer channel name ("SFX", "GameAmbient", "ElementAmbient", "Reverb");
  // an unknown name plays on the master channel only.
  void setOutputChannel(const std::string& channel);
  const std::string& outputChannel() const { return channel_; }

  void play();
  void stop();
  // Without a device a one-shot ends at once; a loop plays until stopped.
  bool isPlaying() const;

 private:
  friend class AudioDevice;
  void applyGain();
  void releaseSource();

  unsigned source_ = 0;  // 0 without a device
  std::string clipPath_;
  std::string channel_;
  bool loop_ = false;
  bool silentLoopPlaying_ = false;
  float pitch_ = 1.0f;
  float volume_ = 1.0f;
};

// The output device and the mixer.
class AudioDevice {
 public:
  // Opens the default device once; headless runs open none. A failure is
  // logged once and the game plays silently. True when a device is open.
  static bool open();
  static void close();
  static bool isOpen();
  static bool hasReverb();  // EFX reverb on the "Reverb" channel
  static std::string deviceName();

  // Mixer values in dB by their exposed names: "MasterVolume",
  // "GameAmbientVolume", "ElementAmbientVolume", "SFXVolume", "ReverbVolume".
  // -80 dB and below is silent. Unknown names are logged and ignored.
  static bool setFloat(const std::string& name, float dB);
  static std::optional<float> getFloat(const std::string& name);
  // The linear gain a player on `channel` gets from the mixer.
  static float channelGain(const std::string& channel);
  static float decibelToGain(float dB);

 private:
  friend class AudioPlayer;
  static void attach(AudioPlayer* player);
  static void detach(AudioPlayer* player);
  static unsigned bufferFor(const std::string& resourcePath);
  static void routeToReverb(unsigned source, bool on);
};

}  // namespace qt
