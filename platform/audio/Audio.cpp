/*
 * Turns WAV and Ogg files into 16-bit clips and plays them through OpenAL sources, with gains set
 * by a small mixer. The device, mixer levels, caches and list of live players share one
 * DeviceState. AudioPlayer::play() asks bufferFor() for its clip, which loads and decodes the file
 * on first use and uploads it; later plays reuse the buffer. A mixer change is pushed to the
 * attached players at once. Nothing sounds until open() has succeeded, yet players and levels can
 * be set up before it and survive close().
 */
#include "platform/audio/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>
// The browser's OpenAL has the core API only: no reverb there, the reverb
// channel plays dry.
#if __has_include(<AL/efx.h>)
#include <AL/alext.h>
#include <AL/efx.h>
#define QT_HAVE_EFX 1
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Resources.h"

#ifdef QT_HAVE_VORBIS
#include <vorbis/vorbisfile.h>
#elif defined(QT_HAVE_STB_VORBIS)
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
#undef L
#undef C
#undef R
#endif

namespace qt {
namespace {

// Little-endian; the caller makes sure that four bytes are there. Going through unsigned char
// keeps bytes above 127 from sign-extending: 44 AC 00 00 gives 0xAC44, which is 44100.
uint32_t readU32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t readU16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

const std::vector<std::string> kChannels = {"Master", "SFX", "GameAmbient", "ElementAmbient", "Reverb"};

struct DeviceState {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool tried = false;
  std::string name;
  std::map<std::string, float> levels;  // channel -> dB
  // Not owned: each player adds itself when constructed and removes itself when destroyed.
  std::vector<AudioPlayer*> players;
  // Resource path to OpenAL buffer; 0 marks a clip that could not be used.
  std::map<std::string, ALuint> buffers;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips;
  // EFX, when the device offers it.
  ALuint effect = 0;
  ALuint slot = 0;
#ifdef QT_HAVE_EFX
  LPALGENEFFECTS genEffects = nullptr;
  LPALDELETEEFFECTS deleteEffects = nullptr;
  LPALEFFECTI effecti = nullptr;
  LPALGENAUXILIARYEFFECTSLOTS genSlots = nullptr;
  LPALDELETEAUXILIARYEFFECTSLOTS deleteSlots = nullptr;
  LPALAUXILIARYEFFECTSLOTI sloti = nullptr;
#endif
};

// Built on the first call, so players can attach and levels be set before the device opens.
DeviceState& state() {
  static DeviceState s;
  return s;
}

// "SFXVolume" gives "SFX". An empty result means no such channel: the suffix is missing, nothing
// stands before it, or the rest is not in kChannels.
std::string channelOfParameter(const std::string& name) {
  const std::string suffix = "Volume";
  if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return "";
  const std::string channel = name.substr(0, name.size() - suffix.size());
  return std::find(kChannels.begin(), kChannels.end(), channel) != kChannels.end() ? channel : "";
}

float levelOf(const std::string& channel) {
  auto it = state().levels.find(channel);
  return it == state().levels.end() ? 0.0f : it->second;
}

#ifdef QT_HAVE_EFX
// Needs the context to be current. A missing function or a failed call leaves the slot at 0, and
// the game plays dry.
void setupReverb(DeviceState& s) {
  if (!alcIsExtensionPresent(s.device, "ALC_EXT_EFX")) return;
  s.genEffects = reinterpret_cast<LPALGENEFFECTS>(alGetProcAddress("alGenEffects"));
  s.deleteEffects = reinterpret_cast<LPALDELETEEFFECTS>(alGetProcAddress("alDeleteEffects"));
  s.effecti = reinterpret_cast<LPALEFFECTI>(alGetProcAddress("alEffecti"));
  s.genSlots = reinterpret_cast<LPALGENAUXILIARYEFFECTSLOTS>(alGetProcAddress("alGenAuxiliaryEffectSlots"));
  s.deleteSlots = reinterpret_cast<LPALDELETEAUXILIARYEFFECTSLOTS>(alGetProcAddress("alDeleteAuxiliaryEffectSlots"));
  s.sloti = reinterpret_cast<LPALAUXILIARYEFFECTSLOTI>(alGetProcAddress("alAuxiliaryEffectSloti"));
  if (!s.genEffects || !s.deleteEffects || !s.effecti || !s.genSlots || !s.deleteSlots || !s.sloti) return;
  // Clears an older error, so that the check below sees only the calls in between.
  alGetError();
  s.genEffects(1, &s.effect);
  s.effecti(s.effect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
  s.genSlots(1, &s.slot);
  s.sloti(s.slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(s.effect));
  if (alGetError() != AL_NO_ERROR) {
    if (s.slot) s.deleteSlots(1, &s.slot);
    if (s.effect) s.deleteEffects(1, &s.effect);
    s.slot = s.effect = 0;
  }
}
#else
void setupReverb(DeviceState&) {}
#endif

}  // namespace

// ---- clips

float AudioClip::length() const {
  // Whole frames over the rate: 88200 stereo samples at 44100 Hz are 44100 frames, 1 second.
  if (sampleRate <= 0 || channels <= 0) return 0.0f;
  return static_cast<float>(samples.size() / static_cast<size_t>(channels)) / static_cast<float>(sampleRate);
}

// Walks the chunks after the 12-byte header, remembers the format and converts the first data
// chunk that follows it. Chunks of other kinds are stepped over.
std::optional<AudioClip> AudioClip::decodeWav(const std::string& b, std::string& error) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  int format = 0, channels = 0, rate = 0, bits = 0;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id = b.substr(at, 4);
    const size_t size = readU32(b, at + 4);
    const size_t body = at + 8;
    // Compared with what is left rather than by adding, so a huge size cannot wrap. Only a data
    // chunk may claim more than the file holds: if it claims 1000 bytes and 600 are left, those
    // 600 are decoded.
    if (size > b.size() - body) {
      if (id != "data") break;
    }
    const size_t available = std::min(size, b.size() - body);
    if (id == "fmt " && available >= 16) {
      format = readU16(b, body);
      channels = readU16(b, body + 2);
      rate = static_cast<int>(readU32(b, body + 4));
      bits = readU16(b, body + 14);
      // The sub-format's first two bytes, at 24 and 25, carry the plain format code, hence the 26
      // bytes.
      if (format == 0xFFFE && available >= 26) format = readU16(b, body + 24);  // extensible: sub-format
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) break;
      if (channels < 1 || channels > 2 || rate <= 0) {
        error = "unsupported channel count or rate";
        return std::nullopt;
      }
      AudioClip clip;
      clip.sampleRate = rate;
      clip.channels = channels;
      if (format == 1 && bits == 16) {
        clip.samples.resize(available / 2);
        for (size_t i = 0; i < clip.samples.size(); ++i)
          clip.samples[i] = static_cast<int16_t>(readU16(b, body + i * 2));
      } else if (format == 1 && bits == 8) {
        // 8-bit WAV is unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        clip.samples.resize(available);
        for (size_t i = 0; i < available; ++i)
          clip.samples[i] =
              static_cast<int16_t>((static_cast<int>(static_cast<unsigned char>(b[body + i])) - 128) * 256);
      } else if (format == 3 && bits == 32) {
        clip.samples.resize(available / 4);
        for (size_t i = 0; i < clip.samples.size(); ++i) {
          // The bits are put together as an integer and then copied into the float unchanged.
          // Values beyond -1..1 are clamped first, as they would not fit 16 bits; 0.5 becomes
          // 16384.
          const uint32_t raw = readU32(b, body + i * 4);
          float f;
          std::memcpy(&f, &raw, sizeof f);
          clip.samples[i] = static_cast<int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
        }
      } else {
        error = "unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits) + " bit";
        return std::nullopt;
      }
      return clip;
    }
    // Chunks start at even offsets: a 5-byte body is followed by one padding byte, so 6 are
    // skipped.
    at = body + size + (size & 1);
  }
  error = haveFormat ? "no data chunk" : "no fmt chunk";
  return std::nullopt;
}

