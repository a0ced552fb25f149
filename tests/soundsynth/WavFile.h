#pragma once
// Reading the clips the sound tools write: whole files and 16-bit PCM WAV.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace qt::test {

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A little-endian number of `bytes` bytes at `at`.
inline uint32_t le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

struct Wav {
  int rate = 0, channels = 0, bits = 0;
  std::vector<float> samples;
};

// A canonical 44-byte-header PCM WAV; nothing for anything else.
inline std::optional<Wav> readWav(const std::filesystem::path& path) {
  const std::string b = readFile(path);
  if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0) return std::nullopt;
  Wav w;
  w.channels = static_cast<int>(le(b, 22, 2));
  w.rate = static_cast<int>(le(b, 24, 4));
  w.bits = static_cast<int>(le(b, 34, 2));
  if (b.compare(36, 4, "data") != 0 || le(b, 20, 2) != 1) return std::nullopt;
  const size_t bytes = le(b, 40, 4);
  if (44 + bytes > b.size()) return std::nullopt;
  for (size_t i = 0; i + 1 < bytes; i += 2) w.samples.push_back(static_cast<int16_t>(le(b, 44 + i, 2)) / 32768.0f);
  return w;
}

}  // namespace qt::test
