/*
 * Shows the script flows' open and save file dialogs over owner_. It converts their UTF-16 titles
 * and Windows-style filters to Qt form and converts the chosen paths back to UTF-16 strings. A
 * cancelled open gives an empty vector, and a cancelled save gives an empty string.
 */
#include "editor/ui/TQtScriptFileDialogs.h"

#include "platform/shell/ShellDialogs.h"

#include <QFileDialog>

namespace {

QString NameFilters(std::u16string_view filter) {
    // ConvertFilter gives one Qt filter per name and pattern pair. The dialogs take them as one
    // string joined by ";;".
    return plat::shell::ConvertFilter(QString::fromStdU16String(std::u16string(filter))).join(";;");
}

} // namespace

std::vector<std::u16string> TQtScriptFileDialogs::OpenScriptFiles(std::u16string_view title,
                                                                  const std::string& folder,
                                                                  std::u16string_view filter) {
    const QStringList files =
        QFileDialog::getOpenFileNames(owner_, QString::fromStdU16String(std::u16string(title)),
                                      QString::fromStdString(folder), NameFilters(filter));
    std::vector<std::u16string> chosen;
    for (const QString& file : files) {
        chosen.push_back(file.toStdU16String());
    }
    return chosen;
}

std::u16string TQtScriptFileDialogs::SaveScriptFile(std::u16string_view title, const std::string& folder,
                                                    std::u16string_view filter) {
    QFileDialog dialog(owner_, QString::fromStdU16String(std::u16string(title)),
                       QString::fromStdString(folder), NameFilters(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension is saved as a .ssa file, whichever filter is chosen.
    dialog.setDefaultSuffix("ssa");
    // An accepted dialog with no selected file still yields an empty string rather than reading
    // front() of an empty list.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().front().toStdU16String()
               : std::u16string();
}
