#pragma once
// What the synthesiser makes: one recipe per sound key (its definition and
// the voices of its clips) and one voice per sky instrument.
#include <functional>
#include <string>
#include <vector>

#include "Dsp.h"
#include "audio/SoundSetup.h"

namespace synth {

// Makes one clip, dry; the recipe's room, loudness and fades come after.
using Voice = std::function<Buffer(Rng& rng)>;

struct Recipe {
  Recipe(const char* key, const char* channel);

  Recipe& volume(float fixed);
  Recipe& volumes(float lo, float hi);
  Recipe& pitchRange(float lo, float hi);
  // Walks the game's five-note scale: random steps or back and forth.
  Recipe& scale(bool random, int steps = 11);
  // A seamless loop of `loopSeconds` (one voice, one clip).
  Recipe& ambience(int loopSeconds, float fadeIn, float fadeOut);
  Recipe& room(double size, double wet);
  Recipe& clip(Voice voice);

  qt::SoundSetup setup;
  Space space;
  int loopSeconds = 0;
  std::vector<Voice> voices;
};

std::vector<Recipe> soundRecipes();

struct Instrument {
  const char* name;  // for the listing only
  Voice voice;
};
// One per sky element index, 0 .. 24.
std::vector<Instrument> skyInstruments();

}  // namespace synth
