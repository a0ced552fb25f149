#!/usr/bin/env bash
# Encodes every WAV clip under <assets>/Sound as Ogg Vorbis beside it and
# removes the WAV: the generators write WAV, the game ships Ogg.
#   encode_sounds.sh <assets folder> <quality>
set -euo pipefail
root="$1/Sound"
quality="$2"
[ -d "$root" ] || exit 0
encode() {
  local quality="$1"
  shift
  for wav in "$@"; do
    local ogg="${wav%.wav}.ogg"
    oggenc --quiet --quality "$quality" --output "$ogg.part" "$wav"
    mv -f "$ogg.part" "$ogg"
    rm -f "$wav"
  done
}
export -f encode
jobs="$(nproc)"
[ "$jobs" -gt 8 ] && jobs=8
find "$root" -name '*.wav' -print0 | xargs -0 -r -n 16 -P "$jobs" bash -c 'encode "$@"' _ "$quality"
