#!/usr/bin/env bash
# Encodes every WAV clip under <assets>/Sound as mono Ogg Vorbis beside it and
# removes the WAV: the generators write WAV, the game ships Ogg.
#   encode_sounds.sh <assets folder> <effects quality> <ambience quality> <speech quality> <speech rate>
# Spoken words are a synthetic voice made at 22.05 kHz: they keep that rate
# (there is nothing above it to lose) at a speech bitrate. Effects and instruments keep the full band at the
# lowest quality that still sounds like the WAV; the ambience loops (*Ambient*,
# over half of all the clips' length) are noise beds, which hold up lower.
set -euo pipefail
root="$1/Sound"
effects="$2"
ambience="$3"
speech="$4"
speechRate="$5"
[ -d "$root" ] || exit 0
encode() {
  local quality="$1" rate="$2"
  shift 2
  local options=(--quiet --quality "$quality")
  [ "$rate" != 0 ] && options+=(--resample "$rate")
  for wav in "$@"; do
    local ogg="${wav%.wav}.ogg" mono=()
    [ "$(soxi -c "$wav")" -gt 1 ] && mono=(--downmix)
    oggenc "${options[@]}" "${mono[@]}" --output "$ogg.part" "$wav"
    mv -f "$ogg.part" "$ogg"
    rm -f "$wav"
  done
}
export -f encode
jobs="$(nproc)"
[ "$jobs" -gt 8 ] && jobs=8
find "$root" -name '*.wav' -not -path "$root/Vocabulary/*" -not -name '*Ambient*' -print0 |
  xargs -0 -r -n 16 -P "$jobs" bash -c 'encode "$@"' _ "$effects" 0
find "$root" -name '*Ambient*.wav' -not -path "$root/Vocabulary/*" -print0 |
  xargs -0 -r -n 16 -P "$jobs" bash -c 'encode "$@"' _ "$ambience" 0
find "$root/Vocabulary" -name '*.wav' -print0 2>/dev/null |
  xargs -0 -r -n 16 -P "$jobs" bash -c 'encode "$@"' _ "$speech" "$speechRate"
