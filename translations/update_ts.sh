#!/usr/bin/env bash
# Refreshes the translation sources from the program's sources and forms.
# Run from anywhere; then fill in the new texts and rebuild.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
dirs=()
for d in frame forms keyboard services storage serialPortProc instrument measure print records server settings; do
    [ -d "$d" ] && dirs+=("$d")
done
lupdate -I "$top" -no-obsolete -locations none -source-language zh_CN -target-language en "${dirs[@]}" -ts translations/LOMBA_en.ts
lupdate -I "$top" -no-obsolete -locations none -source-language zh_CN -target-language es "${dirs[@]}" -ts translations/LOMBA_sp.ts
