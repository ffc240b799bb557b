/*
 * Carries out the config forms' choosers. Colour and font use Qt's non-native dialogs run by the
 * platform's current dialog runner. Folders and files to open use the platform's shell dialogs,
 * files to save use a non-native Qt file dialog, and confirmations use the editor's yes/no
 * question. The colour, font and save choosers return nullopt or an empty string when cancelled.
 */
#include "editor/ui/TQtEditorChoosers.h"

#include "editor/IEditorDialogs.h"
#include "platform/forms/DialogRunner.h"
#include "platform/shell/ShellDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

namespace {

int Run(QDialog& dialog) {
    // Dialogs are run by whichever runner is current instead of by exec, and the runner's result
    // is compared with QDialog::Accepted.
    return plat::forms::DialogRunner::Current().Run(dialog);
}

} // namespace

std::optional<QColor> TQtEditorChoosers::ChooseColour(const QColor& initial) {
    QColorDialog dialog(initial, owner_);
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (Run(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.selectedColor();
}

std::optional<QFont> TQtEditorChoosers::ChooseFont(const QFont& initial) {
    QFontDialog dialog(initial, owner_);
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    // Only scalable fonts can be drawn at any size.
    dialog.setOption(QFontDialog::ScalableFonts, true);
    if (Run(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.selectedFont();
}

QString TQtEditorChoosers::ChooseFolder(const QString& title, const QString& initialFolder) {
    return plat::shell::BrowseForFolder(owner_, title, initialFolder);
}

QString TQtEditorChoosers::ChooseOpenFile(const QString& title, const QString& filter,
                                          const QString& defaultExtension, const QString& initialFolder) {
    return plat::shell::OpenFileDialog(owner_, title, filter, defaultExtension, initialFolder, 1);
}

QString TQtEditorChoosers::ChooseSaveFile(const QString& title, const QString& filter,
                                          const QString& defaultExtension, const QString& initialFolder) {
    QFileDialog dialog(owner_, title, initialFolder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::AnyFile);
    // ConvertFilter turns the "Name|*.a;*.b|..." form into Qt's list of name filters.
    dialog.setNameFilters(plat::shell::ConvertFilter(filter));
    // A name typed without an extension gets defaultExtension appended.
    dialog.setDefaultSuffix(defaultExtension);
    // An accepted dialog with no selected file still returns an empty string, so first() is never
    // called on an empty list.
    if (Run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().first();
}

bool TQtEditorChoosers::Confirm(const QString& question) {
    // Only kYes counts as consent. Any other answer returns false.
    return dialogs_.Ask(question.toStdU16String(), u"", u"") == IEditorDialogs::kYes;
}
