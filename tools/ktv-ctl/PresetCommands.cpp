#include "PresetCommands.h"

#include "core/params/ModeNames.h"
#include "core/presets/PresetComparison.h"
#include "core/texts/Translations.h"
#include "CtlTexts.h"

#include <algorithm>
#include <QDir>
#include <vector>

namespace ktv::ctl {
namespace {

// One setting as `show` and `diff` name it.
struct SettingRow {
    QString key;
    QString group;   // bank, or "Global" / "Power-on"
    QString mode;    // mode name, or the volume group
    QString setting; // slot caption or the global's name
    int raw = 0;
    QString display; // in its units
};

// In English ktv-ctl keeps the names it has always printed; in Chinese it names the
// settings as the Chinese panel's comparison does.
Naming naming() {
    return Translations::current() == Language::English ? Naming::English : Naming::Panel;
}

std::vector<SettingRow> settingRows(const PanelState& state) {
    std::vector<SettingRow> rows;
    for (const PresetKey& key : presetKeys()) {
        if (key.kind == PresetKey::Type)
            continue;
        const SettingName name = settingName(key, naming());
        const int raw = settingRaw(state, key);
        rows.push_back({QString::fromLatin1(key.name), name.group, name.mode, name.setting, raw,
                        settingValueText(key, raw, naming())});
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
            widths[c] = std::max(widths[c], displayWidth(cells[c]));
        }
    for (const QStringList& cells : table) {
        QString line;
        for (int c = 0; c < cells.size(); ++c)
            line += c + 1 < cells.size() ? padded(cells[c], widths[c] + 2) : cells[c];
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
        err() << ProgramPrefix << result.message << '\n' << Qt::flush;
        return ExitError;
    }
    refusal << QDir::toNativeSeparators(path) << ": " << result.message << '\n'
            << FirstBadKey.translated().arg(result.cause.isEmpty() ? QString::fromLatin1(result.badKey)
                                                                   : result.cause)
            << '\n'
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
        err() << ProgramPrefix << result.message << '\n' << Qt::flush;
        return ExitError;
    }
    return ExitOk;
}

// "  KEY=VALUE  KEY=VALUE ..." lines of at most 80 columns, for the keys a file lacks.
QStringList keyLines(const std::vector<PresetKey>& keys) {
    QStringList lines;
    QString line;
    for (const PresetKey& key : keys) {
        const QString item = QString::fromLatin1(key.name + '=' + key.defaultText);
        if (!line.isEmpty() && line.size() + 2 + item.size() > 80) {
            lines << line;
            line.clear();
        }
        line += "  " + item;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

int runCheck(const QStringList& files) {
    const PresetResult result = checkPresetFile(files[0]);
    if (!result.ok())
        return reportFailure(files[0], result, out(), ExitRefused);
    const QString file = QDir::toNativeSeparators(files[0]);
    if (result.missingKeys.empty()) {
        out() << PanelImportsFile.translated().arg(file) << "\n" << Qt::flush;
        return ExitOk;
    }
    // The panel imports it, but what the processor would then get for the missing keys
    // is what nobody chose: not a complete preset.
    const auto settings = std::count_if(presetKeys().begin(), presetKeys().end(),
                                        [](const PresetKey& key) { return key.kind != PresetKey::Type; });
    out() << IncompletePreset.translated().arg(file).arg(int(result.missingKeys.size())).arg(int(settings))
          << "\n";
    for (const QString& line : keyLines(result.missingKeys))
        out() << line << "\n";
    out() << Qt::flush;
    return ExitRefused;
}

int runShow(const QStringList& files) {
    int exitCode = ExitOk;
    PanelState state;
    if (!loadPreset(files[0], state, ExitRefused, exitCode))
        return exitCode;
    QStringList columns;
    for (const CtlText& column : SettingColumns)
        columns << column.translated();
    std::vector<QStringList> table{columns};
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
    // A and B as the help names them.
    return printDifferences(a, b, "A", "B", printToStandardOutput) == 0 ? ExitOk : ExitRefused;
}

// A preset subcommand: its name, how many files it takes, its help, its job.
struct PresetSubcommand {
    const char* name;
    int files;
    const CtlText* usage;
    int (*run)(const QStringList& files);
};

const PresetSubcommand PresetSubcommands[] = {
    {"defaults", 1, &DefaultsUsage, &runDefaults},
    {"check", 1, &CheckUsage, &runCheck},
    {"show", 1, &ShowUsage, &runShow},
    {"diff", 2, &DiffUsage, &runDiff},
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
        line.finish(ExitError, PresetUsage.translated());
        return line;
    }
    if (isHelpFlag(args.first())) {
        line.finish(ExitOk, PresetUsage.translated());
        return line;
    }
    const PresetSubcommand* sub = subcommandNamed(args.first());
    if (!sub) {
        line.finish(ExitError, ProgramPrefix + UnknownPresetCommand.translated().arg(args.first()) + "\n\n" +
                                   PresetUsage.translated());
        return line;
    }
    if (takePositional(args.mid(1), sub->files, sub->usage->translated(), line))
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
    std::vector<QStringList> table{{SettingColumns[0].translated(), SettingColumns[1].translated(),
                                    SettingColumns[2].translated(), SettingColumns[3].translated(), nameA,
                                    nameB}};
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
    return {"preset", &PresetSummary, &parsePreset, &runPreset};
}

} // namespace ktv::ctl
