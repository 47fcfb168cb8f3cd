#pragma once
// File dialogs answered by a test: each dialog takes the next scripted name (nothing
// = the user cancels), and how every dialog was preset is kept.
#include "settings/ui/filedialogs.h"

#include <QList>

class ScriptedDialogs : public FileDialogs
{
public:
    QList<std::optional<QString>> answers;
    QList<FileDialogRequest> seen;
    std::optional<QString> run(QWidget *, const FileDialogRequest &request) override
    {
        seen << request;
        return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }
};
