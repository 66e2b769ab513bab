#include "ModeNames.h"

namespace ktv {

QString ModeName(Bank bank, int mode) {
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

QStringList EchoPresetNames() {
    return {"KTV1", "KTV2", "EFF1", "EFF2"};
}

std::uint8_t EchoSelectorFromIndex(int index) {
    return std::uint8_t(index < 2 ? index : index + 18);
}

int EchoIndexFromSelector(std::uint8_t selector) {
    return selector < 20 ? selector : selector - 18;
}

} // namespace ktv