#ifdef QT_HAVE_VORBIS
namespace {
// The encoded bytes as a stream the Vorbis reader pulls from.
struct MemoryStream {
  const std::string* bytes;
  size_t at = 0;
};

size_t readMemory(void* out, size_t size, size_t count, void* source) {
  auto* m = static_cast<MemoryStream*>(source);
  if (size == 0) return 0;
  const size_t n = std::min(count, (m->bytes->size() - m->at) / size);
  std::memcpy(out, m->bytes->data() + m->at, n * size);
  m->at += n * size;
  return n;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemoryStream*>(source);
  const auto size = static_cast<ogg_int64_t>(m->bytes->size());
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(m->at);
  if (whence == SEEK_END) base = size;
  // Bounding the offset first keeps the sum below from overflowing. Going to exactly the end is
  // allowed; a refused seek leaves the position alone.
  if (offset > size || offset < -size) return -1;
  const ogg_int64_t to = base + offset;
  if (to < 0 || to > size) return -1;
  m->at = static_cast<size_t>(to);
  return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->at); }
}  // namespace
#endif

// The decoder is chosen at build time: libvorbis in small pieces, stb_vorbis in one go, or an
// error when neither is built in.
std::optional<AudioClip> AudioClip::decodeOgg(const std::string& bytes, std::string& error) {
#ifdef QT_HAVE_VORBIS
  // No close callback is given, since the bytes belong to the caller. Once the open has succeeded,
  // each way out must call ov_clear.
  MemoryStream stream{&bytes};
  const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
  OggVorbis_File vf;
  if (ov_open_callbacks(&stream, &vf, nullptr, 0, callbacks) != 0) {
    error = "not an Ogg Vorbis file";
    return std::nullopt;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  AudioClip clip;
  clip.sampleRate = info ? static_cast<int>(std::clamp<long>(info->rate, 0, kMaxSampleRate)) : 0;
  clip.channels = info ? info->channels : 0;
  if (clip.channels < 1 || clip.channels > 2 || clip.sampleRate <= 0) {
    ov_clear(&vf);
    error = "unsupported channel count or rate";
    return std::nullopt;
  }
  // Vorbis packs silence tightly: a small broken file could expand into gigabytes.
  const size_t maxSamples =
      static_cast<size_t>(kMaxClipSeconds) * static_cast<size_t>(clip.sampleRate) * static_cast<size_t>(clip.channels);
  char buffer[16384];
  int section = 0;
  for (;;) {
    // Asks for little-endian, 2-byte, signed samples. 0 is the end of the stream; a negative
    // result, even for a gap in the data, gives up the whole clip.
    const long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) {
      ov_clear(&vf);
      error = "corrupt Ogg Vorbis stream";
      return std::nullopt;
    }
    const size_t old = clip.samples.size();
    // Tested before the clip grows: at 48000 Hz stereo the limit is 600 * 48000 * 2 = 57600000
    // samples.
    if (old + static_cast<size_t>(got) / 2 > maxSamples) {
      ov_clear(&vf);
      error = "longer than " + std::to_string(kMaxClipSeconds) + " seconds";
      return std::nullopt;
    }
    clip.samples.resize(old + static_cast<size_t>(got) / 2);
    std::memcpy(clip.samples.data() + old, buffer, static_cast<size_t>(got) / 2 * 2);
  }
  ov_clear(&vf);
  return clip;
#elif defined(QT_HAVE_STB_VORBIS)
  int channels = 0, rate = 0;
  short* data = nullptr;
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    error = "not an Ogg Vorbis file";
    return std::nullopt;
  }
  const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &channels, &rate, &data);
  if (frames < 0 || !data) {
    std::free(data);
    error = "not an Ogg Vorbis file";
    return std::nullopt;
  }
  if (channels < 1 || channels > 2 || rate <= 0 || rate > kMaxSampleRate) {
    std::free(data);
    error = "unsupported channel count or rate";
    return std::nullopt;
  }
  // The product fits an int because the rate is bounded above: at most 600 * 192000 = 115200000.
  if (frames > kMaxClipSeconds * rate) {
    std::free(data);
    error = "longer than " + std::to_string(kMaxClipSeconds) + " seconds";
    return std::nullopt;
  }
  AudioClip clip;
  clip.sampleRate = rate;
  clip.channels = channels;
  // The decoder counts frames per channel, so stereo has twice as many samples to copy.
  clip.samples.assign(data, data + static_cast<size_t>(frames) * static_cast<size_t>(channels));
  std::free(data);
  return clip;
