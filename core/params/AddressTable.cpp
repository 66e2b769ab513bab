/*
 * Names each bank for preset keys and tables; Eff breaks out to the final return.
 */
#include "AddressTable.h"

namespace ktv {

const char* bankKeyName(Bank bank) {
    switch (bank) {
    case Bank::Music:
        return "Music";
    case Bank::Mic:
        return "Mic";
    case Bank::Ktv:
        return "Ktv";
    case Bank::Eff:
        break;
    }
    return "Eff";
}

} // namespace ktv
