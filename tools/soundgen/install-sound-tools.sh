#!/usr/bin/env bash
# Installs the programs that tools/soundgen/makeclips.py calls to remake the
# game's sound clips, from Debian's packages. The game's build, play and test
# commands need none of them: the clips are committed under
# content/Resources/Audios/. Safe to run again.
set -euo pipefail

packages=(
  python3
  sox                 # effects: synthesis, filters, envelopes, mixing
  fluidsynth          # music: renders the note scores (MIDI) ...
  timgm6mb-soundfont  # ... with this small General MIDI sound font
  espeak-ng           # the title's spoken line (English and Mandarin)
  vorbis-tools        # oggenc / oggdec: the committed clips are Ogg Vorbis
)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "all sound tools are installed"
fi
