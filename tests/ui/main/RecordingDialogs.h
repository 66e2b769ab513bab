#pragma once

#include "ui/main/PanelDialogs.h"

#include <QStringList>

// Answers the panel's dialogs without a person and remembers what was shown.
class RecordingDialogs : public ktv::PanelDialogs {
public:
    struct Shown {
        Icon icon;
        QString text;
    };
    void message(QWidget*, Icon icon, const QString& text) override { shown.push_back({icon, text}); }
    bool askExit(QWidget*) override {
        ++exitQuestions;
        return exitAnswer;
    }
    QString openPresetPath(QWidget*) override { return openPath; }
    QString savePresetPath(QWidget*) override { return savePath; }
    bool askReplace(QWidget*, const QString& path) override {
        replaceQuestions << path;
        return replaceAnswer;
    }
    bool openFolder(const QString& path) override {
        openedFolders << path;
        return folderOpens;
    }
    void showFolderPath(QWidget*, const QString& path) override { shownFolderPaths << path; }

    QStringList texts() const {
        QStringList out;
        for (const Shown& s : shown)
            out << s.text;
        return out;
    }

    std::vector<Shown> shown;
    bool exitAnswer = false;
    int exitQuestions = 0;
    QString openPath, savePath;
    QStringList replaceQuestions;
    bool replaceAnswer = false;
    QStringList openedFolders, shownFolderPaths;
    bool folderOpens = true; // a file manager shows the folder
};
