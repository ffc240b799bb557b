#pragma once
// The choosers of the editor's style, template and settings forms on the desktop: Qt's colour and
// font dialogs through the platform's dialog runner, the platform's file and folder dialogs (filters
// written "Name|*.a;*.b|..."), and the editor's yes/no question.
#include "player/dialogs/config/IConfigChoosers.h"

class IEditorDialogs;
class QWidget;

class TQtEditorChoosers : public IConfigChoosers {
public:
    // The dialogs open over `owner`; both must outlive the choosers.
    TQtEditorChoosers(IEditorDialogs& dialogs, QWidget* owner) : dialogs_(dialogs), owner_(owner) {}

    std::optional<QColor> ChooseColour(const QColor& initial) override;
    std::optional<QFont> ChooseFont(const QFont& initial) override;
    QString ChooseFolder(const QString& title, const QString& initialFolder) override;
    QString ChooseOpenFile(const QString& title, const QString& filter, const QString& defaultExtension,
                           const QString& initialFolder) override;
    QString ChooseSaveFile(const QString& title, const QString& filter, const QString& defaultExtension,
                           const QString& initialFolder) override;
    bool Confirm(const QString& question) override;

private:
    IEditorDialogs& dialogs_;
    QWidget* owner_;
};
