#!/usr/bin/env bash
# Refreshes the translation sources from the program's sources and forms.
# Run from anywhere; then fill in the new texts and rebuild.
#   update_ts.sh          refresh translations/LOMBA_en.ts and LOMBA_sp.ts
#   update_ts.sh DIR      write fresh files into DIR instead (the translation check
#                         uses this to learn every text the sources can show)
# LUPDATE names the lupdate program when it is not on PATH.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$top/translations}"
lupdate="${LUPDATE:-lupdate}"
cd "$top"
dirs=()
for d in frame forms keyboard services storage serialPortProc instrument measure print records server settings; do
    [ -d "$d" ] && dirs+=("$d")
done
# The project root on the include path lets lupdate see each class's declaration,
# so texts of every member function get their class as context.
for lang in en:en sp:es; do
    "$lupdate" -I "$top" -no-obsolete -locations none -source-language zh_CN -target-language "${lang#*:}" \
        "${dirs[@]}" -ts "$out/LOMBA_${lang%%:*}.ts"
done
