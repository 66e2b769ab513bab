/*
 * Turns banks, slots and modes into the names the panel shows, and converts between an item of the
 * echo/effect drop-down and the echo selector byte that is sent as the KTV/EFF mode byte.
 */
#include "ModeNames.h"

#include "core/texts/Texts.h"

namespace ktv {

QString bankRowName(Bank bank) {
    switch (bank) {
    case Bank::Music:
        return HintMusic.translated();
    case Bank::Mic:
        return HintMic.translated();
    case Bank::Ktv:
        return HintEcho.translated();
    case Bank::Eff:
        break;
    }
    // Bank::Eff, and any value the switch does not list, gets the effect name.
    return HintEffect.translated();
}

QString bankSlotName(Bank bank, int slot) {
    // The translated pattern takes the row name as %1 and the slot's caption as %2.
    return HintRowControl.translated().arg(bankRowName(bank),
                                           QString::fromUtf8(slotInfoOf(bank, slot).caption));
}

QString modeName(Bank bank, int mode) {
    switch (bank) {
    case Bank::Music:
        return QStringLiteral("MUSIC%1").arg(mode + 1);
    case Bank::Mic:
        return QStringLiteral("MIC%1").arg(mode + 1);
    case Bank::Ktv:
        return QStringLiteral("KTV%1").arg(mode + 1);
    case Bank::Eff:
        break;
    }
    return QStringLiteral("EFF%1").arg(mode + 1);
}

QStringList echoPresetNames() {
    return {"KTV1", "KTV2", "EFF1", "EFF2"};
}

// The drop-down lists the KTV presets first, then the EFF presets.
std::uint8_t echoSelectorFromIndex(int index) {
    const int ktvPresets = modeCount(Bank::Ktv);
    // With two KTV presets, index 1 stays 1 and index 3 becomes 20 + 3 - 2 = 21.
    return std::uint8_t(index < ktvPresets ? index : EffModeOffset + index - ktvPresets);
}

int echoIndexFromSelector(std::uint8_t selector) {
    // This is the inverse of echoSelectorFromIndex: selector 21 gives 2 + 1 = 3, and a KTV
    // selector is its own index.
    return isEffSelector(selector) ? modeCount(Bank::Ktv) + echoPreset(selector) : selector;
}

} // namespace ktv
