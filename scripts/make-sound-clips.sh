#!/usr/bin/env bash
# Makes the short sample sound clips of data/Music with sox (Ogg Vorbis, mono,
# 22.05 kHz). The clips are committed; CI never runs this. Needs: sox and
# libsox-fmt-base (Debian). Vorbis files differ from run to run, so a clip that
# is there is kept: delete it to make it again.
set -euo pipefail
cd "$(dirname "$0")/.."
out=data/Music
mkdir -p "$out"
enc=(-r 22050 -c 1 -C 0)
clip() {
    local name=$1
    shift
    [ -e "$out/$name.ogg" ] || sox -n "${enc[@]}" "$out/$name.ogg" "$@"
}

# Background music: short looping phrases.
clip BGM_Harbour synth 0.5 pluck C4 : synth 0.5 pluck E4 : synth 0.5 pluck G4 : synth 0.5 pluck E4 \
    gain -6 fade 0 0 0.05
clip BGM_Battle synth 0.25 square A2 : synth 0.25 square A2 : synth 0.25 square C3 : synth 0.25 square D3 \
    repeat 1 gain -14 fade 0 0 0.05
clip BGM_WarBlood synth 0.3 sawtooth D3 : synth 0.3 sawtooth F3 : synth 0.6 sawtooth A3 \
    gain -14 fade 0 0 0.1

# Effects.
clip Effect_Button synth 0.06 sine 1200 fade 0 0.06 0.04 gain -6
clip Effect_Success synth 0.15 sine C5 : synth 0.15 sine E5 : synth 0.4 sine G5 fade 0 0 0.2 gain -6
clip Effect_Defeat synth 0.3 sine G4 : synth 0.3 sine E4 : synth 0.6 sine C4 fade 0 0 0.3 gain -6
clip Effect_LevelUp synth 0.4 sine 400-1600 fade 0 0.4 0.1 gain -6
clip Effect_Coin synth 0.08 sine B5 : synth 0.2 sine E6 fade 0 0 0.1 gain -8
clip Effect_Cannon synth 0.5 brownnoise fade 0 0.5 0.45 gain -3
clip Effect_Explosion synth 1.0 brownnoise synth 1.0 sine amod 8 fade 0 1.0 0.9 gain -3
clip Effect_Splash synth 0.4 pinknoise fade 0 0.4 0.35 gain -8
clip Effect_Revive synth 0.12 sine G4 : synth 0.12 sine C5 : synth 0.12 sine E5 : synth 0.35 sine C6 \
    fade 0 0 0.2 gain -6
clip Effect_HeroSink synth 1.2 sine 300-60 synth 1.2 brownnoise mix fade 0 1.2 1.0 gain -3
clip Effect_Cheer synth 0.7 pinknoise synth 0.7 sine amod 12 fade 0.1 0.7 0.4 gain -8
clip Effect_Shield synth 0.5 sine 220 synth 0.5 sine mix 330 fade 0.05 0.5 0.2 tremolo 6 60 gain -8
clip Effect_Repair synth 0.1 square 900 : synth 0.1 square 700 : synth 0.1 square 900 fade 0 0 0.05 gain -14

# The narrator's lines: a call of its own before each, rising for good news.
clip Narrator_Welcome synth 0.2 triangle C5 : synth 0.2 triangle G5 : synth 0.5 triangle C6 \
    fade 0 0 0.2 gain -8
clip Narrator_Soldiers synth 0.15 square E4 : synth 0.15 square E4 : synth 0.4 square A4 \
    fade 0 0 0.15 gain -16
clip Narrator_Monsters synth 0.25 sawtooth A3 : synth 0.25 sawtooth F3 : synth 0.5 sawtooth D3 \
    fade 0 0 0.2 gain -14
clip Narrator_Points synth 0.15 triangle D5 : synth 0.15 triangle F5 : synth 0.15 triangle A5 : \
    synth 0.4 triangle D6 fade 0 0 0.2 gain -8

ls -l "$out"
