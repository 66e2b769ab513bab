#include "PresetCommands.h"

#include "core/params/ModeNames.h"
#include "core/presets/PresetComparison.h"

#include <QDir>
#include <vector>

namespace ktv::ctl {
namespace {

const char* const PresetUsage =
    "usage: ktv-ctl preset defaults FILE   write the factory-default preset to FILE\n"
    "       ktv-ctl preset check FILE      tell whether the panel would import FILE\n"
    "       ktv-ctl preset show FILE       list every setting of FILE\n"
    "       ktv-ctl preset diff A B        list the settings that differ between A and B\n"
    "       ktv-ctl preset SUBCOMMAND --help\n";

const char* const DefaultsUsage =
    "usage: ktv-ctl preset defaults FILE\n\n"
    "Writes the preset a freshly started panel saves: factory defaults in every mode.\n"
    "FILE is written as named (no extension is added). Over an existing file the keys\n"
    "are replaced where they stand and every other line is kept.\n";

const char* const CheckUsage =
    "usage: ktv-ctl preset check FILE\n\n"
    "Exit 0 when the panel would import FILE. Otherwise prints the panel's message and\n"
    "the first key it refuses, and exits 1 (2 when FILE cannot be read).\n";

const char* const ShowUsage =
    "usage: ktv-ctl preset show FILE\n\n"
    "Prints every setting FILE gives the panel: bank, mode, setting, raw value and the\n"
    "value in its units; then the input, switches and power-on limits.\n"
    "Exit 1 when the panel would refuse FILE, 2 when FILE cannot be read.\n";

const char* const DiffUsage =
    "usage: ktv-ctl preset diff A B\n\n"
    "Prints the settings whose values differ between the presets A and B, named as by\n"
    "`show`. Exit 0 when none differ, 1 when some do, 2 when a file cannot be read or\n"
    "the panel would refuse it.\n";

// One setting as `show` and `diff` name it.
struct SettingRow {
    QString key;
    QString group;   // bank, or "Global" / "Power-on"
    QString mode;    // mode name, or the volume group
    QString setting; // slot caption or the global's name
    int raw = 0;
    QString display; // in its units
};

std::vector<SettingRow> settingRows(const PanelState& state) {
    std::vector<SettingRow> rows;
    for (const PresetKey& key : presetKeys()) {
        if (key.kind == PresetKey::Type)
            continue;
        const SettingName name = settingName(key, Naming::English);
        const int raw = settingRaw(state, key);
        rows.push_back({QString::fromLatin1(key.name), name.group, name.mode, name.setting, raw,
                        settingValueText(key, raw, Naming::English)});
    }
    return rows;
}

// Rows of cells with every column padded to its widest cell, a line each to `printLine`.
void printTable(const std::vector<QStringList>& table, const LinePrinter& printLine) {
    std::vector<int> widths;
    for (const QStringList& cells : table)
        for (int c = 0; c < cells.size(); ++c) {
            if (int(widths.size()) <= c)
                widths.push_back(0);
            widths[c] = std::max(widths[c], int(cells[c].size()));
        }
    for (const QStringList& cells : table) {
        QString line;
        for (int c = 0; c < cells.size(); ++c)
            line += c + 1 < cells.size() ? cells[c].leftJustified(widths[c] + 2) : cells[c];
        printLine(line.trimmed());
    }
}

void printToStandardOutput(const QString& line) {
    out() << line << '\n' << Qt::flush;
}

QString withUnits(const SettingRow& row) {
    return row.display.isEmpty() || row.display == QString::number(row.raw)
               ? QString::number(row.raw)
               : QString("%1 (%2)").arg(row.raw).arg(row.display);
}

// Prints why the panel would not import FILE: an unreadable file on standard error,
// a refused one with the panel's message and the first bad key on `refusal`. Returns
// the exit code, `refusedExit` for a refused file.
int reportFailure(const QString& path, const PresetResult& result, QTextStream& refusal, int refusedExit) {
    if (result.status == PresetResult::FileMissing || result.status == PresetResult::ReadFailed) {
        err() << "ktv-ctl: " << result.message << '\n' << Qt::flush;
        return ExitError;
    }
    refusal << QDir::toNativeSeparators(path) << ": " << result.message << '\n'
            << "first bad key: "
            << (result.cause.isEmpty() ? QString::fromLatin1(result.badKey) : result.cause) << '\n'
            << Qt::flush;
    return refusedExit;
}

// Imports FILE into a fresh panel. Prints why not and sets `exitCode` on failure.
bool loadPreset(const QString& path, PanelState& state, int refusedExit, int& exitCode) {
    const PresetResult result = ImportPresetFile(state, path);
    if (result.ok())
        return true;
    exitCode = reportFailure(path, result, err(), refusedExit);
    return false;
}

int runDefaults(const QStringList& files) {
    const PanelState freshPanel;
    const PresetResult result = SavePresetFile(freshPanel, files[0]);
    if (!result.ok()) {
        err() << "ktv-ctl: " << result.message << '\n' << Qt::flush;
        return ExitError;
    }
    return ExitOk;
}

int runCheck(const QStringList& files) {
    const PresetResult result = checkPresetFile(files[0]);
    if (result.ok()) {
        out() << QDir::toNativeSeparators(files[0]) << ": the panel imports this file\n" << Qt::flush;
        return ExitOk;
    }
    return reportFailure(files[0], result, out(), ExitRefused);
}

int runShow(const QStringList& files) {
    int exitCode = ExitOk;
    PanelState state;
    if (!loadPreset(files[0], state, ExitRefused, exitCode))
        return exitCode;
    std::vector<QStringList> table{{"Key", "Bank", "Mode", "Setting", "Raw", "Value"}};
    for (const SettingRow& row : settingRows(state))
        table.push_back({row.key, row.group, row.mode, row.setting, QString::number(row.raw), row.display});
    printTable(table, printToStandardOutput);
    return ExitOk;
}

int runDiff(const QStringList& files) {
    int exitCode = ExitOk;
    PanelState a, b;
    if (!loadPreset(files[0], a, ExitError, exitCode) || !loadPreset(files[1], b, ExitError, exitCode))
        return exitCode;
    return printDifferences(a, b, "A", "B", printToStandardOutput) == 0 ? ExitOk : ExitRefused;
}

// A preset subcommand: its name, how many files it takes, its help, its job.
struct PresetSubcommand {
    const char* name;
    int files;
    const char* usage;
    int (*run)(const QStringList& files);
};

const PresetSubcommand PresetSubcommands[] = {
    {"defaults", 1, DefaultsUsage, &runDefaults},
    {"check", 1, CheckUsage, &runCheck},
    {"show", 1, ShowUsage, &runShow},
    {"diff", 2, DiffUsage, &runDiff},
};

const PresetSubcommand* subcommandNamed(const QString& name) {
    for (const PresetSubcommand& sub : PresetSubcommands)
        if (name == sub.name)
            return &sub;
    return nullptr;
}

// The line goes on with the subcommand's name first, then its files.
CommandLine parsePreset(const QStringList& args) {
    CommandLine line;
    if (args.isEmpty()) {
        line.finish(ExitError, PresetUsage);
        return line;
    }
    if (isHelpFlag(args.first())) {
        line.finish(ExitOk, PresetUsage);
        return line;
    }
    const PresetSubcommand* sub = subcommandNamed(args.first());
    if (!sub) {
        line.finish(ExitError, "ktv-ctl: unknown preset command " + args.first() + "\n\n" + PresetUsage);
        return line;
    }
    if (takePositional(args.mid(1), sub->files, sub->usage, line))
        line.positional.prepend(args.first());
    return line;
}

int runPreset(const CommandLine& line) {
    return subcommandNamed(line.positional.first())->run(line.positional.mid(1));
}

} // namespace

int printDifferences(const PanelState& a, const PanelState& b, const QString& nameA, const QString& nameB,
                     const LinePrinter& printLine) {
    const std::vector<SettingRow> rowsA = settingRows(a), rowsB = settingRows(b);
    std::vector<QStringList> table{{"Key", "Bank", "Mode", "Setting", nameA, nameB}};
    for (std::size_t i = 0; i < rowsA.size(); ++i) {
        if (rowsA[i].raw != rowsB[i].raw)
            table.push_back({rowsA[i].key, rowsA[i].group, rowsA[i].mode, rowsA[i].setting,
                             withUnits(rowsA[i]), withUnits(rowsB[i])});
    }
    if (table.size() > 1)
        printTable(table, printLine);
    return int(table.size()) - 1;
}

ToolCommand presetCommand() {
    return {"preset", "preset files: defaults, check, show, diff", &parsePreset, &runPreset};
}

} // namespace ktv::ctl
