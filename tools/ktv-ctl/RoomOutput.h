#pragma once

#include <QString>

namespace ktv::ctl {

// Where the words of one room's job go. The only room's go straight to the terminal,
// its progress bar redrawn in place. Among many rooms at once each line starts with
// the room's port, and the bar is a line of its own each quarter, so that every room
// gives a few progress lines among the others' lines.
class RoomOutput {
public:
    RoomOutput() = default;
    explicit RoomOutput(QString port);

    // A line on standard error.
    void error(const QString& line);
    // A line on standard output.
    void print(const QString& line);
    // The transfer's progress, 0..100.
    void progress(int percent);
    // The transfer has ended: the only room's bar line is ended.
    void endProgress();

    // The bar for `percent`: "[################                        ] 40%".
    static QString progressBar(int percent);

private:
    QString m_prefix; // "PORT: " among many rooms; empty for the only one
    int m_lastQuarter = -1;
};

} // namespace ktv::ctl
