#include "editor/ui/TQtEditToolDialogs.h"

#include "shared_ui/windows/CaptionWidth.h"

#include <QDialog>
#include <QGridLayout>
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
    // The box sizes itself to its text; a row as wide as the caption needs keeps it from being narrower.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(CaptionFittingWidth(box.windowTitle()), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
}

void TQtEditToolDialogs::RunModal(QDialog& dialog) {
    dialog.exec();
}
