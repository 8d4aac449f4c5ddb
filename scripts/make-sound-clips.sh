#!/usr/bin/env bash
# Makes the short sample sound clips of data/Music with sox (Ogg Vorbis, mono,
# 22.05 kHz). The clips are committed; CI never runs this. Needs: sox and
# libsox-fmt-base (Debian).
set -euo pipefail
cd "$(dirname "$0")/.."
out=data/Music
mkdir -p "$out"
enc=(-r 22050 -c 1 -C 0)

# Background music: short looping phrases.
sox -n "${enc[@]}" "$out/BGM_Harbour.ogg" synth 0.5 pluck C4 : synth 0.5 pluck E4 : synth 0.5 pluck G4 : synth 0.5 pluck E4 \
    gain -6 fade 0 0 0.05
sox -n "${enc[@]}" "$out/BGM_Battle.ogg" synth 0.25 square A2 : synth 0.25 square A2 : synth 0.25 square C3 : synth 0.25 square D3 \
    repeat 1 gain -14 fade 0 0 0.05
sox -n "${enc[@]}" "$out/BGM_WarBlood.ogg" synth 0.3 sawtooth D3 : synth 0.3 sawtooth F3 : synth 0.6 sawtooth A3 \
    gain -14 fade 0 0 0.1

# Effects.
sox -n "${enc[@]}" "$out/Effect_Button.ogg" synth 0.06 sine 1200 fade 0 0.06 0.04 gain -6
sox -n "${enc[@]}" "$out/Effect_Success.ogg" synth 0.15 sine C5 : synth 0.15 sine E5 : synth 0.4 sine G5 fade 0 0 0.2 gain -6
sox -n "${enc[@]}" "$out/Effect_Defeat.ogg" synth 0.3 sine G4 : synth 0.3 sine E4 : synth 0.6 sine C4 fade 0 0 0.3 gain -6
sox -n "${enc[@]}" "$out/Effect_LevelUp.ogg" synth 0.4 sine 400-1600 fade 0 0.4 0.1 gain -6
sox -n "${enc[@]}" "$out/Effect_Coin.ogg" synth 0.08 sine B5 : synth 0.2 sine E6 fade 0 0 0.1 gain -8
sox -n "${enc[@]}" "$out/Effect_Cannon.ogg" synth 0.5 brownnoise fade 0 0.5 0.45 gain -3
sox -n "${enc[@]}" "$out/Effect_Explosion.ogg" synth 1.0 brownnoise synth 1.0 sine amod 8 fade 0 1.0 0.9 gain -3
sox -n "${enc[@]}" "$out/Effect_Splash.ogg" synth 0.4 pinknoise fade 0 0.4 0.35 gain -8

ls -l "$out"
