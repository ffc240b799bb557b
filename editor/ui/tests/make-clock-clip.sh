#!/usr/bin/env bash
# Generates the clip the editor's video screen tests play: 10 s (or the seconds given) of a dark blue
# picture (320x240, 25 frames/s) on which a green 40x40 box moves right by 28 pixels a second from the
# left edge at the top (its left edge at 28 x t, starting again every 10 s), so that a screen grab
# tells the clip's time; with a 440 Hz tone, a key frame every 0.2 s. Nothing in it is near white, the
# subtitles' colour.
# Usage: make-clock-clip.sh <output file> [seconds]
set -euo pipefail
out=$1
seconds=${2:-10}
mkdir -p "$(dirname "$out")"
picture="color=c=0x202060:size=320x240:rate=25:duration=$seconds[backdrop]"
picture+=";color=c=0x00C000:size=40x40:rate=25:duration=$seconds[box]"
picture+=";[backdrop][box]overlay=x='28*mod(t\\,10)':y=40:shortest=1"
ffmpeg -nostdin -loglevel error -y -f lavfi -i "$picture" -f lavfi -i "sine=frequency=440:duration=$seconds" \
    -g 5 -c:v mpeg4 -q:v 3 -vtag XVID -c:a pcm_s16le "$out"
