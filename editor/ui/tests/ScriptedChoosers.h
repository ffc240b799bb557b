#pragma once
// Choosers that answer from a script instead of opening dialogs: the next colour, font and file
// names, and the answer to a question. An unset answer is a cancel.
#include "player/dialogs/config/IConfigChoosers.h"

#include <optional>

class ScriptedChoosers : public IConfigChoosers {
public:
    std::optional<QColor> ChooseColour(const QColor& initial) override {
        ColourShown = initial;
        return Colour;
    }
    std::optional<QFont> ChooseFont(const QFont& initial) override {
        FontShown = initial;
        return Font;
    }
    QString ChooseFolder(const QString&, const QString& initialFolder) override {
        FolderShown = initialFolder;
        return Folder;
    }
    QString ChooseOpenFile(const QString& title, const QString& filter, const QString&,
                           const QString& initialFolder) override {
        Title = title;
        Filter = filter;
        FolderShown = initialFolder;
        return OpenFile;
    }
    QString ChooseSaveFile(const QString&, const QString& filter, const QString&,
                           const QString& initialFolder) override {
        Filter = filter;
        FolderShown = initialFolder;
        return SaveFile;
    }
    bool Confirm(const QString&) override { return Agree; }

    std::optional<QColor> Colour;
    std::optional<QFont> Font;
    QString Folder;
    QString OpenFile;
    QString SaveFile;
    bool Agree = true;
    QColor ColourShown;
    QFont FontShown;
    QString FolderShown;
    QString Title;
    QString Filter;
};
