// The sky's instruments, one per element index: plucked, blown and struck,
// each a short note or phrase in the same Yo scale on D (D E G A B, no
// half-tone steps), so that any of them sounded together in instrumental mode
// make a chord without a rub.
#include "Recipes.h"
#include "Voices.h"

namespace synth {

using namespace tuning;

namespace {

// The Yo pentatonic: whole tones and minor thirds only.
double yo(double root, int step) {
  // Semitone offsets of the five degrees above the root. A sixth step starts again at offset 0
  // with 12 added.
  static constexpr int YO[5] = {0, 2, 5, 7, 9};
  // Rounds towards minus infinity; plain integer division rounds towards zero and would leave a
  // negative degree to index YO. Step -1 gives octave -1 and degree 4, so 9 - 12 = -3 semitones;
  // step -5 gives octave -1 and degree 0, exactly an octave down.
  const int octave = step >= 0 ? step / 5 : -((-step + 4) / 5);
  const int degree = step - octave * 5;
  return semitones(root, YO[degree] + 12.0 * octave);
}

// Starts note k at k * spacing seconds, each note 0.7 dB softer than the one before, so a fourth
// note lies 2.1 dB under db. The voice runs once per note in list order, so seeds drawn inside it
// follow that order too.
Buffer phrase(const std::vector<double>& notes, double spacing, double db, const std::function<Buffer(double)>& voice) {
  Mix m;
  for (size_t k = 0; k < notes.size(); ++k) m.add(voice(notes[k]), spacing * static_cast<double>(k), db - 0.7 * k);
  return m.done();
}

// Vibrato, attack and release are fixed here, so its callers differ only in pitch, length, breath,
// harmonics and bend.
Buffer blown(double hz, double seconds, double breath, double harmonics, double bend, uint64_t seed) {
  Breath b;
  b.freq = hz;
  b.seconds = seconds;
  b.breath = breath;
  b.harmonics = harmonics;
  b.bendCents = bend;
  b.vibrato = 0.5;
  b.attack = 0.1;
  b.release = 0.3;
  b.seed = seed;
  return flute(b);
}

// Fills the same Breath settings as blown() but hands them to reed(). Breath and harmonics are
// fixed as well, and attack and release are a little shorter.
Buffer doubleReed(double hz, double seconds, double bend, uint64_t seed) {
  Breath b;
  b.freq = hz;
  b.seconds = seconds;
  b.breath = 0.15;
  b.harmonics = 0.6;
  b.bendCents = bend;
  b.vibrato = 0.5;
  b.attack = 0.08;
  b.release = 0.25;
  b.seed = seed;
  return reed(b);
}

Buffer biwa(double hz, uint64_t seed) {
  Pluck p;
  p.freq = hz;
  p.seed = seed;
  p.brightness = 0.7;
  p.position = 0.1;
  p.decay = 1.8;
  p.seconds = 2.4;
  p.damping = 0.2;
  p.buzz = 0.45;
  p.body = 0.6;
  return pluck(p);
}

}  // namespace

// Position in this list is the instrument's identity: main() takes both the file number and the
// random seed from it. Inserting or moving an entry renames and reseeds the ones it displaces, and
// a change in the count must be matched in SKY_INSTRUMENTS.
std::vector<Instrument> skyInstruments() {
  std::vector<Instrument> list;
  const auto add = [&](const char* name, Voice v) { list.push_back({name, std::move(v)}); };

  add("koto", [](Rng& g) { return koto(D4, g.next(), 0.75, 0.12, 2.0, 2.6); });
  add("shakuhachi", [](Rng& g) { return shakuhachi(semitones(D4, 7), 1.4, g.next(), -60); });
  add("taiko", [](Rng& g) { return drum(semitones(D2, 7), 0.15, 0.7, 0.5, g.next()); });
  add("rin", [](Rng& g) { return ring(BellKind::Rin, D5, g.next(), 3.0, 0.7, 0.5); });
  // The inner lambda may hold g by reference because phrase() calls it before this voice returns.
  add("shamisen", [](Rng& g) {
    return phrase({semitones(D3, 7), D4}, 0.25, -18, [&](double hz) { return shamisen(hz, g.next()); });
  });
  add("ryuteki", [](Rng& g) { return blown(D5, 1.2, 0.2, 0.7, -100, g.next()); });
  add("mokugyo", [](Rng& g) {
    return phrase({yo(D4, 3), yo(D4, 3)}, 0.25, -18, [&](double hz) { return wood(hz, 0.06, 0.9, 0.4, g.next()); });
  });
  // At 35 ms apart the three notes start within 0.07 s, so they are heard as one strum and not as
  // a melody.
  add("biwa", [](Rng& g) {
    return phrase({D3, semitones(D3, 7), D4}, 0.035, -19, [&](double hz) { return biwa(hz, g.next()); });
  });
  add("sho", [](Rng& g) { return sho({D4, semitones(D4, 5), semitones(D4, 7), D5}, 1.6, 0.4, g.next()); });
  add("kane", [](Rng& g) { return ring(BellKind::Kane, semitones(D5, 7), g.next(), 2.0, 0.6, 0.8); });
  // Step 2 is 5 semitones above D5. The four strokes start within 0.24 s while each lasts 1.4 s,
  // so they ring over one another; a fresh seed per stroke keeps them from being identical.
  add("koto tremolo", [](Rng& g) {
    return phrase({yo(D5, 2), yo(D5, 2), yo(D5, 2), yo(D5, 2)}, 0.08, -18,
                  [&](double hz) { return koto(hz, g.next(), 0.7, 0.12, 1.0, 1.4); });
  });
  add("hichiriki", [](Rng& g) { return doubleReed(semitones(D4, 5), 1.3, -90, g.next()); });
  add("kotsuzumi", [](Rng& g) { return drum(yo(D3, 3), 0.45, 0.35, 0.3, g.next()); });
  add("koto phrase", [](Rng& g) {
    return phrase({D4, yo(D4, 1), yo(D4, 2), yo(D4, 3)}, 0.12, -18,
                  [&](double hz) { return koto(hz, g.next(), 0.7, 0.14, 1.5, 2.0); });
  });
  add("horagai", [](Rng& g) { return blown(D3, 1.5, 0.35, 0.9, -60, g.next()); });
  add("suzu", [](Rng& g) { return jingle(0.5, 14, g.next()); });
  add("kugo", [](Rng& g) {
    return phrase({D4, semitones(D4, 7), D5, semitones(D5, 5)}, 0.1, -18,
                  [&](double hz) { return softPluck(hz, g.next(), 1.6, 2.2); });
  });
  add("nohkan", [](Rng& g) { return blown(semitones(D5, 7), 1.1, 0.4, 0.5, 80, g.next()); });
  add("bonsho", [](Rng& g) { return ring(BellKind::Temple, D3, g.next(), 4.5, 0.7, 0.3); });
  add("shamisen phrase", [](Rng& g) {
    return phrase({D5, semitones(D4, 7), semitones(D4, 5)}, 0.18, -18,
                  [&](double hz) { return shamisen(hz, g.next(), 0.7); });
  });
  add("shakuhachi low", [](Rng& g) { return shakuhachi(D4, 2.0, g.next(), -120); });
  add("mokkin", [](Rng& g) {
    return phrase({semitones(D4, 5), semitones(D4, 7), D5}, 0.15, -18,
                  [&](double hz) { return wood(hz, 0.35, 0.5, 0.3, g.next()); });
  });
  // The notes enter 12 ms apart, a slight roll. done() returns a copy, so nothing refers to the
  // temporary Mix once the statement ends.
  add("koto chord", [](Rng& g) {
    return Mix()
        .add(koto(D4, g.next()), 0.0, -19)
        .add(koto(semitones(D4, 7), g.next()), 0.012, -19)
        .add(koto(D5, g.next()), 0.024, -20)
        .done();
  });
  add("sho high", [](Rng& g) {
    return sho({semitones(D4, 7), D5, semitones(D5, 2), semitones(D5, 5), semitones(D5, 7)}, 1.6, 0.5, g.next());
  });
  add("glass bells", [](Rng& g) {
    return phrase({semitones(D5, 12), semitones(D5, 9), semitones(D5, 7)}, 0.2, -18,
                  [&](double hz) { return ring(BellKind::Glass, hz, g.next(), 1.6, 0.8, 0.5); });
  });
  return list;
}

}  // namespace synth
