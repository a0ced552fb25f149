#!/usr/bin/env bash
# speak_vocabulary <list> <outdir> <soundsynth> [<target LUFS>]
# Speaks every vocabulary word with espeak-ng's Japanese voice and writes
# <outdir>/Sound/Vocabulary/<key>.wav: 44.1 kHz 16-bit mono, silence trimmed,
# faded in and out so that no clip clicks, and brought to one integrated
# loudness (soundsynth --loudness, the broadcast meter; -21 LUFS unless a
# target is given) so that every word sounds equally loud, by any outside
# meter too. No word peaks above -1 dBFS: if one would, every word is levelled
# lower instead.
# <list> holds one "key<TAB>text" per line, the text in kana or, where the
# voice reads the kana wrongly, in its phoneme notation "[[...]]"; blank lines
# and "#" lines are skipped.
# A learner needs time to hear a word: one the voice says in less than
# MIN_SPEECH seconds (a single kana takes a quarter of a second at its usual
# pace) is spoken again, slower, until it lasts that long or the voice is at
# its slowest.
# The same list gives the same bytes (sox runs repeatable and undithered).
set -uo pipefail

if [ $# -lt 3 ] || [ $# -gt 4 ]; then
  echo "usage: speak_vocabulary <list> <outdir> <soundsynth> [<target LUFS>]" >&2
  exit 2
fi
list=$1
out="$2/Sound/Vocabulary"
meter=$3
[ -x "$meter" ] || { echo "[speak_vocabulary] cannot run $meter" >&2; exit 1; }

for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null || { echo "[speak_vocabulary] $tool not found" >&2; exit 1; }
done
[ -r "$list" ] || { echo "[speak_vocabulary] cannot read $list" >&2; exit 1; }
mkdir -p "$out" || exit 1
# Every clip is made again, so none of a word since dropped from the list stays behind.
rm -f "$out"/*.wav "$out"/*.ogg

# Loud enough on a phone speaker, and as loud on average as the words were
# when a shorter-framed meter levelled them, so the mix with the other sounds
# holds. At -20 the sharpest words would peak above the ceiling, which leaves
# room for the Ogg encoding's peaks to overshoot the WAV's by a tenth of a
# decibel or so.
TARGET_LUFS=${4:--21}
PEAK_CEILING_DBFS=-1
# One word with a freak peak must not take the whole vocabulary down with it:
# the common level goes at most this far under the target, and a word that
# would still peak too high fails.
MOST_LOWERED_DB=4
[[ "$TARGET_LUFS" =~ ^-[0-9]+([.][0-9]+)?$ ]] || { echo "[speak_vocabulary] unusable target '$TARGET_LUFS'" >&2; exit 2; }

# Words shorter than this many seconds are said again at the next slower rate
# (words a minute; 175 is the voice's own pace, 80 its slowest).
MIN_SPEECH=0.55
RATES="175 150 130 115 100 90 80"

# Integrated loudness in LUFS and sample peak in dBFS of a clip, on one line.
measure() {
  sox -D -R "$1" -e floating-point -b 32 -L -t raw - | "$meter" --loudness 44100
}

# Outside meters measure whole 400 ms blocks a 100 ms hop apart and nothing of
# a clip shorter than a block, so every clip is padded with silence to a
# length on that grid: each block is whole, no tail of a word falls between
# the last block and the end, and the figure our meter levels by is the one
# they read from the shipped file. Some Ogg decoders lose a little of the end
# of a clip (128 samples, seen), which would cost the last block, so the clip
# runs a quarter hop past it: too short a tail for any meter to measure.
# <samples of the word> -> samples of silence after it, given LEAD samples
# before it and at least TAIL after it.
BLOCK=17640
HOP=4410
LEAD=882
TAIL=2205
MARGIN=1102
tail_padding() {
  awk -v n="$1" -v lead=$LEAD -v tail=$TAIL -v block=$BLOCK -v hop=$HOP -v margin=$MARGIN 'BEGIN {
    total = n + lead + tail
    if (total < block) total = block
    else total = block + int((total - block + hop - 1) / hop) * hop
    print total + margin - n - lead
  }'
}

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/shaped" "$work/levels" || exit 1
failed=0
line_number=0
while IFS= read -r line || [ -n "$line" ]; do
  line_number=$((line_number + 1))
  line=${line%$'\r'}
  [ -z "${line//[[:space:]]/}" ] && continue
  [ "${line:0:1}" = "#" ] && continue
  if [[ "$line" != *$'\t'* ]]; then
    echo "[speak_vocabulary] line $line_number: expected key<TAB>kana" >&2
    failed=$((failed + 1))
    continue
  fi
  key=${line%%$'\t'*}
  kana=${line#*$'\t'}
  # Keys become file names: keep them plain.
  if [[ ! "$key" =~ ^[A-Za-z0-9_][A-Za-z0-9_.-]*$ ]]; then
    echo "[speak_vocabulary] line $line_number: unusable key '$key'" >&2
    failed=$((failed + 1))
    continue
  fi
  if [ -z "${kana//[[:space:]]/}" ]; then
    echo "[speak_vocabulary] line $line_number: no kana for $key" >&2
    failed=$((failed + 1))
    continue
  fi
  # Text on standard input, so kana can never be taken for an option. Trim
  # the voice's silence at both ends and resample; slower while too short.
  spoke=""
  for rate in $RATES; do
    if ! printf '%s' "$kana" | espeak-ng -v ja -s "$rate" -w "$work/raw.wav" --stdin 2>"$work/err"; then
      spoke="espeak-ng failed for $key: $(head -c 200 "$work/err")"
      break
    fi
    if ! sox -D -R "$work/raw.wav" -r 44100 -c 1 -b 32 "$work/trimmed.wav" \
           silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse 2>"$work/err" ||
       ! length=$(soxi -D "$work/trimmed.wav" 2>"$work/err"); then
      spoke="sox failed for $key: $(head -c 200 "$work/err")"
      break
    fi
    spoke=ok
    awk -v l="$length" -v m=$MIN_SPEECH 'BEGIN { exit !(l >= m) }' && break
  done
  if [ "$spoke" != ok ]; then
    echo "[speak_vocabulary] ${spoke:-no speech for $key}" >&2
    failed=$((failed + 1))
    continue
  fi
  # Fade (5 ms in, 30 ms out) and leave a breath of silence around it, up to
  # the block grid.
  if ! sox -D -R "$work/trimmed.wav" "$work/faded.wav" fade h 0.005 -0 0.03 2>"$work/err" ||
     ! samples=$(soxi -s "$work/faded.wav" 2>"$work/err") ||
     ! sox -D -R "$work/faded.wav" "$work/shaped/$key.wav" pad ${LEAD}s "$(tail_padding "$samples")s" 2>"$work/err" ||
     ! figures=$(measure "$work/shaped/$key.wav" 2>"$work/err"); then
    echo "[speak_vocabulary] sox failed for $key: $(head -c 200 "$work/err")" >&2
    failed=$((failed + 1))
    continue
  fi
  read -r level peak <<<"$figures"
  if ! awk -v level="$level" -v silent=-70 'BEGIN { exit !(level ~ /^-?[0-9.]+$/ && level > silent) }'; then
    echo "[speak_vocabulary] $key is silent" >&2
    failed=$((failed + 1))
    continue
  fi
  # One file a key: a key listed twice is spoken as its last line says.
  printf '%s %s\n' "$level" "$peak" >"$work/levels/$key"
done < "$list"

# The common level: the target, or lower if a word would peak above the
# ceiling there (levelling that word alone lower would make it the quiet one).
# Words beyond the most the level may be lowered fail instead.
floor=$(awk -v t="$TARGET_LUFS" -v d=$MOST_LOWERED_DB 'BEGIN { print t - d }')
# Rounded down to a hundredth, so that rounding puts no word above the ceiling.
level_at=$(cat "$work"/levels/* 2>/dev/null | awk -v t="$TARGET_LUFS" -v c=$PEAK_CEILING_DBFS -v floor="$floor" '
  { reach = $1 + c - $2; if (reach >= floor && reach < t) t = reach }
  END { x = t * 100; f = int(x); if (f > x) f -= 1; printf "%.2f", f / 100 }')
if awk -v a="$level_at" -v t="$TARGET_LUFS" 'BEGIN { exit !(a < t) }'; then
  echo "[speak_vocabulary] a word would peak above $PEAK_CEILING_DBFS dBFS at $TARGET_LUFS LUFS: every word is levelled at $level_at LUFS" >&2
fi

spoken=0
for entry in "$work"/levels/*; do
  [ -e "$entry" ] || continue
  key=${entry##*/}
  read -r level peak <"$entry"
  gain=$(awk -v level="$level" -v t="$level_at" 'BEGIN { printf "%.3f", t - level }')
  if awk -v p="$peak" -v g="$gain" -v c=$PEAK_CEILING_DBFS 'BEGIN { exit !(p + g > c + 0.005) }'; then
    echo "[speak_vocabulary] $key peaks above $PEAK_CEILING_DBFS dBFS even at $level_at LUFS" >&2
    failed=$((failed + 1))
    continue
  fi
  if ! sox -D -R "$work/shaped/$key.wav" -b 16 "$work/done.wav" gain "$gain" 2>"$work/err" ||
     grep -qi clip "$work/err" || ! mv "$work/done.wav" "$out/$key.wav"; then
    echo "[speak_vocabulary] sox failed for $key: $(head -c 200 "$work/err")" >&2
    failed=$((failed + 1))
    continue
  fi
  spoken=$((spoken + 1))
done

echo "speak_vocabulary: $spoken clips, $failed failed, at $level_at LUFS"
[ "$failed" -eq 0 ]
