#pragma once

#include <QString>
#include <QtGlobal>

namespace ktv::ctl {

// Every text ktv-ctl's own code prints, in one place. They are written in English, the
// language the tool was first written in; their Chinese is in translations/ktv_zh.ts, whose
// "ktv-ctl" context scripts/update-translations.sh brings up to date. What the core says
// (preset messages, link states, the scan's reasons, the traffic log) comes from
// core/texts/Texts.h. Program, command, option and device names, preset keys and the
// placeholders of the help (FILE, PATH, DIR, ...) are not language and stay as they are.
//
// lupdate reads the context only where it is written out, so every entry names
// "ktv-ctl" itself; CtlTextContext must stay equal to it.
inline constexpr char CtlTextContext[] = "ktv-ctl";

struct CtlText {
    const char* source; // English

    // The text in the installed language, else the source.
    QString translated() const;
};

// Starts every line ktv-ctl writes on standard error; a name, not language.
inline constexpr char ProgramPrefix[] = "ktv-ctl: ";

// --- help: the program and its commands
//: ktv-ctl --help; %1 = the command rows, each "  NAME  SUMMARY" on a line of its own. Keep the line
//: structure (each line of the translation stands for the line of the source) and the 80 columns.
inline constexpr CtlText ProgramUsage{QT_TRANSLATE_NOOP(
    "ktv-ctl", "usage: ktv-ctl COMMAND [ARGUMENTS...]\n"
               "       ktv-ctl COMMAND --help\n"
               "       ktv-ctl --version\n"
               "\n"
               "Commands:\n"
               "%1\n"
               "Options:\n"
               "  --lang zh|en  speak Chinese or English (default: the system's language);\n"
               "                every command takes it\n"
               "\n"
               "Exit status: 0 success, 1 a refused or incomplete file or a difference,\n"
               "2 an error, 3 no processor found, 4 a processor of another model, 5 the\n"
               "link failed during the job (no answer in time, a read error, the port gone).\n")};
//: command row of ktv-ctl --help
inline constexpr CtlText PresetSummary{
    QT_TRANSLATE_NOOP("ktv-ctl", "preset files: defaults, check, show, diff")};
//: command row of ktv-ctl --help
inline constexpr CtlText PortsSummary{
    QT_TRANSLATE_NOOP("ktv-ctl", "list COM1..COM12 and the device each one is")};
//: command row of ktv-ctl --help
inline constexpr CtlText ReadSummary{
    QT_TRANSLATE_NOOP("ktv-ctl", "read all settings from the processor into a preset file")};
//: command row of ktv-ctl --help
inline constexpr CtlText UploadSummary{QT_TRANSLATE_NOOP("ktv-ctl", "upload a preset file to the processor")};
//: command row of ktv-ctl --help
inline constexpr CtlText CompareSummary{
    QT_TRANSLATE_NOOP("ktv-ctl", "list the settings where the processor and a preset file differ")};
//: command row of ktv-ctl --help
inline constexpr CtlText MonitorSummary{QT_TRANSLATE_NOOP("ktv-ctl", "connect and print the serial traffic")};
//: command row of ktv-ctl --help
inline constexpr CtlText SnapshotsSummary{
    QT_TRANSLATE_NOOP("ktv-ctl", "list the panel's automatic snapshots")};

// --- help: preset files
//: ktv-ctl preset --help
inline constexpr CtlText PresetUsage{QT_TRANSLATE_NOOP(
    "ktv-ctl", "usage: ktv-ctl preset defaults FILE   write the factory-default preset to FILE\n"
               "       ktv-ctl preset check FILE      tell whether the panel would import FILE\n"
               "       ktv-ctl preset show FILE       list every setting of FILE\n"
               "       ktv-ctl preset diff A B        list the settings that differ between A and B\n"
               "       ktv-ctl preset SUBCOMMAND --help\n")};
//: ktv-ctl preset defaults --help
inline constexpr CtlText DefaultsUsage{QT_TRANSLATE_NOOP(
    "ktv-ctl", "usage: ktv-ctl preset defaults FILE\n"
               "\n"
               "Writes the preset a freshly started panel saves: factory defaults in every mode.\n"
               "FILE is written as named (no extension is added). Over an existing file the keys\n"
               "are replaced where they stand and every other line is kept.\n")};
//: ktv-ctl preset check --help
inline constexpr CtlText CheckUsage{QT_TRANSLATE_NOOP(
    "ktv-ctl", "usage: ktv-ctl preset check FILE\n"
               "\n"
               "Exit 0 when the panel would import FILE and FILE gives every setting. When keys\n"
               "are missing, lists them with the value the panel's import takes for each and\n"
               "exits 1. Otherwise prints the panel's message and the first key it refuses, and\n"
               "exits 1 (2 when FILE cannot be read).\n")};
//: ktv-ctl preset show --help
inline constexpr CtlText ShowUsage{QT_TRANSLATE_NOOP(
    "ktv-ctl", "usage: ktv-ctl preset show FILE\n"
               "\n"
               "Prints every setting FILE gives the panel: bank, mode, setting, raw value and the\n"
               "value in its units; then the input, switches and power-on limits.\n"
               "Exit 1 when the panel would refuse FILE, 2 when FILE cannot be read.\n")};
//: ktv-ctl preset diff --help
inline constexpr CtlText DiffUsage{QT_TRANSLATE_NOOP(
    "ktv-ctl", "usage: ktv-ctl preset diff A B\n"
               "\n"
               "Prints the settings whose values differ between the presets A and B, named as by\n"
               "`show`. Exit 0 when none differ, 1 when some do, 2 when a file cannot be read or\n"
               "the panel would refuse it.\n")};

// --- help: the commands that talk to the processor
//: ktv-ctl ports --help
inline constexpr CtlText PortsUsage{
    QT_TRANSLATE_NOOP("ktv-ctl", "usage: ktv-ctl ports [--probe]\n"
                                 "\n"
                                 "Lists COM1..COM12, the device each one is, whether it exists and its\n"
                                 "/dev/serial/by-id name. The map is KTV_PANEL_PORTS (paths separated by\n"
                                 "':') when set, else the system's serial ports: USB-serial adapters\n"
                                 "(ttyUSB, ttyACM) first, then the others, each in natural order.\n"
                                 "A port may be a serial-device server on the network, tcp://HOST:PORT\n"
                                 "(raw TCP, as ser2net serves it), wherever a port path is taken.\n"
                                 "\n"
                                 "--probe  scans the ports as the panel does (without writing a setting)\n"
                                 "         and prints what each one did: no such device, permission\n"
                                 "         denied, busy, no answer, another model, connected.\n")};
//: ktv-ctl read --help, first paragraphs; %1 = how many settings a read takes
inline constexpr CtlText ReadUsage{
    QT_TRANSLATE_NOOP("ktv-ctl", "usage: ktv-ctl read [--port PATH] FILE\n"
                                 "       ktv-ctl read --port PATH --port PATH... | --ports-file F  DIR\n"
                                 "\n"
                                 "Finds the processor (COM1..COM12, or only PATH), reads all %1 settings\n"
                                 "and saves them as the preset FILE. Never writes a setting. On several\n"
                                 "ports, each one's preset is DIR/NAME.txt, NAME the port with every\n"
                                 "character other than A-Z a-z 0-9 . _ - made '_'.\n"
                                 "\n")};
//: ktv-ctl upload --help, first paragraphs; %1 = how many settings an upload sends (as the panel counts
//: them), %2 = how many frames it writes, the command that ends the upload included, %3 = the frames
//: with every setting read back
inline constexpr CtlText UploadUsage{QT_TRANSLATE_NOOP(
    "ktv-ctl", "usage: ktv-ctl upload [--port PATH]... [--ports-file F] [--backup OLD] [--no-verify] FILE\n"
               "\n"
               "Checks the preset FILE as the panel's import does, then finds the\n"
               "processor (COM1..COM12, or only PATH) and uploads all %1 settings, then\n"
               "the command that ends an upload (%2 frames). Then it reads every setting\n"
               "back and lists each one the processor does not hold as FILE gives it\n"
               "(%3 frames in all).\n"
               "\n"
               "--backup OLD  first reads every setting of the processor into the preset\n"
               "              OLD (written whole or not at all); uploads only when that\n"
               "              read and that save succeeded\n"
               "--no-verify   uploads without reading back (%2 frames in all); --verify,\n"
               "              the default, is still accepted\n"
               "\n")};
//: ktv-ctl upload --help, after the paragraph on several ports
inline constexpr CtlText UploadBackupOnePort{QT_TRANSLATE_NOOP("ktv-ctl", "--backup takes one port.\n"
                                                                          "\n")};
//: ktv-ctl compare --help, first paragraphs; %1 = how many settings a read takes
inline constexpr CtlText CompareUsage{
    QT_TRANSLATE_NOOP("ktv-ctl", "usage: ktv-ctl compare [--port PATH]... [--ports-file F] FILE\n"
                                 "\n"
                                 "Checks the preset FILE as the panel's import does, then finds the\n"
                                 "processor (COM1..COM12, or only PATH), reads all %1 settings and\n"
                                 "lists those that differ from FILE. Never writes a setting.\n"
                                 "\n")};
//: the paragraph of read, upload and compare --help on several ports; %1 = how many ports at a time
inline constexpr CtlText ManyPortsHelp{QT_TRANSLATE_NOOP(
    "ktv-ctl", "With more than one --port, or --ports-file F (one port a line, '#' starts a\n"
               "comment), the ports are served at once, each on a link of its own (at most\n"
               "%1 at a time, each port once, also under a second name: a link and its\n"
               "device, a host name and its address): every line a port's job prints is\n"
               "prefixed with its port, and a table at the end gives each port's result,\n"
               "time and differences. The exit status is then 0 when every port\n"
               "succeeded, else the highest status a port gave.\n"
               "\n")};
//: the end of read --help
inline constexpr CtlText DeviceExitHelp{
    QT_TRANSLATE_NOOP("ktv-ctl", "Exit status: 0 success, 1 a refused file, 2 an error (arguments, files),\n"
                                 "3 no processor found, 4 a processor of another model, 5 the link failed\n"
                                 "during the job (no answer in time, a read error, the port gone).\n")};
//: the end of upload --help
inline constexpr CtlText UploadExitHelp{QT_TRANSLATE_NOOP(
    "ktv-ctl", "Exit status: 0 success, 1 a refused file or settings that do not match after\n"
               "the upload, 2 an error (arguments, files; with --backup nothing is uploaded),\n"
               "3 no processor found, 4 a processor of another model, 5 the link failed\n"
               "during the job (no answer in time, a read error, the port gone).\n")};
//: the end of compare --help
inline constexpr CtlText CompareExitHelp{QT_TRANSLATE_NOOP(
    "ktv-ctl", "Exit status: 0 the processor holds what FILE holds, 1 settings differ,\n"
               "2 an error (arguments, a file that cannot be read or that the panel would\n"
               "refuse), 3 no processor found, 4 a processor of another model, 5 the link\n"
               "failed during the job (no answer in time, a read error, the port gone).\n")};
//: ktv-ctl monitor --help; %1 = the range of SECONDS (SecondsRange)
inline constexpr CtlText MonitorUsage{
    QT_TRANSLATE_NOOP("ktv-ctl", "usage: ktv-ctl monitor [--port PATH] [--for SECONDS] [--watch]\n"
                                 "\n"
                                 "Connects like the panel (without writing its modes), keeps the link\n"
                                 "alive and prints the traffic log lines as they come; reconnects after\n"
                                 "a loss. Runs until interrupted, or for SECONDS, a number from %1\n"
                                 "(about 24 days); a scan under way when the time is up is finished first.\n"
                                 "With --watch, reads the processor's settings in the background as the\n"
                                 "panel does, one after another, so their answers show in the traffic.\n"
                                 "\n"
                                 "Exit status when SECONDS have passed: 0 connected at the end; otherwise\n"
                                 "5 the link was lost during the run and not found again, else 4 the last\n"
                                 "scan found a processor of another model, else 3 no processor found.\n"
                                 "2 for bad arguments.\n")};
//: ktv-ctl snapshots --help; %1 = the panel's import button (ButtonCaptions[2]), %2..%6 = the causes
//: (SnapshotCauseWords), %7 = how many snapshots the panel keeps
inline constexpr CtlText SnapshotsUsage{QT_TRANSLATE_NOOP(
    "ktv-ctl", "usage: ktv-ctl snapshots\n"
               "\n"
               "Lists the panel's automatic snapshots, oldest first: when each was taken, why\n"
               "(%2: what the processor held after a read; %3: what it holds after an\n"
               "upload; %4, %5: what the panel held before one; %6: what the processor\n"
               "held in the modes the panel wrote on connecting) and its file. Each is a\n"
               "preset file: `ktv-ctl upload FILE`, or %1 in the panel, brings it back. The\n"
               "panel keeps the newest %7.\n")};

// --- arguments refused
//: %1 = the word given
inline constexpr CtlText UnknownCommand{QT_TRANSLATE_NOOP("ktv-ctl", "unknown command %1")};
//: %1 = the word given after "preset"
inline constexpr CtlText UnknownPresetCommand{QT_TRANSLATE_NOOP("ktv-ctl", "unknown preset command %1")};
//: %1 = the option given
inline constexpr CtlText UnknownOption{QT_TRANSLATE_NOOP("ktv-ctl", "unknown option %1")};
//: %1 = how many arguments the command takes (1), %2 = how many were given
inline constexpr CtlText ExpectedOneArgument{QT_TRANSLATE_NOOP("ktv-ctl", "expected %1 argument, got %2")};
//: %1 = how many arguments the command takes (0 or 2), %2 = how many were given
inline constexpr CtlText ExpectedArguments{QT_TRANSLATE_NOOP("ktv-ctl", "expected %1 arguments, got %2")};
inline constexpr CtlText PortNeedsPath{QT_TRANSLATE_NOOP("ktv-ctl", "--port needs a device path")};
inline constexpr CtlText PortsFileNeedsName{QT_TRANSLATE_NOOP("ktv-ctl", "--ports-file needs a file name")};
inline constexpr CtlText BackupNeedsName{QT_TRANSLATE_NOOP("ktv-ctl", "--backup needs a file name")};
//: upload --backup with several ports
inline constexpr CtlText BackupTakesOnePort{
    QT_TRANSLATE_NOOP("ktv-ctl", "--backup takes one port (a backup file each: use read DIR first)")};
//: monitor: --port or --for as the last argument
inline constexpr CtlText OptionNeedsValue{QT_TRANSLATE_NOOP("ktv-ctl", "an option needs a value")};
//: %1 = the range (SecondsRange), %2 = the value given
inline constexpr CtlText ForTakesSeconds{
    QT_TRANSLATE_NOOP("ktv-ctl", "--for takes a number of seconds from %1, not \"%2\"")};
//: the range of monitor --for; %1 = the shortest, %2 = the longest
inline constexpr CtlText SecondsRange{QT_TRANSLATE_NOOP("ktv-ctl", "%1 to %2")};
//: %1 = the option (--lang), %2 = the value given
inline constexpr CtlText LanguageUnknown{QT_TRANSLATE_NOOP("ktv-ctl", "%1 takes zh or en, not \"%2\"")};
//: %1 = the option (--lang), given as the last argument or as "--lang="
inline constexpr CtlText LanguageMissing{QT_TRANSLATE_NOOP("ktv-ctl", "%1 needs zh or en")};
//: %1 = the argument, its bytes that are not UTF-8 written as \xNN
inline constexpr CtlText UnreachableArgument{QT_TRANSLATE_NOOP(
    "ktv-ctl",
    "\"%1\" is not valid UTF-8: ktv-ctl cannot open or write a file of that name (use a UTF-8 name)")};

// --- preset files
//: preset check; %1 = the file
inline constexpr CtlText PanelImportsFile{QT_TRANSLATE_NOOP("ktv-ctl", "%1: the panel imports this file")};
//: preset check of a file that lacks keys; %1 = the file, %2 = how many settings it lacks, %3 = how many
//: settings a preset gives. The keys follow, each with the value the import takes for it.
inline constexpr CtlText IncompletePreset{QT_TRANSLATE_NOOP(
    "ktv-ctl",
    "%1: not a complete preset: it lacks %2 of the %3 settings; the panel's import takes each as shown:")};
//: after the panel's refusal of a preset; %1 = the key (or the import's explanation)
inline constexpr CtlText FirstBadKey{QT_TRANSLATE_NOOP("ktv-ctl", "first bad key: %1")};
//: upload, compare: the preset named does not exist
inline constexpr CtlText NoSuchFile{QT_TRANSLATE_NOOP("ktv-ctl", "no such file")};
//: after the import's refusal of a preset; %1 = the key
inline constexpr CtlText RefusedKey{QT_TRANSLATE_NOOP("ktv-ctl", "(key %1)")};
// The columns of preset show and of the lists of differences: key, bank (or group), mode,
// setting, and for show the raw value and the value in its units.
inline constexpr CtlText SettingColumns[6] = {
    //: column of preset show and of the differences: the preset key (Music2.3, EX, ...)
    {QT_TRANSLATE_NOOP("ktv-ctl", "Key")},
    //: column: the bank (MUSIC, MIC, ...) or the group of a global setting
    {QT_TRANSLATE_NOOP("ktv-ctl", "Bank")},
    //: column: the mode (MUSIC1, ...) or the volume group
    {QT_TRANSLATE_NOOP("ktv-ctl", "Mode")},
    //: column: the fader's caption or the global setting's name
    {QT_TRANSLATE_NOOP("ktv-ctl", "Setting")},
    //: column of preset show: the number the preset holds
    {QT_TRANSLATE_NOOP("ktv-ctl", "Raw")},
    //: column of preset show: the value in its units
    {QT_TRANSLATE_NOOP("ktv-ctl", "Value")}};
//: column of the differences an upload reads back: the value uploaded
inline constexpr CtlText UploadedColumn{QT_TRANSLATE_NOOP("ktv-ctl", "Uploaded")};
//: column of the differences: the value the processor holds
inline constexpr CtlText ProcessorColumn{QT_TRANSLATE_NOOP("ktv-ctl", "Processor")};
//: column of the differences of compare: the value the file holds
inline constexpr CtlText FileColumn{QT_TRANSLATE_NOOP("ktv-ctl", "File")};

// --- snapshots
//: %1 = the snapshot folder
inline constexpr CtlText NoSnapshots{QT_TRANSLATE_NOOP("ktv-ctl", "no snapshots in %1")};
// Why a snapshot was taken, by SnapshotCause: read, upload, import, reset, before connecting
// (the words of the snapshot's file name).
inline constexpr CtlText SnapshotCauseWords[5] = {
    //: why a snapshot was taken: after reading the processor (as the panel's read button)
    {QT_TRANSLATE_NOOP("ktv-ctl", "read")},
    //: why a snapshot was taken: after an upload (as the panel's upload button)
    {QT_TRANSLATE_NOOP("ktv-ctl", "upload")},
    //: why a snapshot was taken: before an import (as the panel's import button)
    {QT_TRANSLATE_NOOP("ktv-ctl", "import")},
    //: why a snapshot was taken: before a reset (as the panel's reset button)
    {QT_TRANSLATE_NOOP("ktv-ctl", "reset")},
    //: why a snapshot was taken: what the processor held before the panel's connect-time writes
    {QT_TRANSLATE_NOOP("ktv-ctl", "before connecting")}};

// --- ports and the link
//: ports: the port's device exists
inline constexpr CtlText PortExists{QT_TRANSLATE_NOOP("ktv-ctl", "exists")};
//: ports: the port's device does not exist
inline constexpr CtlText PortMissing{QT_TRANSLATE_NOOP("ktv-ctl", "missing")};
//: ports: a port on the network (only a probe tells whether its server is there)
inline constexpr CtlText PortOnNetwork{QT_TRANSLATE_NOOP("ktv-ctl", "network")};
//: ports --probe: heading of the scan's results
inline constexpr CtlText ScanHeading{QT_TRANSLATE_NOOP("ktv-ctl", "scan:")};
//: ports --probe with an empty port map
inline constexpr CtlText NoPortsToScan{QT_TRANSLATE_NOOP("ktv-ctl", "no ports to scan")};
//: %1 = the port's number, %2 = its path
inline constexpr CtlText ConnectedOn{QT_TRANSLATE_NOOP("ktv-ctl", "connected on COM%1 (%2)")};
inline constexpr CtlText LinkLostNotFound{
    QT_TRANSLATE_NOOP("ktv-ctl", "the link was lost and not found again")};
//: %1 = the panel's status label for it (StatusWrongModel)
inline constexpr CtlText AnotherModelAnswered{
    QT_TRANSLATE_NOOP("ktv-ctl", "the processor that answered is of another model (%1)")};
//: %1 = the ports scanned, separated by commas, or AnyPort
inline constexpr CtlText NoProcessorOn{QT_TRANSLATE_NOOP("ktv-ctl", "no processor found on %1")};
//: NoProcessorOn when there was no port to scan
inline constexpr CtlText AnyPort{QT_TRANSLATE_NOOP("ktv-ctl", "any port")};
//: %1 = the panel's read error message, %2 = the frame, %3 = how many frames
inline constexpr CtlText ReadErrorAtFrame{QT_TRANSLATE_NOOP(
    "ktv-ctl", "%1 (a value the panel cannot take or a byte beyond the answers, frame %2 of %3)")};
//: %1 = the frame, %2 = how many frames, %3 = why
inline constexpr CtlText LinkLostAtFrame{QT_TRANSLATE_NOOP("ktv-ctl", "link lost at frame %1 of %2: %3")};
//: %1 = the frame, %2 = how many frames, %3 = the panel's time-out message
inline constexpr CtlText TimeOutAtFrame{QT_TRANSLATE_NOOP("ktv-ctl", "time-out at frame %1 of %2: %3")};

// --- the jobs on the processor
//: %1 = how many settings, %2 = the preset file
inline constexpr CtlText ReadIntoFile{QT_TRANSLATE_NOOP("ktv-ctl", "read %1 settings into %2")};
//: upload --backup; %1 = the backup file
inline constexpr CtlText ReadingBackup{
    QT_TRANSLATE_NOOP("ktv-ctl", "reading the processor's settings into %1")};
inline constexpr CtlText NoBackupNoUpload{QT_TRANSLATE_NOOP("ktv-ctl", "no backup, nothing uploaded")};
//: %1 = how many settings (as the panel counts them), %2 = the preset file
inline constexpr CtlText UploadedFromFile{QT_TRANSLATE_NOOP("ktv-ctl", "uploaded %1 settings from %2")};
//: upload, read back; %1 = 1
inline constexpr CtlText OneSettingNotMatching{
    QT_TRANSLATE_NOOP("ktv-ctl", "%1 setting does not match after the upload")};
//: upload, read back; %1 = how many (more than 1)
inline constexpr CtlText SettingsNotMatching{
    QT_TRANSLATE_NOOP("ktv-ctl", "%1 settings do not match after the upload")};
inline constexpr CtlText VerifiedUpload{
    QT_TRANSLATE_NOOP("ktv-ctl", "verified: the processor holds every setting uploaded")};
//: compare; %1 = 1
inline constexpr CtlText OneSettingDiffers{QT_TRANSLATE_NOOP("ktv-ctl", "%1 setting differs")};
//: compare; %1 = how many (0 or more than 1)
inline constexpr CtlText SettingsDiffer{QT_TRANSLATE_NOOP("ktv-ctl", "%1 settings differ")};

// --- several ports at once
//: %1 = where the port was given (--port, or PortsFileLine), %2 = its length, %3 = the longest taken
inline constexpr CtlText PortNameTooLong{
    QT_TRANSLATE_NOOP("ktv-ctl", "%1: a port name of %2 characters (at most %3)")};
//: %1 = where the port was given (--port, or PortsFileLine), %2 = the character's code, e.g. 0000 (for
//: U+0000, a NUL)
inline constexpr CtlText PortNameControl{
    QT_TRANSLATE_NOOP("ktv-ctl", "%1: a port name with the control character U+%2")};
//: %1 = the ports file, %2 = the line's number
inline constexpr CtlText PortsFileLine{QT_TRANSLATE_NOOP("ktv-ctl", "%1, line %2")};
//: %1 = the ports file, %2 = the system's reason
inline constexpr CtlText PortsFileUnreadable{
    QT_TRANSLATE_NOOP("ktv-ctl", "cannot read the ports file %1: %2")};
//: %1 = the port dropped, %2 = the port it is
inline constexpr CtlText SamePortTwice{
    QT_TRANSLATE_NOOP("ktv-ctl", "%1 is the same port as %2: served once, as %2")};
//: %1 = the ports file
inline constexpr CtlText NoPortInFile{QT_TRANSLATE_NOOP("ktv-ctl", "no port in %1")};
//: read DIR; %1, %2 = the ports, %3 = the file name both would get
inline constexpr CtlText SameFileName{QT_TRANSLATE_NOOP("ktv-ctl", "%1 and %2 would both be saved as %3")};
//: read DIR; %1 = the folder
inline constexpr CtlText CannotCreateFolder{QT_TRANSLATE_NOOP("ktv-ctl", "cannot create the folder %1")};
// The columns of the table at the end: port, result, time, differences.
inline constexpr CtlText SummaryColumns[4] = {{QT_TRANSLATE_NOOP("ktv-ctl", "Port")},
                                              {QT_TRANSLATE_NOOP("ktv-ctl", "Result")},
                                              {QT_TRANSLATE_NOOP("ktv-ctl", "Time")},
                                              {QT_TRANSLATE_NOOP("ktv-ctl", "Differences")}};
//: time of a port's job in the table at the end; %1 = seconds, e.g. 2.5
inline constexpr CtlText SummarySeconds{QT_TRANSLATE_NOOP("ktv-ctl", "%1 s")};
// A port's result in the table at the end, by exit code 0..5.
inline constexpr CtlText ResultWords[6] = {{QT_TRANSLATE_NOOP("ktv-ctl", "ok")},
                                           {QT_TRANSLATE_NOOP("ktv-ctl", "refused or differs")},
                                           {QT_TRANSLATE_NOOP("ktv-ctl", "error")},
                                           {QT_TRANSLATE_NOOP("ktv-ctl", "no processor")},
                                           {QT_TRANSLATE_NOOP("ktv-ctl", "another model")},
                                           {QT_TRANSLATE_NOOP("ktv-ctl", "link lost")}};
//: a port's result for an exit code beyond ResultWords; %1 = the code
inline constexpr CtlText ResultExitCode{QT_TRANSLATE_NOOP("ktv-ctl", "exit %1")};
// A port's result in the table at the end where its exit code says less than what happened:
// what the port did when no processor answered on it (3), why its job ended (5).
//: a port's result: the path names no device
inline constexpr CtlText ResultNoSuchDevice{QT_TRANSLATE_NOOP("ktv-ctl", "no such device")};
//: a port's result: the user may not open the device
inline constexpr CtlText ResultPermissionDenied{QT_TRANSLATE_NOOP("ktv-ctl", "permission denied")};
//: a port's result: another program holds the port
inline constexpr CtlText ResultBusy{QT_TRANSLATE_NOOP("ktv-ctl", "busy")};
//: a port's result: the port would not open or take the line settings
inline constexpr CtlText ResultOpenFailed{QT_TRANSLATE_NOOP("ktv-ctl", "cannot be opened")};
//: a port's result: a network port not of the form tcp://HOST:PORT
inline constexpr CtlText ResultBadAddress{QT_TRANSLATE_NOOP("ktv-ctl", "bad address")};
//: a port's result: a network port's host name does not resolve
inline constexpr CtlText ResultNoSuchHost{QT_TRANSLATE_NOOP("ktv-ctl", "no such host")};
//: a port's result: no server listens on the network port
inline constexpr CtlText ResultRefused{QT_TRANSLATE_NOOP("ktv-ctl", "connection refused")};
//: a port's result: the network port's server did not take the connection in time
inline constexpr CtlText ResultNotAccepted{QT_TRANSLATE_NOOP("ktv-ctl", "not accepted in time")};
//: a port's result: the serial server closed or reset the connection
inline constexpr CtlText ResultServerClosed{QT_TRANSLATE_NOOP("ktv-ctl", "server closed")};
//: a port's result: the device went away (an adapter unplugged)
inline constexpr CtlText ResultPortGone{QT_TRANSLATE_NOOP("ktv-ctl", "port gone")};
//: a port's result: the network or the system gave up the connection to a serial server
inline constexpr CtlText ResultConnectionLost{QT_TRANSLATE_NOOP("ktv-ctl", "connection lost")};
//: a port's result: a value the panel cannot take, or a byte beyond the answers
inline constexpr CtlText ResultReadError{QT_TRANSLATE_NOOP("ktv-ctl", "read error")};
//: a port's result: the processor stopped answering
inline constexpr CtlText ResultTimeOut{QT_TRANSLATE_NOOP("ktv-ctl", "time-out")};

} // namespace ktv::ctl
