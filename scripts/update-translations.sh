#!/usr/bin/env bash
# Brings the translations up to date with the texts marked in the sources, with lupdate:
# a new text is added unfinished, with its translator's comment; a text gone from the
# sources is dropped.
# - translations/ktv_en.ts: the English of the texts written in Chinese (core/texts/Texts.h
#   and LinkTexts.h, and the rest of core, ui and tools but ktv-ctl).
# - translations/ktv_zh.ts: the Chinese of ktv-ctl's texts, written in English
#   (tools/ktv-ctl/CtlTexts.h), in its context "ktv-ctl". The file's other entries (the
#   scan's reasons, context "ktv") are kept by hand and left as they are.
# Then translate each unfinished entry in Qt Linguist (linguist translations/ktv_en.ts, mark
# it done) or in a text editor (fill in its <translation> and remove type="unfinished").
# tst_Texts and tst_CtlLanguage name every text that still has no translation. Needs
# qt6-l10n-tools (scripts/deps.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
lconvert=${LCONVERT:-/usr/lib/qt6/bin/lconvert}
cd "$top"
ctl_context=ktv-ctl
mapfile -t other_tools < <(find tools -mindepth 1 -maxdepth 1 -type d ! -name ktv-ctl | sort)
# No source locations: line numbers would change the file on every edit of the sources.
"$lupdate" -silent -locations none -no-obsolete -source-language zh_CN -target-language en \
    core ui "${other_tools[@]}" -ts translations/ktv_en.ts

# ktv_zh.ts: ktv-ctl's context from lupdate (run on a copy, which keeps the translations
# made), merged with the file's other contexts as they are.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp translations/ktv_zh.ts "$work/ctl.ts"
"$lupdate" -silent -locations none -no-obsolete -source-language en -target-language zh_CN \
    tools/ktv-ctl -ts "$work/ctl.ts"
# Every <context> block of the file but ktv-ctl's.
awk -v drop="$ctl_context" '
    /<context>/ { block = $0; inside = 1; next }
    inside { block = block "\n" $0 }
    inside && /<name>/ { name = $0; gsub(/^ *<name>|<\/name> *$/, "", name) }
    inside && /<\/context>/ { inside = 0; if (name != drop) print block; next }
    !inside { print }
' translations/ktv_zh.ts >"$work/others.ts"
"$lconvert" -locations none -i "$work/others.ts" -i "$work/ctl.ts" -o translations/ktv_zh.ts

for ts in translations/ktv_en.ts translations/ktv_zh.ts; do
    unfinished=$(grep -c 'type="unfinished"' "$ts" || true)
    if [ "$unfinished" -gt 0 ]; then
        echo "$ts: $unfinished text(s) to translate:"
        # Each message's source (which may run over several lines), printed when unfinished.
        awk '/<source>/ { source = ""; inside = 1 }
             inside { source = source (source == "" ? "" : "\\n") $0 }
             /<\/source>/ { inside = 0; gsub(/^ *<source>|<\/source>$/, "", source) }
             /type="unfinished"/ { print "  " source }' "$ts"
    else
        echo "$ts: every text is translated"
    fi
done
