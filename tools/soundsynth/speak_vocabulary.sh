#!/usr/bin/env bash
# speak_vocabulary <list> <outdir>
# Speaks every vocabulary word with espeak-ng's Japanese voice and writes
# <outdir>/Sound/Vocabulary/<key>.wav: 44.1 kHz 16-bit mono, silence trimmed,
# brought to one loudness (RMS of the spoken part at -20 dBFS, peaks limited
# below full scale) so that every word sounds equally loud, faded in and out so
# that no clip clicks.
# <list> holds one "key<TAB>kana" per line; blank lines and "#" lines are skipped.
# The same list gives the same bytes (sox runs repeatable and undithered).
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: speak_vocabulary <list> <outdir>" >&2
  exit 2
fi
list=$1
out="$2/Sound/Vocabulary"

for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null || { echo "[speak_vocabulary] $tool not found" >&2; exit 1; }
done
[ -r "$list" ] || { echo "[speak_vocabulary] cannot read $list" >&2; exit 1; }
mkdir -p "$out" || exit 1

# Loud enough on a phone speaker, with room for the limiter to stay idle.
TARGET_RMS_DB=-20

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
  # Trim the voice's silence at both ends and resample; measure the spoken part's
  # RMS level and bring it to the target (peak normalising left words up to 5 dB
  # apart); then fade (5 ms in, 30 ms out) and leave a breath of silence around it.
  if ! sox -D -R "$work/raw.wav" -r 44100 -c 1 -b 32 "$work/trimmed.wav" \
         silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse 2>"$work/err" ||
     ! rms=$(sox -D -R "$work/trimmed.wav" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}') ||
     [ -z "$rms" ] ||
     ! gain=$(awk -v rms="$rms" -v target="$TARGET_RMS_DB" 'BEGIN { if (rms !~ /^-?[0-9.]+$/) exit 1; printf "%.2f", target - rms }') ||
     ! sox -D -R "$work/trimmed.wav" -b 16 "$work/done.wav" gain -l "$gain" fade h 0.005 -0 0.03 \
         pad 0.02 0.05 2>"$work/err"; then
    echo "[speak_vocabulary] sox failed for $key: $(head -c 200 "$work/err")" >&2
    failed=$((failed + 1))
    continue
  fi
  mv "$work/done.wav" "$out/$key.wav" || { failed=$((failed + 1)); continue; }
  spoken=$((spoken + 1))
done < "$list"

echo "speak_vocabulary: $spoken clips, $failed failed"
[ "$failed" -eq 0 ]
