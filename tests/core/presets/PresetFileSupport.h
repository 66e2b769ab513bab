#pragma once

// What the preset file tests share: a panel set away from the defaults, the file a
// fresh panel saves, and plain file access.

#include "core/presets/PresetFile.h"

#include <QFile>
#include <QTest>

namespace ktv {

// A panel whose file-borne settings differ from a freshly started one almost everywhere.
inline void customise(PanelState& s) {
    int n = 0;
    for (Bank bank : AllBanks)
        for (int m = 0; m < modeCount(bank); ++m)
            for (int i = 0; i < slotCount(bank); ++i)
                s.setBankValue(bank, m, i, std::uint8_t(++n * 7 % 251));
    s.setInputSelect(2);
    s.setExciter(true);
    s.setMute(true);
    s.setLock(true);
    const int limits[3][3] = {{15, 70, 3}, {5, 60, 4}, {40, 50, 7}};
    for (int g = 0; g < 3; ++g) {
        s.setPowerOnSpin(upperLimitField(g), limits[g][1]);
        s.setPowerOnSpin(lowerLimitField(g), limits[g][0]);
        s.setPowerOnSpin(powerOnModeField(g), limits[g][2]);
        s.setMasterVolume(g, limits[g][0] + 3);
    }
    s.setMusicMode(3);
    s.setMicMode(2);
    s.setEchoSelector(21);
    s.setKeyPosition(8);
}

inline QByteArray presetBytes(const PanelState& state) {
    ProfileStore store;
    writePresetKeys(state, store);
    return store.bytes();
}

inline QByteArray defaultsFile() {
    return presetBytes(PanelState());
}

inline void expectSameFileSettings(const PanelState& actual, const PanelState& expected) {
    for (const PresetKey& key : presetKeys())
        QCOMPARE(presetValueText(actual, key), presetValueText(expected, key));
}

inline QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

} // namespace ktv
