/*
 * Builds the port-choice dialog: a label and a combo box holding the given entry texts, over OK
 * and Cancel buttons wired to accept and reject. The caller runs the dialog and then reads
 * SelectedName, which returns the combo box's current text, so the chosen entry comes back exactly
 * as it was offered.
 */
#include "plugins/remote/orvik/TPortDialog.h"

#include "shared_ui/windows/CaptionWidth.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace orvik {

TPortDialog::TPortDialog(const std::vector<std::string>& names, const std::string& current, QWidget* parent)
    : QDialog(parent), Cb_Port(new QComboBox(this)) {
    // The object names let code outside the dialog find its children with findChild, so renaming
    // any of them breaks those lookups.
    setObjectName("TPortDialog");
    setWindowTitle("IR-Man Plug-In Configuration");
    auto* label = new QLabel("Connect using:", this);
    label->setObjectName("Lb_ConnectUsing");
    label->setBuddy(Cb_Port);
    Cb_Port->setObjectName("Cb_Port");
    for (const std::string& name : names) {
        Cb_Port->addItem(QString::fromStdString(name));
    }
    // The match is exact and case-sensitive, so "com4" does not select "COM4".
    const int index =
        Cb_Port->findText(QString::fromStdString(current), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A current name that is not listed selects the first entry; an empty list gives index -1, and
    // SelectedName then returns an empty string.
    Cb_Port->setCurrentIndex(index >= 0 ? index : (names.empty() ? -1 : 0));

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Bt_Ok");
    // As the default button, OK is what Enter triggers.
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Bt_Cancel");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(Cb_Port, 0, 1);
    layout->addLayout(buttons, 1, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    // The list and buttons alone make the dialog narrower than its caption, which the title bar would cut.
    setMinimumWidth(CaptionFittingWidth(windowTitle()));
}

std::string TPortDialog::SelectedName() const {
    return Cb_Port->currentText().toStdString();
}

} // namespace orvik
