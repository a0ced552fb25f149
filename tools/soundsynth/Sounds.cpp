// The game's sound set. One soft, coherent palette: koto plucks for moons
// and icons, small bells and bowls, wood and bamboo taps, water drops, a
// deep gong, paper, and the air of the turning box — all in the five-note In
// scale on D (D, E♭, G, A, B♭), so that anything sounding together agrees.
//
// Keys the game walks over its scale (`scale(...)`) are pitched a tritone
// above their scale's root (tuning::halftoneBase): the game plays them from
// −6 to +18 semitones, which lands on root .. two octaves up, every step in
// the scale.
#include <cmath>

#include "Ambience.h"
#include "Recipes.h"
#include "Voices.h"

namespace synth {

using namespace tuning;
using qt::PitchMode;
using qt::VolumeMode;
using qt::SoundChannels::ELEMENT_AMBIENT;
using qt::SoundChannels::GAME_AMBIENT;
using qt::SoundChannels::SFX;

// Sets only the name and the channel. Whatever the chained calls below don't touch keeps the
// default of its type.
Recipe::Recipe(const char* key, const char* channel) {
  setup.name = key;
  setup.channel = channel;
}

Recipe& Recipe::volume(float fixed) {
  setup.volumeMode = VolumeMode::Fixed;
  setup.volumeFixed = fixed;
  return *this;
}

Recipe& Recipe::volumes(float lo, float hi) {
  setup.volumeMode = VolumeMode::Range;
  setup.volumeRange = {lo, hi};
  setup.volumeFixed = (lo + hi) * 0.5f;
  return *this;
}

// Writes the same pitch mode as scale(), so a recipe can use one or the other; if both are
// chained, the last call decides.
Recipe& Recipe::pitchRange(float lo, float hi) {
  setup.pitchMode = PitchMode::Range;
  setup.pitchRange = {lo, hi};
  return *this;
}

// The halftone mode set here also tells main() to band-limit the clips, because they will be
// played far above their rendered pitch. Clips of such a key should be built on halftoneBase(), or
// the walk lands beside the scale.
Recipe& Recipe::scale(bool random, int steps) {
  setup.pitchMode = PitchMode::Halftones;
  setup.halftonesRandom = random;
  setup.halftonesVariations = steps;
  return *this;
}

// Marks the key as a loop, which main() accepts only with exactly one clip. The length is a
// promise about that clip: a buffer that isn't exactly this many seconds long is rejected, so the
// loop function must be given the same number.
Recipe& Recipe::ambience(int seconds, float fadeIn, float fadeOut) {
  setup.isAmbientLoop = true;
  setup.ambientFadeInSeconds = fadeIn;
  setup.ambientFadeOutSeconds = fadeOut;
  loopSeconds = seconds;
  return *this;
}

// Overwrites room and wet only; the rest of the space keeps its defaults. For one-shots main()
// also derives an argument of the reverb call from the room size.
Recipe& Recipe::room(double size, double wet) {
  space.room = size;
  space.wet = wet;
  return *this;
}

// Call order gives the clip its number: the first becomes <Key>_0, the second <Key>_1. The number
// also enters the random seed, so appending a clip leaves the earlier ones as they were, while
// reordering changes their noise.
Recipe& Recipe::clip(Voice voice) {
  voices.push_back(std::move(voice));
  return *this;
}

namespace {

// Roots of the walked keys.
const double MOON_ROOT = D4;  // moons: D4 .. D6
// Goes through halftoneBase() for the keys that are walked. ElementProgressStart isn't walked and
// uses the root as it stands, so it sounds the same D5 on which the walk of
// ElementProgressContinued begins.
const double BELL_ROOT = D5;  // vocabulary bell and pop-up notes: D5 .. D7
const double BOWL_ROOT = D4;  // narrative bowl: D4 .. D6

// Shares one texture between the arrival sounds, which choose only length and direction: toHz
// above fromHz gives a rising sweep, as in ToElement, and below it a falling one, as in ToWorld.
Buffer airTurn(double seconds, double fromHz, double toHz, uint64_t seed) {
  return swish(seconds, fromHz, toHz, 0.8, 0.35, seed);
}

}  // namespace

// Builds descriptions only; the voices run later, in main(). Each key may appear once, must be in
// the key table and must agree with it about being a loop. Seeds come from key and clip number, so
// the order of the recipes doesn't change the audio, but renaming a key does. The dB values inside
// a clip matter only relative to each other, since the finished one-shot is normalised; use
// volume() to make a whole sound louder in the game.
std::vector<Recipe> soundRecipes() {
  std::vector<Recipe> r;

  // ---- taps, toggles, drags
  r.push_back(Recipe("AnyTap", SFX)
                  .pitchRange(0.95f, 1.05f)
                  .volumes(0.18f, 0.26f)
                  .room(0.3, 0.1)
                  .clip([](Rng& g) { return wood(inScale(D5, 5), 0.035, 0.3, 0.5, g.next()); })
                  .clip([](Rng& g) { return wood(inScale(D5, 4), 0.035, 0.3, 0.5, g.next()); })
                  .clip([](Rng& g) { return wood(inScale(D5, 3), 0.04, 0.4, 0.45, g.next()); })
                  .clip([](Rng& g) { return wood(inScale(D5, 6), 0.03, 0.2, 0.55, g.next()); }));

  // The two clips are mirror images: steps 7 then 5, and 5 then 7, with 60 ms between the taps.
  // The second tap is 2 dB softer in both, so the direction is carried by pitch alone.
  r.push_back(Recipe("SwitchGoalDisplay", SFX)
                  .pitchRange(0.97f, 1.03f)
                  .volume(0.4f)
                  .room(0.3, 0.12)
                  .clip([](Rng& g) {
                    // Each add() finishes before the arguments of the next one are evaluated, so
                    // the parts draw their seeds from top to bottom. Swapping two lines therefore
                    // changes the noise of both parts, here and in the other chained mixes.
                    return Mix()
                        .add(wood(inScale(D5, 7), 0.025, 0.2, 0.7, g.next()), 0.0, -18)
                        .add(wood(inScale(D5, 5), 0.03, 0.3, 0.6, g.next()), 0.06, -20)
                        .done();
                  })
                  .clip([](Rng& g) {
                    return Mix()
                        .add(wood(inScale(D5, 5), 0.03, 0.3, 0.6, g.next()), 0.0, -18)
                        .add(wood(inScale(D5, 7), 0.025, 0.2, 0.7, g.next()), 0.06, -20)
                        .done();
                  }));

  // The swish rises and lies 10 dB under the pluck, so it colours the attack without covering the
  // note. LineDragStop answers with a falling swish.
  r.push_back(Recipe("LineDragStart", SFX)
                  .pitchRange(0.96f, 1.04f)
                  .volume(0.35f)
                  .room(0.4, 0.15)
                  .clip([](Rng& g) {
                    return Mix()
                        .add(softPluck(inScale(D4, 3), g.next(), 0.3, 0.6), 0.0, -18)
                        .add(swish(0.14, 1500, 3200, 1.0, 0.6, g.next()), 0.0, -28)
                        .done();
                  })
                  .clip([](Rng& g) {
                    return Mix()
                        .add(softPluck(inScale(D4, 2), g.next(), 0.3, 0.6), 0.0, -18)
                        .add(swish(0.14, 1400, 3000, 1.0, 0.6, g.next()), 0.0, -28)
                        .done();
                  }));

  r.push_back(Recipe("LineDragStop", SFX)
                  .pitchRange(0.96f, 1.04f)
                  .volume(0.35f)
                  .room(0.4, 0.15)
                  .clip([](Rng& g) {
                    // Knock and pluck share one pitch and start 10 ms apart, which fuses them into
                    // a single damped note. Changing the pitch of one means changing the other.
                    return Mix()
                        .add(wood(D4, 0.08, 0.5, 0.3, g.next()), 0.0, -18)
                        .add(softPluck(D4, g.next(), 0.25, 0.5), 0.01, -22)
                        .add(swish(0.22, 2600, 800, 1.0, 0.3, g.next()), 0.0, -28)
                        .done();
                  })
                  .clip([](Rng& g) {
                    return Mix()
                        .add(wood(inScale(D3, 3), 0.08, 0.5, 0.3, g.next()), 0.0, -18)
                        .add(softPluck(inScale(D3, 3), g.next(), 0.25, 0.5), 0.01, -22)
                        .add(swish(0.22, 2400, 700, 1.0, 0.3, g.next()), 0.0, -28)
                        .done();
                  }));

  // One clip sweeps upwards and the other downwards, so repeated swipes don't all move the same
  // way. The crumble sits 12 dB under the sweep as grain.
  r.push_back(Recipe("SwipeScratch", SFX)
                  .pitchRange(0.9f, 1.1f)
                  .volume(0.35f)
                  .room(0.3, 0.1)
                  .clip([](Rng& g) {
                    return Mix()
                        .add(swish(0.4, 900, 3200, 1.2, 0.45, g.next()), 0.0, -18)
                        .add(crumble(0.35, 220, g.next()), 0.03, -30)
                        .done();
                  })
                  .clip([](Rng& g) {
                    return Mix()
                        .add(swish(0.36, 3000, 1000, 1.2, 0.4, g.next()), 0.0, -18)
                        .add(crumble(0.3, 220, g.next()), 0.02, -30)
                        .done();
                  }));

  r.push_back(Recipe("TextCrumble", SFX)
                  .pitchRange(0.9f, 1.1f)
                  .volumes(0.2f, 0.3f)
                  .room(0.3, 0.12)
                  .clip([](Rng& g) { return crumble(0.8, 260, g.next()); })
                  .clip([](Rng& g) { return crumble(0.7, 220, g.next()); })
                  .clip([](Rng& g) { return crumble(0.9, 300, g.next()); }));

  // ---- black puzzle: moons on a koto, drops of water, the ocean
  r.push_back(Recipe("MoonStart", SFX)
                  .scale(true)
                  .volume(0.5f)
                  .room(0.55, 0.22)
                  .clip([](Rng& g) { return koto(halftoneBase(MOON_ROOT), g.next(), 0.75, 0.12); })
                  .clip([](Rng& g) { return koto(halftoneBase(MOON_ROOT), g.next(), 0.65, 0.2); }));

  // Both clips use the same base because the game adds the walk to whichever clip it plays. They
  // may differ in decay and length, as here, but a different base would move one of them to other
  // notes.
  r.push_back(Recipe("MoonTransit", SFX)
                  .scale(true)
                  .volume(0.45f)
                  .room(0.55, 0.22)
                  .clip([](Rng& g) { return softPluck(halftoneBase(MOON_ROOT), g.next(), 1.3, 2.0); })
                  .clip([](Rng& g) { return softPluck(halftoneBase(MOON_ROOT), g.next(), 1.1, 1.8); }));

  // The repeat comes 90 ms later and 3 dB softer, so one event is heard as a double stroke.
  r.push_back(Recipe("MoonAdditional", SFX).scale(true).volume(0.45f).room(0.55, 0.22).clip([](Rng& g) {
    // The walk transposes the whole clip, so only intervals that fit at every step can be added to
    // the base. The octave, base * 2.0, does: at -6 semitones the pair sounds D4 and D5, at +18 it
    // sounds D6 and D7.
    const double base = halftoneBase(MOON_ROOT);
    return Mix()
        .add(koto(base, g.next(), 0.7, 0.15, 1.2), 0.0, -18)
        .add(koto(base, g.next(), 0.6, 0.18, 1.2), 0.09, -21)
        .add(koto(base * 2.0, g.next(), 0.5, 0.3, 1.0), 0.0, -28)
        .done();
  }));

  // Not walked, so the notes are written at their sounding pitch, without halftoneBase(). The
  // three plucks climb from D4 to D5 at 90 ms intervals, and the bell enters 40 ms after the last,
  // an octave above it.
  r.push_back(Recipe("MoonLast", SFX).volume(0.55f).room(0.6, 0.25).clip([](Rng& g) {
    return Mix()
        .add(koto(D4, g.next()), 0.0, -18)
        .add(koto(inScale(D4, 3), g.next()), 0.09, -19)
        .add(koto(D5, g.next()), 0.18, -19)
        .add(ring(BellKind::Rin, semitones(D5, 12), g.next(), 3.0, 0.6, 0.4), 0.22, -26)
        .done();
  }));

  // Passes its own number of variations, 8, in place of the default that the other walked keys
  // take.
  r.push_back(Recipe("DropReachingMoon", SFX)
                  .scale(true, 8)
                  .volumes(0.35f, 0.45f)
                  .room(0.5, 0.25)
                  .clip([](Rng& g) { return waterDrop(halftoneBase(D5), 0.45, 0.2, g.next()); })
                  .clip([](Rng& g) { return waterDrop(halftoneBase(D5), 0.3, 0.17, g.next()); }));

  // Three drops climb, steps 0, 2, 3 or 1, 3, 5, at 70 ms intervals, the last 1 dB louder. The
  // pitch range shifts a clip as a whole, by up to about 0.7 semitones, so the intervals between
  // its drops hold.
  r.push_back(Recipe("DancingDropsForth", SFX)
                  .pitchRange(0.96f, 1.04f)
                  .volume(0.4f)
                  .room(0.5, 0.25)
                  .clip([](Rng& g) {
                    return Mix()
                        .add(waterDrop(D5, 0.4, 0.12, g.next()), 0.0, -20)
                        .add(waterDrop(inScale(D5, 2), 0.4, 0.12, g.next()), 0.07, -20)
                        .add(waterDrop(inScale(D5, 3), 0.4, 0.14, g.next()), 0.14, -19)
                        .done();
                  })
                  .clip([](Rng& g) {
                    return Mix()
                        .add(waterDrop(inScale(D5, 1), 0.4, 0.12, g.next()), 0.0, -20)
                        .add(waterDrop(inScale(D5, 3), 0.4, 0.12, g.next()), 0.07, -20)
                        .add(waterDrop(inScale(D5, 5), 0.4, 0.14, g.next()), 0.14, -19)
                        .done();
                  }));

  // Plays the steps of DancingDropsForth in reverse, 3, 2, 0 and 5, 3, 1, with the accent now on
  // the first drop. The two recipes are a pair: a change to the steps of one belongs in the other
  // as well.
  r.push_back(Recipe("DancingDropsBack", SFX)
                  .pitchRange(0.96f, 1.04f)
                  .volume(0.4f)
                  .room(0.5, 0.25)
                  .clip([](Rng& g) {
                    return Mix()
                        .add(waterDrop(inScale(D5, 3), 0.4, 0.12, g.next()), 0.0, -19)
                        .add(waterDrop(inScale(D5, 2), 0.4, 0.12, g.next()), 0.07, -20)
                        .add(waterDrop(D5, 0.4, 0.14, g.next()), 0.14, -20)
                        .done();
                  })
                  .clip([](Rng& g) {
                    return Mix()
                        .add(waterDrop(inScale(D5, 5), 0.4, 0.12, g.next()), 0.0, -19)
                        .add(waterDrop(inScale(D5, 3), 0.4, 0.12, g.next()), 0.07, -20)
                        .add(waterDrop(inScale(D5, 1), 0.4, 0.14, g.next()), 0.14, -20)
                        .done();
                  }));

  r.push_back(Recipe("DropsReachingOcean", SFX).pitchRange(0.96f, 1.04f).volume(0.5f).room(0.6, 0.3).clip([](Rng& g) {
    Mix m;
    m.add(swish(1.4, 350, 1500, 0.6, 0.3, g.next()), 0.0, -26);
    // Nominal starts run from 0.05 s to 0.05 + 0.09 * 6 = 0.59 s. The jitter of up to 0.04 s is
    // smaller than the 0.09 s spacing, so the drops never overtake each other. Levels fall from
    // -21 to -25.8 dB, which keeps even the last one just above the -26 dB swish.
    for (int d = 0; d < 7; ++d)
      m.add(waterDrop(inScale(D5, g.below(6)), 0.4, 0.12, g.next()), 0.05 + 0.09 * d + g.range(0, 0.04), -21 - d * 0.8);
    return m.done();
  }));

  // The parts hand over to each other: the sweep starts alone, the chord joins at 0.2 s, and the
  // bowl waits until 2.0 s, shortly before the 2.6 s sweep runs out.
  r.push_back(Recipe("IslandRising", SFX).volume(0.5f).room(0.7, 0.3).clip([](Rng& g) {
    return Mix()
        .add(swish(2.6, 60, 320, 0.7, 0.75, g.next()), 0.0, -20)
        .add(sho({D3, semitones(D3, 7), D4}, 1.9, 1.6, g.next()), 0.2, -22)
        .add(ring(BellKind::Bowl, D4, g.next(), 3.5, 0.6, 0.3), 2.0, -24)
        .done();
  }));

  // Two bells a half tone apart, equally loud and struck together, beat against each other, which
  // makes the clash. At concert pitch D5 and its neighbour are about 587 and 622 Hz, so they beat
  // some 35 times a second. The half tone is one the scale contains.
  r.push_back(Recipe("CrossingLinesImpulse", SFX)
                  .pitchRange(0.98f, 1.02f)
                  .volume(0.45f)
                  .room(0.45, 0.2)
                  .clip([](Rng& g) {
                    return Mix()
                        .add(ring(BellKind::Rin, D5, g.next(), 1.6, 0.35, 0.6), 0.0, -20)
                        .add(ring(BellKind::Rin, semitones(D5, 1), g.next(), 1.6, 0.35, 0.6), 0.0, -20)
                        .add(wood(D3, 0.09, 0.4, 0.3, g.next()), 0.0, -19)
                        .done();
                  })
                  .clip([](Rng& g) {
                    // The same clash a fourth lower, on the other half tone of the scale, 7 and 8
                    // semitones above D4.
                    return Mix()
                        .add(ring(BellKind::Chime, semitones(D4, 7), g.next(), 1.4, 0.5, 0.6), 0.0, -20)
                        .add(ring(BellKind::Chime, semitones(D4, 8), g.next(), 1.4, 0.5, 0.6), 0.0, -20)
                        .add(wood(semitones(D3, 7), 0.09, 0.4, 0.3, g.next()), 0.0, -19)
                        .done();
                  }));

  // The 24 appears twice, here for the setup and below for the generator, and the two must match:
  // at 44.1 kHz the clip has to hold exactly 1,058,400 samples.
  r.push_back(
      Recipe("OceanAmbient", ELEMENT_AMBIENT).volume(0.6f).ambience(24, 4.0f, 2.0f).room(0.6, 0.15).clip([](Rng& g) {
        return oceanLoop(24, g.next());
      }));

  r.push_back(Recipe("CrossingLinesAmbient", ELEMENT_AMBIENT)
                  .volume(0.35f)
                  .ambience(8, 0.4f, 0.8f)
                  .room(0.5, 0.2)
                  .clip([](Rng& g) { return crossingLinesLoop(8, g.next()); }));

  // ---- green puzzle
  r.push_back(Recipe("PuzzleGreenBudanDrop", SFX)
                  .pitchRange(0.95f, 1.05f)
                  .volumes(0.4f, 0.5f)
                  .room(0.45, 0.2)
                  .clip([](Rng& g) {
                    // The knock is the same scale step one octave above the drum and 6 dB under
                    // it, so it adds attack and not a second note.
                    return Mix()
                        .add(drum(inScale(D3, 2), 0.3, 0.25, 0.2, g.next()), 0.0, -18)
                        .add(wood(inScale(D4, 2), 0.05, 0.7, 0.3, g.next()), 0.0, -24)
                        .done();
                  })
                  .clip([](Rng& g) {
                    return Mix()
                        .add(drum(inScale(D3, 3), 0.3, 0.25, 0.2, g.next()), 0.0, -18)
                        .add(wood(inScale(D4, 3), 0.05, 0.7, 0.3, g.next()), 0.0, -24)
                        .done();
                  }));

  // ---- world map, icons, words
  r.push_back(Recipe("ElementProgressStart", SFX).volume(0.45f).room(0.5, 0.22).clip([](Rng& g) {
    return Mix()
        .add(wood(inScale(D4, 5), 0.05, 0.6, 0.4, g.next()), 0.0, -19)
        .add(ring(BellKind::Chime, BELL_ROOT, g.next(), 2.0, 0.9, 0.35), 0.02, -21)
        .done();
  }));

  // Not random: the walk goes through the steps in order, so continued progress is heard as a
  // melody.
  r.push_back(Recipe("ElementProgressContinued", SFX).scale(false).volume(0.35f).room(0.5, 0.22).clip([](Rng& g) {
    return ring(BellKind::Glass, halftoneBase(BELL_ROOT), g.next(), 1.6, 0.8, 0.45);
  }));

  r.push_back(Recipe("ElementProgressEnd", SFX).volume(0.5f).room(0.6, 0.28).clip([](Rng& g) {
    // Without a walk the bells keep their written pitches: D5, the fifth above and the octave, 80
    // ms apart and each 1 dB softer. The wood marks the onset underneath.
    return Mix()
        .add(wood(inScale(D4, 5), 0.05, 0.6, 0.4, g.next()), 0.0, -22)
        .add(ring(BellKind::Chime, D5, g.next(), 2.5, 1.0, 0.35), 0.0, -20)
        .add(ring(BellKind::Chime, semitones(D5, 7), g.next(), 2.5, 1.0, 0.35), 0.08, -21)
        .add(ring(BellKind::Glass, semitones(D5, 12), g.next(), 2.5, 1.0, 0.4), 0.16, -22)
        .done();
  }));

  r.push_back(Recipe("ElementVocabularyTap", SFX).scale(true).volume(0.45f).room(0.55, 0.25).clip([](Rng& g) {
    return ring(BellKind::Rin, halftoneBase(BELL_ROOT), g.next(), 2.5, 0.5, 0.4);
  }));

  // The bell enters 10 ms after the knock and 8 dB below it, so the wood leads and the glass is
  // only a shimmer on top.
  r.push_back(Recipe("IconAdditional", SFX).pitchRange(0.97f, 1.03f).volume(0.4f).room(0.45, 0.2).clip([](Rng& g) {
    return Mix()
        .add(wood(inScale(D4, 4), 0.05, 0.8, 0.4, g.next()), 0.0, -18)
        .add(ring(BellKind::Glass, semitones(D5, 7), g.next(), 1.2, 0.6, 0.4), 0.01, -26)
        .done();
  }));

  r.push_back(Recipe("SolutionButtonPressed", SFX).volume(0.45f).room(0.55, 0.25).clip([](Rng& g) {
    // 12 and 19 semitones are an octave and an octave plus a fifth above D5. The knock, at the
    // same moment as the first bell, stays 5 dB below it.
    return Mix()
        .add(ring(BellKind::Rin, semitones(D5, 12), g.next(), 2.5, 0.6, 0.6), 0.0, -19)
        .add(ring(BellKind::Glass, semitones(D5, 19), g.next(), 1.5, 0.6, 0.5), 0.05, -25)
        .add(wood(inScale(D4, 5), 0.04, 0.5, 0.5, g.next()), 0.0, -24)
        .done();
  }));

  r.push_back(
      Recipe("WorldAmbient", GAME_AMBIENT).volume(0.5f).ambience(24, 4.0f, 2.0f).room(0.6, 0.2).clip([](Rng& g) {
        return worldLoop(24, g.next());
      }));

  r.push_back(
      Recipe("OverviewAmbient", GAME_AMBIENT).volume(0.55f).ambience(32, 4.0f, 3.0f).room(0.85, 0.3).clip([](Rng& g) {
        return overviewLoop(32, g.next());
      }));

  // ---- narrative
  r.push_back(Recipe("NarrativeMetal", SFX).scale(false).volume(0.4f).room(0.6, 0.25).clip([](Rng& g) {
    return ring(BellKind::Bowl, halftoneBase(BOWL_ROOT), g.next(), 3.5, 0.6, 0.45);
  }));

  r.push_back(Recipe("NarrativeParticles", SFX).volume(0.3f).room(0.6, 0.3).clip([](Rng& g) {
    Mix m;
    // The spacing of 0.12 s exceeds the jitter of at most 0.05 s, so the bells stay in order. Each
    // is 0.6 dB softer, from -22 down to -26.8 dB, and the shower thins out as it goes.
    for (int k = 0; k < 9; ++k)
      m.add(ring(BellKind::Glass, inScale(semitones(D5, 12), g.below(7)), g.next(), 1.2, 0.5, 0.5),
            0.12 * k + g.range(0.0, 0.05), -22 - k * 0.6);
    return m.done();
  }));

  r.push_back(Recipe("ParticlesAmbient", ELEMENT_AMBIENT)
                  .volume(0.35f)
                  .ambience(12, 1.5f, 2.0f)
                  .room(0.6, 0.25)
                  .clip([](Rng& g) { return particlesLoop(12, g.next()); }));

  // ---- sky metronome
  r.push_back(Recipe("SkyMetronomOne", SFX).volume(0.5f).room(0.35, 0.12).clip([](Rng& g) {
    // The second hit is 3 % higher, about half a semitone, and only 4 ms late. That is too close
    // to be heard as a separate beat, so the pair reads as one sharper click.
    return Mix()
        .add(wood(semitones(D5, 19), 0.025, 0.0, 0.9, g.next()), 0.0, -16)
        .add(wood(semitones(D5, 19) * 1.03, 0.02, 0.0, 0.9, g.next()), 0.004, -20)
        .done();
  }));
  // Marks the other beats: a fifth lower than SkyMetronomOne and with less volume. The accent
  // needs that lower volume, because finished one-shots are all normalised to one target.
  r.push_back(Recipe("SkyMetronomOther", SFX).volume(0.35f).room(0.35, 0.12).clip([](Rng& g) {
    return wood(semitones(D5, 12), 0.02, 0.1, 0.6, g.next());
  }));

  // ---- arrivals: the air of the turning box, then what greets the player
  r.push_back(
      Recipe("StartGong", SFX).volume(0.7f).room(0.85, 0.3).clip([](Rng& g) { return gong(D2, 7.0, g.next()); }));

  // Both clips rise by a fifth, D4 to A4 or G4 to D5, inside the 0.7 s sweep.
  r.push_back(Recipe("ToElement", SFX)
                  .volume(0.4f)
                  .room(0.55, 0.22)
                  .clip([](Rng& g) {
                    return Mix()
                        .add(airTurn(0.7, 500, 2200, g.next()), 0.0, -24)
                        .add(koto(D4, g.next(), 0.6, 0.15, 1.2, 1.6), 0.15, -20)
                        .add(koto(semitones(D4, 7), g.next(), 0.6, 0.15, 1.2, 1.6), 0.27, -20)
                        .done();
                  })
                  .clip([](Rng& g) {
                    return Mix()
                        .add(airTurn(0.7, 500, 2200, g.next()), 0.0, -24)
                        .add(koto(semitones(D4, 5), g.next(), 0.6, 0.15, 1.2, 1.6), 0.15, -20)
                        .add(koto(D5, g.next(), 0.6, 0.15, 1.2, 1.6), 0.27, -20)
                        .done();
                  }));

  // Everything falls: the sweep from 3000 to 600 Hz and the plucks from D5 through A4 to G4. The
  // last pluck decays more slowly, so the phrase comes to rest.
  r.push_back(Recipe("PuzzleRepeat", SFX).volume(0.45f).room(0.55, 0.22).clip([](Rng& g) {
    return Mix()
        .add(swish(0.7, 3000, 600, 0.8, 0.2, g.next()), 0.0, -24)
        .add(koto(D5, g.next(), 0.55, 0.2, 1.0, 1.4), 0.1, -20)
        .add(koto(semitones(D4, 7), g.next(), 0.55, 0.2, 1.0, 1.4), 0.2, -20)
        .add(koto(semitones(D4, 5), g.next(), 0.55, 0.2, 1.2, 1.6), 0.3, -20)
        .done();
  }));

  // The low bowl comes first, as a floor, and the three chimes climb from D5 to D6 above it at 80
  // ms intervals, each 1 dB softer.
  r.push_back(Recipe("ToOtherWorld", SFX).volume(0.45f).room(0.7, 0.28).clip([](Rng& g) {
    return Mix()
        .add(airTurn(1.0, 300, 1800, g.next()), 0.0, -23)
        .add(ring(BellKind::Bowl, D4, g.next(), 3.0, 0.5, 0.3), 0.2, -24)
        .add(ring(BellKind::Chime, D5, g.next(), 2.2, 0.9, 0.35), 0.25, -21)
        .add(ring(BellKind::Chime, semitones(D5, 7), g.next(), 2.2, 0.9, 0.35), 0.33, -22)
        .add(ring(BellKind::Chime, semitones(D5, 12), g.next(), 2.2, 0.9, 0.35), 0.41, -23)
        .done();
  }));

  // Sweeps downwards and ends on one low string, unlike ToElement with its rising air and rising
  // pair of notes.
  r.push_back(Recipe("ToWorld", SFX)
                  .volume(0.4f)
                  .room(0.6, 0.25)
                  .clip([](Rng& g) {
                    return Mix()
                        .add(airTurn(0.8, 2000, 400, g.next()), 0.0, -23)
                        .add(koto(D3, g.next(), 0.5, 0.2, 1.8, 2.2), 0.18, -19)
                        .done();
                  })
                  .clip([](Rng& g) {
                    return Mix()
                        .add(airTurn(0.8, 2000, 400, g.next()), 0.0, -23)
                        .add(koto(semitones(D3, 7), g.next(), 0.5, 0.2, 1.8, 2.2), 0.18, -19)
                        .done();
                  }));

  r.push_back(Recipe("ToOverview", SFX).volume(0.45f).room(0.8, 0.3).clip([](Rng& g) {
    return Mix()
        .add(airTurn(1.2, 200, 1200, g.next()), 0.0, -23)
        .add(sho({D4, semitones(D4, 7), D5}, 0.9, 0.5, g.next()), 0.2, -21)
        .done();
  }));

  r.push_back(Recipe("ToSettings", SFX).volume(0.35f).room(0.45, 0.18).clip([](Rng& g) {
    // Doubling the frequency moves the steps up an octave while they stay in the scale. The two
    // knocks rise, 0.12 s apart.
    return Mix()
        .add(airTurn(0.6, 700, 2400, g.next()), 0.0, -24)
        .add(wood(inScale(D4, 3) * 2.0, 0.06, 0.8, 0.35, g.next()), 0.2, -19)
        .add(wood(inScale(D4, 5) * 2.0, 0.06, 0.8, 0.35, g.next()), 0.32, -20)
        .done();
  }));

  r.push_back(Recipe("ToShop", SFX).volume(0.4f).room(0.55, 0.22).clip([](Rng& g) {
    return Mix()
        .add(airTurn(0.7, 600, 2600, g.next()), 0.0, -24)
        .add(ring(BellKind::Chime, semitones(D5, 7), g.next(), 1.8, 0.8, 0.4), 0.2, -20)
        .add(ring(BellKind::Chime, semitones(D5, 12), g.next(), 1.8, 0.8, 0.4), 0.3, -21)
        .done();
  }));

  r.push_back(Recipe("ToSpecial", SFX).volume(0.4f).room(0.6, 0.25).clip([](Rng& g) {
    return Mix()
        .add(airTurn(0.7, 500, 2000, g.next()), 0.0, -24)
        .add(shakuhachi(semitones(D4, 7), 0.5, g.next(), -60), 0.15, -20)
        .done();
  }));

  // None of the voices captures anything, and each draws from the generator passed to it. That is
  // what lets main() run them on several threads at once; a new voice must not keep shared state.
  return r;
}

}  // namespace synth
