#pragma once
// The settings dialog's choosers for tests: each answers what the test put in, and remembers how it
// was asked.
#include "shared_ui/config/IConfigChoosers.h"

#include <QStringList>

class FakeConfigChoosers : public IConfigChoosers {
public:
    std::optional<QColor> ChooseColour(const QColor& initial) override {
        askedColour = initial;
        return colour;
    }
    std::optional<QFont> ChooseFont(const QFont& initial) override {
        askedFont = initial;
        return font;
    }
    QString ChooseFolder(const QString& title, const QString& initialFolder) override {
        asked << title << initialFolder;
        return folder;
    }
    QString ChooseOpenFile(const QString& title, const QString& filter, const QString&,
                           const QString& initialFolder) override {
        asked << title;
        askedFilter = filter;
        askedFolder = initialFolder;
        return openFile;
    }
    QString ChooseSaveFile(const QString& title, const QString& filter, const QString&,
                           const QString& initialFolder) override {
        asked << title;
        askedFilter = filter;
        askedFolder = initialFolder;
        return saveFile;
    }
    bool Confirm(const QString& question) override {
        asked << question;
        return confirm;
    }

    std::optional<QColor> colour;
    std::optional<QFont> font;
    QString folder;
    QString openFile;
    QString saveFile;
    bool confirm = true;
    QColor askedColour;
    QFont askedFont;
    QStringList asked; // the titles and questions, in turn
    QString askedFilter;
    QString askedFolder; // of the last file chooser
};