#else
  (void)bytes;
  error = "built without Ogg Vorbis";
  return std::nullopt;
#endif
}

// A cached null is returned as it is, without a new search, until clearCache(). The extension of
// the file found picks the decoder.
std::shared_ptr<const AudioClip> AudioClip::load(const std::string& resourcePath) {
  auto& cache = state().clips;
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  std::shared_ptr<const AudioClip> result;
  const auto file =
      Resources::isSafePath(resourcePath) ? Resources::locate(resourcePath, {".wav", ".ogg"}) : std::nullopt;
  if (!file) {
    Log::warning("[AudioClip] no clip " + resourcePath);
  } else {
    std::string error;
    std::optional<AudioClip> clip;
    const std::optional<std::string> bytes = FileSystem::readFile(*file);
    if (!bytes) {
      error = "unreadable";
    } else if (file->size() >= 4 && file->compare(file->size() - 4, 4, ".ogg") == 0) {
      clip = decodeOgg(*bytes, error);
    } else {
      clip = decodeWav(*bytes, error);
    }
    if (clip) {
      clip->path = resourcePath;
      result = std::make_shared<const AudioClip>(std::move(*clip));
    } else {
      Log::warning("[AudioClip] cannot read " + *file + ": " + error);
    }
  }
  cache[resourcePath] = result;  // a missing clip is reported once
  return result;
}

