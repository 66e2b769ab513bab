#pragma once

#include "ui/main/PanelDialogs.h"

#include <functional>
#include <QStringList>

// Answers the panel's dialogs without a person and remembers what was shown.
class RecordingDialogs : public ktv::PanelDialogs {
public:
    struct Shown {
        Icon icon;
        QString text;
    };
    // Answered with OK at once.
    void message(QWidget*, Icon icon, const QString& text, std::function<void()> closed = {}) override {
        shown.push_back({icon, text});
        if (closed)
            closed();
    }
    // The loss message counts among the messages shown, and stays up until the link
    // closes it (nobody answers it).
    void linkLost(QWidget* owner, const QString& text) override {
        message(owner, Icon::Exclamation, text);
        linkLostUp = true;
    }
    void closeLinkLost() override {
        if (linkLostUp)
            ++linkLostClosed;
        linkLostUp = false;
    }
    bool askExit(QWidget*, const QString& unsent) override {
        ++exitQuestions;
        exitNotes << unsent;
        return exitAnswer;
    }
    QString openPresetPath(QWidget*) override { return openPath; }
    QString savePresetPath(QWidget*) override { return savePath; }
    bool askReplace(QWidget*, const QString& path) override {
        replaceQuestions << path;
        return replaceAnswer;
    }
    void openFolder(QWidget*, const QString& path) override {
        openedFolders << path;
        if (!folderOpens)
            shownFolderPaths << path;
    }

    QStringList texts() const {
        QStringList out;
        for (const Shown& s : shown)
            out << s.text;
        return out;
    }

    std::vector<Shown> shown;
    bool linkLostUp = false;
    int linkLostClosed = 0; // loss messages closed while up
    bool exitAnswer = false;
    int exitQuestions = 0;
    QStringList exitNotes; // the line beneath each exit question asked (empty: none)
    QString openPath, savePath;
    QStringList replaceQuestions;
    bool replaceAnswer = false;
    QStringList openedFolders, shownFolderPaths;
    bool folderOpens = true; // a file manager shows the folder
};
