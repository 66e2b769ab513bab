/*
 * Builds the list of paths that COM1..COM12 stand for, plus the helpers that feed it. paths()
 * takes, in order, the override set by setOverride, then KTV_PANEL_PORTS split by
 * parseEnvironment, then the system's ports sorted by orderSystemPorts; pathOf indexes that list
 * from one. The override is a function-local static shared by setOverride, clearOverride and
 * paths, so it holds until cleared. naturalLess gives the number-aware order for the system list,
 * and byIdName finds a stable symlink name for a device.
 */
#include "PortMap.h"

#include "LocalPorts.h"
#include "PortScheme.h"

#include <algorithm>
#include <optional>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace ktv {
namespace {

// An empty optional means no override, while an engaged but empty list is a map without ports,
// which paths() returns as it is.
std::optional<QStringList>& overridePaths() {
    static std::optional<QStringList> paths;
    return paths;
}

// Only the file name is looked at, so /dev/ttyUSB0 and a bare ttyUSB0 both count as adapters.
bool isUsbAdapter(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.startsWith(QLatin1String("ttyUSB")) || name.startsWith(QLatin1String("ttyACM"));
}

} // namespace

// Other_Control covers the C0 and C1 controls, NUL and line feed among them; the first one in
// string order is returned.
std::optional<QChar> PortMap::controlCharacter(const QString& path) {
    const auto found =
        std::find_if(path.begin(), path.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    return found == path.end() ? std::nullopt : std::optional<QChar>(*found);
}

QStringList PortMap::parseEnvironment(const QString& value) {
    const QChar separator = QDir::listSeparator();
    QStringList paths;
    int start = 0;
    // Once MaxPorts entries are taken, the rest of the value is ignored.
    while (start < value.size() && paths.size() < MaxPorts) {
        int searchFrom = start;
        if (const PortScheme& scheme = PortScheme::of(value.mid(start)); scheme.onNetwork) {
            // A network port keeps its own colons (and an IPv6 host's, in brackets):
            // the entry ends at the first separator after the port's colon.
            searchFrom = start + int(scheme.prefix.size());
            // The bracketed host's own colons are stepped over; with no ']' indexOf gives -1 and
            // max keeps searchFrom where it was.
            if (value.mid(searchFrom).startsWith('['))
                searchFrom = std::max(searchFrom, int(value.indexOf(']', searchFrom)));
            const int portColon = int(value.indexOf(':', searchFrom));
            // Without a port colon the whole rest of the value is one entry.
            searchFrom = portColon < 0 ? int(value.size()) : portColon + 1;
        }
        int end = int(value.indexOf(separator, searchFrom));
        if (end < 0)
            end = int(value.size());
        // A leading separator or two in a row give end == start, so no empty entry is added.
        if (end > start)
            paths << value.mid(start, end - start);
        // Past the last entry start exceeds the size and the loop ends.
        start = end + 1;
    }
    return paths;
}

QStringList PortMap::parseArguments(const QStringList& arguments) {
    const QString option = QLatin1String(ArgumentOption);
    QStringList paths;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The separate form consumes the next argument whatever it looks like; a trailing "--port"
        // or a bare "--port=" adds nothing.
        if (argument == option && i + 1 < arguments.size())
            paths << arguments[++i];
        else if (argument.startsWith(option + '=') && argument.size() > option.size() + 1)
            paths << argument.mid(option.size() + 1);
    }
    return paths;
}

void PortMap::setOverride(const QStringList& paths) {
    // An empty list still sets the override.
    overridePaths() = paths.mid(0, MaxPorts);
}

void PortMap::clearOverride() {
    overridePaths().reset();
}

bool PortMap::naturalLess(const QString& a, const QString& b) {
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int endA = i;
            int endB = j;
            while (endA < a.size() && a[endA].isDigit())
                ++endA;
            while (endB < b.size() && b[endB].isDigit())
                ++endB;
            // Numbers compare by value: without leading zeros, the longer is larger.
            QStringView numberA = QStringView(a).mid(i, endA - i);
            QStringView numberB = QStringView(b).mid(j, endB - j);
            // Leading zeros are stripped but one digit is kept, so "000" becomes "0" and still
            // compares equal to "0".
            while (numberA.size() > 1 && numberA.front() == '0')
                numberA = numberA.mid(1);
            while (numberB.size() > 1 && numberB.front() == '0')
                numberB = numberB.mid(1);
            // Example: "ttyS2" against "ttyS10": "2" has one digit, "10" two, so ttyS2 comes
            // first.
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size();
            // Of two numbers with the same digit count, the character order is the numeric order.
            const int order = numberA.compare(numberB);
            if (order != 0)
                return order < 0;
            i = endA;
            j = endB;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // When the walk ends with one string used up, the one with fewer characters left comes first.
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    return a < b; // "ttyS01" and "ttyS1": any fixed order
}

QStringList PortMap::orderSystemPorts(QStringList paths) {
    std::sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
        const bool usbA = isUsbAdapter(a);
        const bool usbB = isUsbAdapter(b);
        // True only when a alone is an adapter, which puts every adapter ahead of other ports.
        if (usbA != usbB)
            return usbA;
        return naturalLess(a, b);
    });
    // Duplicates are dropped before the cut to twelve, so a repeated path takes no slot.
    paths.removeDuplicates();
    return paths.mid(0, MaxPorts);
}

QStringList PortMap::paths() {
    if (overridePaths())
        return *overridePaths();
    // A set but empty variable parses to an empty map; it does not fall back to the system's
    // ports.
    if (qEnvironmentVariableIsSet("KTV_PANEL_PORTS"))
        return parseEnvironment(qEnvironmentVariable("KTV_PANEL_PORTS"));
    return orderSystemPorts(LocalPorts::systemPorts());
}

QString PortMap::pathOf(int n) {
    const QStringList list = PortMap::paths();
    // Each call reads the map anew, so two calls may disagree when ports come and go in between.
    if (n < 1 || n > list.size())
        return {};
    return list[n - 1];
}

QString PortMap::byIdName(const QString& path, const QString& byIdFolder) {
    if (PortScheme::of(path).onNetwork)
        return {}; // a network port is no device file
    // canonicalFilePath resolves symlinks and is empty for a path that does not exist, so such a
    // path has no name.
    const QString device = QFileInfo(path).canonicalFilePath();
    if (device.isEmpty())
        return {};
    const QDir folder(byIdFolder);
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        if (entry.isSymLink() && entry.canonicalFilePath() == device)
            return entry.fileName();
    }
    return {};
}

} // namespace ktv
