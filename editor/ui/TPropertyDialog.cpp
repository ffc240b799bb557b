/*
 * Builds the frame every property dialog shares: the constructor makes a modal tool window,
 * AddEdit and RequireText set up the labelled edits, and AddButtons adds "&Ok" and "&Cancel".
 * "&Ok" is routed to the subclass's OkClicked, which decides whether to close, and RunModal folds
 * whatever exec returns into kOk or kCancel.
 */
#include "editor/ui/TPropertyDialog.h"

#include "platform/text/CodePage.h"
#include "subtitles/translator/TTranslator.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TPropertyDialog::TPropertyDialog(const char* name, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Tool) {
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);
}

void TPropertyDialog::Translate(TTranslator& translator) {
    translator.TranslateForm(this);
}

int TPropertyDialog::RunModal() {
    // Closing the window returns neither button's value (QDialog's rejected result is 0), so
    // anything but kOk counts as kCancel.
    return exec() == kOk ? kOk : kCancel;
}

void TPropertyDialog::AddButtons(QBoxLayout* layout) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ok_ = new QPushButton("&Ok", this);
    ok_->setObjectName("Bt_Ok");
    ok_->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("Bt_Cancel");
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // "&Ok" does not close the dialog by itself. Only the subclass's OkClicked can call done with
    // kOk.
    connect(ok_, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(kCancel); });
}

QLineEdit* TPropertyDialog::AddEdit(QFormLayout* form, const char* name, const QString& label,
                                    int maxLength) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    form->addRow(label, edit);
    return edit;
}

void TPropertyDialog::RequireText(QLineEdit* edit) {
    // ok_ is read when the text changes, not when the connection is made, so AddButtons must have
    // run before any required edit's text changes.
    connect(edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { ok_->setEnabled(!text.isEmpty()); });
}

std::string TPropertyDialog::AnsiText(const QLineEdit* edit, std::size_t maxBytes) {
    const std::string text = edit->text().toStdString();
    // toStdString yields UTF-8, so the limit counts UTF-8 bytes rather than the edit's characters.
    return text.substr(0, plat::text::Utf8CutLength(text, maxBytes));
}
