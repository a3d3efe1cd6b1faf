#pragma once

#include "report/window/reportdialogs.h"

// Answers in the operator's place and keeps what the window said.
class FakeDialogs : public ReportDialogs
{
public:
    QStringList problems;
    QString pathToSave;   // the answer to every save dialog
    QStringList filesToAdd; // the answer to "Dodaj fajl"
    QString folderToUse;    // the answer to every folder dialog
    bool yes = false;       // the answer to every question
    QStringList asked;
    QStringList told;
    bool replaceAnswer = true;
    QStringList askedToReplace;
    Unsaved unsavedAnswer = Unsaved::Cancel;
    int askedAboutUnsaved = 0;

    void problem(const QString &text) override { problems.append(text); }
    QString savePath(const QString &, const QString &, const QString &) override { return pathToSave; }
    bool replace(const QString &path) override
    {
        askedToReplace.append(path);
        return replaceAnswer;
    }
    QStringList dataFiles() override { return filesToAdd; }
    QString folder(const QString &, const QString &) override { return folderToUse; }
    bool confirm(const QString &text) override
    {
        asked.append(text);
        return yes;
    }
    void done(const QString &text) override { told.append(text); }
    Unsaved unsavedPrices() override
    {
        ++askedAboutUnsaved;
        return unsavedAnswer;
    }
};
