#!/bin/sh
# SPDX-License-Identifier: MIT
# plakora-batch draws its posters without widgets: links_no_widgets.sh <plakora-batch>
set -eu
if ldd "$1" | grep -i widgets; then
  echo "plakora-batch links Qt Widgets" >&2
  exit 1
fi
