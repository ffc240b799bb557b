#pragma once
// The settings forms' choosers on the desktop: Qt's colour, font and file dialogs run through the
// platform's dialog runner (file filters written "Name|*.a;*.b|..."), and the program's own yes/no
// question.
#include "shared_ui/config/IConfigChoosers.h"

#include <functional>

class QWidget;

class TConfigChoosers : public IConfigChoosers {
public:
    using ConfirmFunction = std::function<bool(const QString& question)>;
    // The dialogs open over `owner`, which must outlive the choosers; `confirm` asks the yes/no
    // questions (none answers no).
    TConfigChoosers(QWidget* owner, ConfirmFunction confirm) : owner_(owner), confirm_(std::move(confirm)) {}

    std::optional<QColor> ChooseColour(const QColor& initial) override;
    std::optional<QFont> ChooseFont(const QFont& initial) override;
    QString ChooseFolder(const QString& title, const QString& initialFolder) override;
    QString ChooseOpenFile(const QString& title, const QString& filter, const QString& defaultExtension,
                           const QString& initialFolder) override;
    QString ChooseSaveFile(const QString& title, const QString& filter, const QString& defaultExtension,
                           const QString& initialFolder) override;
    bool Confirm(const QString& question) override;

private:
    QWidget* owner_;
    ConfirmFunction confirm_;
};