// Clips still held elsewhere live on through their shared pointers. Uploaded buffers are kept, so
// a path already in `buffers` still plays the old samples.
void AudioClip::clearCache() { state().clips.clear(); }

// ---- device and mixer

bool AudioDevice::open() {
  DeviceState& s = state();
  // Later calls repeat the first outcome, so a failed open is not retried before close().
  if (s.tried) return s.device != nullptr;
  s.tried = true;
  if (Application::isHeadless()) return false;
  s.device = alcOpenDevice(nullptr);
  if (!s.device) {
    Log::warning("[AudioDevice] no sound device, the game plays silently");
    return false;
  }
  std::vector<ALCint> attributes;
#ifdef QT_HAVE_EFX
  // Asks for one auxiliary send per source when the context is created; routeToReverb uses it.
  if (alcIsExtensionPresent(s.device, "ALC_EXT_EFX")) attributes = {ALC_MAX_AUXILIARY_SENDS, 1};
#endif
  attributes.push_back(0);
  s.context = alcCreateContext(s.device, attributes.data());
  if (!s.context || !alcMakeContextCurrent(s.context)) {
    Log::warning("[AudioDevice] cannot start the sound device, the game plays silently");
    if (s.context) alcDestroyContext(s.context);
    alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    return false;
  }
  const ALCchar* name = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
  s.name = name ? name : "";
  alDistanceModel(AL_NONE);
  setupReverb(s);
  Log::info("[AudioDevice] opened " + s.name + (s.slot ? " with reverb" : ""));
  return true;
}

void AudioDevice::close() {
  DeviceState& s = state();
  // The order matters: a buffer cannot be deleted while a source holds it, and deleting needs the
  // context still current. The device closes last, after its context.
  for (AudioPlayer* player : s.players) player->releaseSource();
  if (s.device) {
    for (auto& [path, buffer] : s.buffers) alDeleteBuffers(1, &buffer);
#ifdef QT_HAVE_EFX
    if (s.slot) s.deleteSlots(1, &s.slot);
    if (s.effect) s.deleteEffects(1, &s.effect);
#endif
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
  }
  s.buffers.clear();
  s.slot = s.effect = 0;
  s.context = nullptr;
  s.device = nullptr;
  // Lets open() try again. Players then get a new source at their next play().
  s.tried = false;
}

bool AudioDevice::isOpen() { return state().device != nullptr; }
bool AudioDevice::hasReverb() { return state().slot != 0; }
std::string AudioDevice::deviceName() { return state().name; }

// -80 dB and less is exact silence rather than 0.0001; -20 gives 0.1, 0 gives 1 and 20 gives 10.
float AudioDevice::decibelToGain(float dB) { return dB <= -80.0f ? 0.0f : std::pow(10.0f, dB / 20.0f); }

bool AudioDevice::setFloat(const std::string& name, float dB) {
  const std::string channel = channelOfParameter(name);
  if (channel.empty() || !std::isfinite(dB)) {
    Log::warning("[AudioDevice] no mixer value " + name);
    return false;
  }
  // Stored with or without a device. The upper bound caps the boost at ten times.
  state().levels[channel] = std::clamp(dB, -80.0f, 20.0f);
  for (AudioPlayer* player : state().players) player->applyGain();
  return true;
}

std::optional<float> AudioDevice::getFloat(const std::string& name) {
  const std::string channel = channelOfParameter(name);
  if (channel.empty()) return std::nullopt;
  return levelOf(channel);
}

// Other known channels are multiplied with Master: both at -20 dB give 0.1 * 0.1 = 0.01. The name
// test keeps Master from counting twice.
float AudioDevice::channelGain(const std::string& channel) {
  float gain = decibelToGain(levelOf("Master"));
  if (channel != "Master" && std::find(kChannels.begin(), kChannels.end(), channel) != kChannels.end())
    gain *= decibelToGain(levelOf(channel));
  return gain;
}

