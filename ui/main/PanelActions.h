#pragma once

#include "core/texts/Texts.h"

#include <QKeyCombination>
#include <QKeySequence>

namespace ktv {

// What the user can ask of the window: from anywhere in it by a key or from the context
// menu (which shows the key beside the entry), and some by a button. Reset is asked by
// its button only.
enum class PanelAction {
    Read,
    Upload,
    Import,
    Save,
    CompareWithProcessor,
    CompareWithFile,
    OpenSnapshots,
    TrafficLog,
    Help,
    About,
    Reset,
};

struct PanelActionEntry {
    PanelAction action;
    const Text* menuText;
    QKeyCombination key; // Qt::Key_unknown: no key of its own
};

// In the menu's order; a separator follows the entries marked below.
inline constexpr PanelActionEntry PanelActions[] = {
    {PanelAction::Read, &ButtonCaptions[0], Qt::CTRL | Qt::Key_R},
    {PanelAction::Upload, &ButtonCaptions[1], Qt::CTRL | Qt::Key_U},
    {PanelAction::Import, &MenuImport, Qt::CTRL | Qt::Key_O},
    {PanelAction::Save, &MenuSave, Qt::CTRL | Qt::Key_S},
    {PanelAction::CompareWithProcessor, &MenuCompareWithProcessor, Qt::CTRL | Qt::Key_D},
    {PanelAction::CompareWithFile, &MenuCompareWithFile, Qt::CTRL | Qt::SHIFT | Qt::Key_D},
    {PanelAction::OpenSnapshots, &MenuOpenSnapshots, QKeyCombination(Qt::Key_unknown)},
    {PanelAction::TrafficLog, &MenuTrafficLog, Qt::CTRL | Qt::Key_L},
    {PanelAction::Help, &MenuHelp, QKeyCombination(Qt::Key_F1)},
    {PanelAction::About, &MenuAbout, QKeyCombination(Qt::Key_unknown)},
};

// The entries after which the menu draws a separator.
constexpr bool separatorAfter(PanelAction action) {
    return action == PanelAction::Save || action == PanelAction::TrafficLog;
}

// The key of an action; empty when it has none.
QKeySequence keyOf(PanelAction action);

} // namespace ktv
