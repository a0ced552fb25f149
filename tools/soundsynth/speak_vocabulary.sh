#!/usr/bin/env bash
# speak_vocabulary <list> <outdir> <soundsynth>
# Speaks every vocabulary word with espeak-ng's Japanese voice and writes
# <outdir>/Sound/Vocabulary/<key>.wav: 44.1 kHz 16-bit mono, silence trimmed,
# faded in and out so that no clip clicks, and brought to one loudness (the
# speech loudness of soundsynth --loudness, K-weighted and gated, at -20 LUFS)
# so that every word sounds equally loud.
# <list> holds one "key<TAB>kana" per line; blank lines and "#" lines are skipped.
# The same list gives the same bytes (sox runs repeatable and undithered).
set -uo pipefail

if [ $# -ne 3 ]; then
  echo "usage: speak_vocabulary <list> <outdir> <soundsynth>" >&2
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

# Loud enough on a phone speaker; the loudest peaks of the voice stay about
# 2 dB under full scale.
TARGET_LUFS=-20

# The speech loudness of a clip in LUFS.
loudness() {
  sox -D -R "$1" -e floating-point -b 32 -L -t raw - | "$meter" --loudness 44100
}

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

spoken=0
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
  # Text on standard input, so kana can never be taken for an option.
  if ! printf '%s' "$kana" | espeak-ng -v ja -w "$work/raw.wav" --stdin 2>"$work/err"; then
    echo "[speak_vocabulary] espeak-ng failed for $key: $(head -c 200 "$work/err")" >&2
    failed=$((failed + 1))
    continue
  fi
  # Trim the voice's silence at both ends, resample, fade (5 ms in, 30 ms out)
  # and leave a breath of silence around it; then measure how loud the word
  # sounds and bring it to the target with a plain gain, so that the clip
  # measures the target itself (peak normalising left words 9 dB apart, plain
  # RMS 2.5 dB).
  if ! sox -D -R "$work/raw.wav" -r 44100 -c 1 -b 32 "$work/trimmed.wav" \
         silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse 2>"$work/err" ||
     ! sox -D -R "$work/trimmed.wav" "$work/shaped.wav" fade h 0.005 -0 0.03 pad 0.02 0.05 2>"$work/err" ||
     ! level=$(loudness "$work/shaped.wav" 2>"$work/err") ||
     ! gain=$(awk -v level="$level" -v target="$TARGET_LUFS" \
              'BEGIN { if (level !~ /^-?[0-9.]+$/ || level <= -70) exit 1; printf "%.2f", target - level }') ||
     ! sox -D -R "$work/shaped.wav" -b 16 "$work/done.wav" gain "$gain" 2>"$work/err"; then
    echo "[speak_vocabulary] sox failed for $key: $(head -c 200 "$work/err")" >&2
    failed=$((failed + 1))
    continue
  fi
  # A word whose peaks would clip is not made quieter than the rest: it fails.
  if grep -qi clip "$work/err"; then
    echo "[speak_vocabulary] $key clips at $TARGET_LUFS LUFS" >&2
    failed=$((failed + 1))
    continue
  fi
  mv "$work/done.wav" "$out/$key.wav" || { failed=$((failed + 1)); continue; }
  spoken=$((spoken + 1))
done < "$list"

echo "speak_vocabulary: $spoken clips, $failed failed"
[ "$failed" -eq 0 ]
