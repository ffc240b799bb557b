#include "editor/ui/TQtEditToolDialogs.h"

#include <QDialog>
#include <QMessageBox>

namespace {

QString Text(std::u16string_view text) {
    return QString::fromStdU16String(std::u16string(text));
}

} // namespace

void TQtEditToolDialogs::ShowMessage(QWidget* owner, std::u16string_view text, std::u16string_view caption,
                                     bool warning) {
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Information, Text(caption), Text(text),
                    QMessageBox::Ok, owner);
    box.exec();
}

void TQtEditToolDialogs::RunModal(QDialog& dialog) {
    dialog.exec();
}
