#!/usr/bin/env bash
# Packs the test discs (platform/dvd/tests/fixtures/make-dvd.sh, authored into the build folder) into
# seeds of fuzz_dvd_disc, in the layout DvdFuzzDisc reads: each information file and .BUP copy whole, and
# of each video object file its navigation packs, its subpicture packs and its last block (the rest reads
# as zeros). One more seed has a title set's .IFO cut short, so that its .BUP copy differs from it.
# Usage: make-dvd-seeds.sh <folder of the authored discs> <seed folder>
set -euo pipefail
discs=$1
seeds=$2
mkdir -p "$seeds"

byte() { printf "\\x$(printf %02x $(($1 & 255)))"; }
# u32 <value>: four bytes, big-endian.
u32() { byte $(($1 >> 24)); byte $(($1 >> 16)); byte $(($1 >> 8)); byte "$1"; }

# code <file name>: the file code of DvdFuzzDisc (title set in the low four bits, the file's kind above).
code() {
    local name=$1 set kind
    case $name in
    VIDEO_TS.IFO) set=0 kind=0 ;;
    VIDEO_TS.BUP) set=0 kind=1 ;;
    VIDEO_TS.VOB) set=0 kind=2 ;;
    VTS_??_0.IFO) set=${name:4:2} kind=0 ;;
    VTS_??_0.BUP) set=${name:4:2} kind=1 ;;
    VTS_??_0.VOB) set=${name:4:2} kind=2 ;;
    VTS_??_1.VOB) set=${name:4:2} kind=3 ;;
    *) return 1 ;;
    esac
    echo $((kind << 4 | 10#$set))
}

# kept_block <block in hex>: a navigation pack (a system header, then the private stream 2 packet of the
# presentation data) or a subpicture pack (private stream 1, sub-stream 0x20 to 0x3F).
kept_block() {
    local block=$1
    [ "${block:28:8}" = 000001bb ] && [ "${block:76:8}" = 000001bf ] && return 0
    [ "${block:28:8}" = 000001bd ] || return 1
    local sub=$((16#${block:$(((23 + 16#${block:44:2}) * 2)):2}))
    [ $sub -ge 32 ] && [ $sub -lt 64 ]
}

# pack <disc folder> <seed> [file to cut]: the seed of one disc; the file to cut keeps its first block.
pack() {
    local folder=$1/VIDEO_TS seed=$2 cut=${3:-}
    : >"$seed"
    for path in "$folder"/*; do
        local name code
        name=$(basename "$path")
        code=$(code "$name") || continue
        if [ "${name##*.}" != VOB ]; then
            local size
            size=$(stat -c %s "$path")
            [ "$name" = "$cut" ] && size=2048
            { printf F; u32 $((size + 1)); byte "$code"; head -c "$size" "$path"; } >>"$seed"
            continue
        fi
        local sectors sector=0 block
        sectors=$(($(stat -c %s "$path") / 2048))
        while read -r block; do
            if [ $sector -eq $((sectors - 1)) ] || kept_block "$block"; then
                { printf S; u32 2051; byte "$code"; byte $((sector >> 8)); byte "$sector"
                  dd if="$path" bs=2048 skip="$sector" count=1 status=none; } >>"$seed"
            fi
            sector=$((sector + 1))
        done < <(od -An -tx1 -v -w2048 "$path" | tr -d ' ')
    done
}

for disc in "$discs"/*/; do
    name=$(basename "$disc")
    [ -d "$disc/VIDEO_TS" ] && pack "$disc" "$seeds/$name"
done
pack "$discs/stillmenu" "$seeds/stillmenu-cut-title-set-information" VTS_02_0.IFO
