#!/usr/bin/env bash
# Brings translations/ktv_en.ts up to date with the texts marked in the sources
# (core/texts/Texts.h): a new text is added unfinished, with its translator's comment; a
# text gone from the sources is dropped. Then translate each unfinished entry in Qt
# Linguist (linguist translations/ktv_en.ts, mark it done) or in a text editor (fill in its
# <translation> and remove type="unfinished"). tst_Translations names every text that still
# has no English. Needs qt6-l10n-tools (scripts/deps.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
cd "$top"
# No source locations: line numbers would change the file on every edit of the sources.
"$lupdate" -silent -locations none -no-obsolete -source-language zh_CN -target-language en \
    core ui tools -ts translations/ktv_en.ts
unfinished=$(grep -c 'type="unfinished"' translations/ktv_en.ts || true)
if [ "$unfinished" -gt 0 ]; then
    echo "translations/ktv_en.ts: $unfinished text(s) to translate:"
    # Each message's source (which may run over several lines), printed when unfinished.
    awk '/<source>/ { source = ""; inside = 1 }
         inside { source = source (source == "" ? "" : "\\n") $0 }
         /<\/source>/ { inside = 0; gsub(/^ *<source>|<\/source>$/, "", source) }
         /type="unfinished"/ { print "  " source }' translations/ktv_en.ts
else
    echo "translations/ktv_en.ts: every text is translated"
fi
