#!/bin/sh
# Draws the splash picture (resources/embedded/pictures/SPLASH_SCREEN.png) with ImageMagick.
# The program writes "VERSION x.y.z" at (338, 85) over the picture (12-pixel font): the title column starts at the
# same x, the title sits just above that line and the tag lines below it, so the three read as one block.
# Usage: scripts/make-splash.sh [output.png]
set -eu
out=${1:-"$(dirname "$0")/../resources/embedded/pictures/SPLASH_SCREEN.png"}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
W=570 H=270 M=12  # picture size and the margin left for the shadow
CW=$((W - 2 * M)) CH=$((H - 2 * M))
COL=338           # the version text's x

# The card: a diagonal gradient clipped to a rounded rectangle, with a soft shadow around it.
convert -size ${CW}x${CH} -define gradient:angle=115 gradient:'#12304f'-'#2a8f97' "$tmp/grad.png"
convert -size ${CW}x${CH} xc:none -fill white -draw "roundrectangle 0,0 $((CW - 1)),$((CH - 1)) 18,18" "$tmp/mask.png"
convert "$tmp/grad.png" "$tmp/mask.png" -alpha off -compose CopyOpacity -composite "$tmp/card.png"
convert "$tmp/card.png" -background black -shadow 55x5+0+2 "$tmp/shadow.png"
convert -size ${W}x${H} xc:none \
    \( "$tmp/shadow.png" \) -gravity center -compose over -composite \
    \( "$tmp/card.png" \) -gravity northwest -geometry +$M+$M -compose over -composite "$tmp/base.png"

# A palette of screen colours on the left: 6 x 6 tiles, hue running along the diagonal.
draw=""
S=28 G=6 X0=56 Y0=36
for r in 0 1 2 3 4 5; do
    for c in 0 1 2 3 4 5; do
        hue=$(( (r * 22 + c * 38) % 360 ))
        x=$((X0 + c * (S + G))) y=$((Y0 + r * (S + G)))
        draw="$draw fill hsl($hue,62%,58%) roundrectangle $x,$y $((x + S - 1)),$((y + S - 1)) 4,4"
    done
done
convert "$tmp/base.png" -draw "$draw" "$tmp/tiles.png"

# The text column at the version's x.
convert "$tmp/tiles.png" -gravity northwest \
    -font DejaVu-Sans -pointsize 11 -fill '#9fd3dc' -annotate +$COL+30 'K O R V A N T A' \
    -font DejaVu-Sans-Bold -pointsize 33 -fill '#f4f8fb' -annotate +$((COL - 2))+42 'Lumidesk' \
    -font DejaVu-Sans -pointsize 12 -fill '#c6e3e8' \
    -annotate +$COL+132 'Graphical interfaces' -annotate +$COL+149 'for TFT displays' \
    -fill '#9fd3dc' -annotate +$COL+178 'C  ·  Pascal  ·  Basic' \
    -fill none -stroke '#7fc4cf' -strokewidth 1 -draw "line $COL,117 $((COL + 150)),117" \
    -define png:color-type=6 "PNG32:$out"
