#pragma once

#include <QRectF>
#include <QString>

#include "Positions.h"

#include <vector>

namespace pictures {

enum class Kind { Container, Fader, Combo, Option, OptionEx, FlagBar, Button, Field, Spin, Label, Progress };

// Which of the alternative rows a control belongs to: shown always, only on one music page, or
// only while a KTV or an EFF preset is chosen.
enum class Shown { Always, MusicPage0, MusicPage1, Ktv, Eff };

// The view a bank row's controls (or one music page) show in.
Shown shownOf(ktv::Bank bank, int page);
// Whether a control is seen in the first view (music page 0, a KTV preset) or the second (music
// page 1, an EFF preset).
bool shownIn(Shown shown, bool firstView);

struct Control {
    QString name;
    QRectF rect; // pixels, window client coordinates
    Kind kind;
    Shown shown = Shown::Always;
    QString text = {}; // caption or lettering, for the mock-up only
};

// Every control of the window where the layout places it.
std::vector<Control> controlsOf(const Positions& p);
QRectF controlRect(const std::vector<Control>& controls, const QString& name);

} // namespace pictures
