#pragma once

namespace qt {

// The templates of the sky: its name, the instrument disc and the toggle of
// instrumental mode with the metronome.
void registerSkyTemplates();

// Instrument pictures drawn so far (Art/Instruments/Instrument_<i>, i below this).
inline constexpr int kInstrumentPictureCount = 25;
inline constexpr int kInstrumentClipCount = 25;

}  // namespace qt
