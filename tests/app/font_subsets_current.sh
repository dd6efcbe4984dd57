#!/bin/sh
# SPDX-License-Identifier: MIT
# The embedded font subsets are what tools/make_font_subsets.py makes of the texts as they stand, so a
# text added to the window never lacks its glyphs: font_subsets_current.sh <root> <scratch>
set -eu
root=$1 scratch=$2
rm -rf "$scratch"
/usr/bin/python3 "$root/tools/make_font_subsets.py" "$root" "$scratch" >/dev/null
for committed in "$root"/poster/resources/fonts/*.otf; do
  if ! cmp "$committed" "$scratch/${committed##*/}"; then
    echo "${committed##*/} is out of date: run scripts/make-font-subsets" >&2
    exit 1
  fi
done
