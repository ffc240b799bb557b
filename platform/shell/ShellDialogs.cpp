/*
 * Builds the folder and open-file dialogs over QFileDialog. ConvertFilter turns the Windows filter
 * text into Qt name filters, and Asker picks the parent. Each dialog is set up, handed to the
 * current DialogRunner, and read back through SelectedFile only when the runner answers Accepted.
 */
#include "platform/shell/ShellDialogs.h"

#include "platform/forms/DialogRunner.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace plat::shell {
namespace {

// Turns one pattern list into Qt's space-separated form, trimming each pattern and skipping empty
// ones: "*.tpl; *.m3u;" gives "*.tpl *.m3u", and "*.*" gives "*".
QString ConvertPatterns(const QString& patterns) {
    QStringList converted;
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        if (!trimmed.isEmpty()) {
            converted << (trimmed == u"*.*" ? QStringLiteral("*") : trimmed);
        }
    }
    return converted.join(u' ');
}

// A dialog stands above the window that asks for it: the active window when no owner is given.
QWidget* Asker(QWidget* owner) {
    return owner != nullptr ? owner : QApplication::activeWindow();
}

// The first selected path, or empty when the dialog holds none.
QString SelectedFile(QFileDialog& dialog) {
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

} // namespace

QStringList ConvertFilter(const QString& windowsFilter) {
    const QStringList parts = windowsFilter.split(u'|');
    QStringList filters;
    // Parts come in description/pattern pairs, and an odd last part has no pair and is skipped:
    // "Videos|*.avi|" splits into three parts, and only the first two form a filter.
    for (qsizetype at = 0; at + 1 < parts.size(); at += 2) {
        const QString patterns = ConvertPatterns(parts[at + 1]);
        if (!patterns.isEmpty()) {
            filters << QStringLiteral("%1 (%2)").arg(parts[at].trimmed(), patterns);
        }
    }
    return filters;
}

QString BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder) {
    QFileDialog dialog(Asker(owner), title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!initialFolder.isEmpty()) {
        dialog.setDirectory(initialFolder);
    }
    if (plat::forms::DialogRunner::Current().Run(dialog) != QDialog::Accepted) {
        return {};
    }
    const QString chosen = SelectedFile(dialog);
    // In folder mode the user may still pick a file, and path() cuts "/x/Films/Été/clip.vob" to
    // "/x/Films/Été".
    if (chosen.isEmpty() || QFileInfo(chosen).isDir()) {
        return chosen;
    }
    return QFileInfo(chosen).path();
}

QString OpenFileDialog(QWidget* owner, const QString& title, const QString& filter,
                       const QString& defaultExtension, const QString& initialFolder, int filterIndex) {
    QFileDialog dialog(Asker(owner), title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    const QStringList filters = ConvertFilter(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // value() falls back to the first filter when the index is out of range: with two filters,
        // 0 asks for index -1 and 3 asks for index 2, and both give the first.
        dialog.selectNameFilter(filters.value(filterIndex - 1, filters.first()));
    }
    dialog.setDefaultSuffix(defaultExtension);
    if (!initialFolder.isEmpty()) {
        dialog.setDirectory(initialFolder);
    }
    if (plat::forms::DialogRunner::Current().Run(dialog) != QDialog::Accepted) {
        return {};
    }
    return SelectedFile(dialog);
}

} // namespace plat::shell
