#pragma once

#include <QString>

namespace ktv::ctl {

// Where the words of one room's job go. The only room's go straight to standard error,
// its progress bar redrawn in place on a terminal, else a line of its own every tenth (a
// log or a pipe gets eleven lines, not one per frame). Among many rooms at once each line
// starts with the room's port, and the bar is a line of its own each quarter, so that
// every room gives a few progress lines among the others' lines.
class RoomOutput {
public:
    RoomOutput();
    explicit RoomOutput(QString port);

    // A line on standard error.
    void error(const QString& line);
    // A line on standard output.
    void print(const QString& line);
    // The transfer's progress, 0..100.
    void progress(int percent);
    // The transfer has ended: a bar redrawn in place gets its line end; the next
    // transfer's bar starts again.
    void endProgress();

    // The bar for `percent`: "[################                        ] 40%".
    static QString progressBar(int percent);

private:
    QString m_prefix;        // "PORT: " among many rooms; empty for the only one
    bool m_redrawn = false;  // the bar is redrawn in place (the only room, on a terminal)
    int m_progressStep = 25; // else a bar line each time the percentage passes a step
    int m_lastStep = -1;
};

} // namespace ktv::ctl
