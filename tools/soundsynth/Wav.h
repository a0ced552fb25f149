#pragma once
#include <string>

#include "Dsp.h"

namespace synth {

// 16-bit mono PCM at 44.1 kHz; samples clipped to [-1, 1]. False when the
// file cannot be written.
bool writeWav(const std::string& path, const Buffer& samples);

}  // namespace synth