void AudioDevice::attach(AudioPlayer* player) { state().players.push_back(player); }

void AudioDevice::detach(AudioPlayer* player) {
  auto& players = state().players;
  players.erase(std::remove(players.begin(), players.end(), player), players.end());
}

unsigned AudioDevice::bufferFor(const std::string& resourcePath) {
  DeviceState& s = state();
  // A cached 0 counts as an answer: a clip that failed is not tried again before close().
  if (auto it = s.buffers.find(resourcePath); it != s.buffers.end()) return it->second;
  ALuint buffer = 0;
  if (auto clip = AudioClip::load(resourcePath); clip && !clip->samples.empty()) {
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      Log::warning("[AudioDevice] cannot use clip " + resourcePath);
      alDeleteBuffers(1, &buffer);
      buffer = 0;
    }
  }
  s.buffers[resourcePath] = buffer;
  return buffer;
}

void AudioDevice::routeToReverb(unsigned source, bool on) {
#ifdef QT_HAVE_EFX
  const DeviceState& s = state();
  if (!s.slot) return;  // dry only
  // Send 0 of the source feeds the reverb slot, and AL_EFFECTSLOT_NULL unplugs it. The direct
  // sound is not touched.
  alSource3i(source, AL_AUXILIARY_SEND_FILTER, on ? static_cast<ALint>(s.slot) : AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
#else
  (void)source;
  (void)on;
#endif
}

// ---- players

AudioPlayer::AudioPlayer() { AudioDevice::attach(this); }

AudioPlayer::~AudioPlayer() {
  releaseSource();
  AudioDevice::detach(this);
}

void AudioPlayer::releaseSource() {
  // close() calls this while the device is still set, so the source is really deleted there.
  if (source_ && AudioDevice::isOpen()) {
    alSourceStop(source_);
    alDeleteSources(1, &source_);
  }
  source_ = 0;
}

void AudioPlayer::setClip(const std::string& resourcePath) {
  // Setting the same clip again does not interrupt it. A new one stops the sound and is loaded
  // only by the next play().
  if (resourcePath == clipPath_) return;
  stop();
  clipPath_ = resourcePath;
}

void AudioPlayer::setLoop(bool loop) {
  loop_ = loop;
  // As in the other setters, the value is kept for play() and also applied at once to a source
  // that exists.
  if (source_) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioPlayer::setPitch(float pitch) {
  // OpenAL takes only pitches above 0, hence the floor; NaN and infinity fall back to normal
  // speed.
  pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.01f, 16.0f) : 1.0f;
  if (source_) alSourcef(source_, AL_PITCH, pitch_);
}

void AudioPlayer::setVolume(float volume) {
  volume_ = std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
  applyGain();
}

void AudioPlayer::setOutputChannel(const std::string& channel) {
  channel_ = channel;
  applyGain();
  if (source_) AudioDevice::routeToReverb(source_, channel_ == "Reverb");
}

void AudioPlayer::applyGain() {
  if (source_) alSourcef(source_, AL_GAIN, volume_ * AudioDevice::channelGain(channel_));
}

void AudioPlayer::play() {
  if (!AudioDevice::isOpen()) {
    // With nothing to time a one-shot by, only a loop counts as playing.
    silentLoopPlaying_ = loop_;
    return;
  }
  if (!source_) {
    alGetError();
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) {
      source_ = 0;
      return;
    }
    // Placed on the listener itself, so a mono sound stays centred wherever the listener is.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
  // OpenAL refuses a new buffer on a playing source. Stopping also makes each play() start from
  // the beginning.
  alSourceStop(source_);
  const ALuint buffer = AudioDevice::bufferFor(clipPath_);
  // Buffer 0 detaches the previous clip, so a missing one leaves the player silent instead of
  // repeating the old sound.
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
  if (!buffer) return;
  // Setters called before the source existed only stored their values, so they are applied here
  // before the start.
  alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
  alSourcef(source_, AL_PITCH, pitch_);
  applyGain();
  AudioDevice::routeToReverb(source_, channel_ == "Reverb");
  alSourcePlay(source_);
}

void AudioPlayer::stop() {
  silentLoopPlaying_ = false;
  if (source_) alSourceStop(source_);
}

bool AudioPlayer::isPlaying() const {
  // No source means no device yet or no play() that got one; the flag then stands in for OpenAL's
  // state.
  if (!source_) return silentLoopPlaying_;
  ALint playing = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &playing);
  return playing == AL_PLAYING;
}

}  // namespace qt
