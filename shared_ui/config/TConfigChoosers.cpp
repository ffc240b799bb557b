/*
 * Implements the settings forms' choosers. Colour, font and save-file choices build Qt dialogs
 * with the native look turned off and run them through the platform's current dialog runner.
 * Folder and open-file choices go straight to the platform shell helpers. Each chooser receives
 * the owner widget given at construction. The dialog-based choosers give an empty optional or an
 * empty string for any result other than acceptance.
 */
#include "shared_ui/config/TConfigChoosers.h"

#include "platform/forms/DialogRunner.h"
#include "platform/shell/ShellDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

namespace {

// Every dialog built here is run by the runner the platform marks as current, and its result is
// compared with QDialog::Accepted.
int Run(QDialog& dialog) {
    return plat::forms::DialogRunner::Current().Run(dialog);
}

} // namespace

std::optional<QColor> TConfigChoosers::ChooseColour(const QColor& initial) {
    QColorDialog dialog(initial, owner_);
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (Run(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.selectedColor();
}

std::optional<QFont> TConfigChoosers::ChooseFont(const QFont& initial) {
    QFontDialog dialog(initial, owner_);
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    // ScalableFonts limits the offered fonts to scalable ones.
    dialog.setOption(QFontDialog::ScalableFonts, true);
    if (Run(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.selectedFont();
}

QString TConfigChoosers::ChooseFolder(const QString& title, const QString& initialFolder) {
    return plat::shell::BrowseForFolder(owner_, title, initialFolder);
}

QString TConfigChoosers::ChooseOpenFile(const QString& title, const QString& filter,
                                        const QString& defaultExtension, const QString& initialFolder) {
    return plat::shell::OpenFileDialog(owner_, title, filter, defaultExtension, initialFolder, 1);
}

QString TConfigChoosers::ChooseSaveFile(const QString& title, const QString& filter,
                                        const QString& defaultExtension, const QString& initialFolder) {
    QFileDialog dialog(owner_, title, initialFolder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The folder must exist; an existing file is only replaced when the user agrees.
    dialog.setFileMode(QFileDialog::AnyFile);
    // ConvertFilter turns the "Name|*.a;*.b|..." filter text into Qt's list of name filters.
    dialog.setNameFilters(plat::shell::ConvertFilter(filter));
    dialog.setDefaultSuffix(defaultExtension);
    // A cancelled dialog, or an accepted one with no selected file, gives an empty string instead
    // of a path.
    if (Run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().first();
}

bool TConfigChoosers::Confirm(const QString& question) {
    // Without a confirm function every question is answered no, so any action waiting on the
    // answer is skipped.
    return confirm_ && confirm_(question);
}
