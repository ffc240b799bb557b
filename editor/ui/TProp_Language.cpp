/*
 * Edits a language's name, author, version and last update in a modal dialog. Execute answers
 * kCancel at once when the cursor has no language; otherwise Load fills the edits and the dialog
 * runs. OkClicked writes the edits back through the cursor that Load kept.
 */
#include "editor/ui/TProp_Language.h"

#include "subtitles/profiles/TLanguage.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Limits on the edits; the stored limits come from TLanguage and are applied again when OK is
// pressed.
constexpr int kMaxEdit = 254;
constexpr int kMaxVersionEdit = 9;
constexpr int kMaxLastUpdateEdit = 50;

} // namespace

TProp_Language::TProp_Language(QWidget* parent)
    : TPropertyDialog("Prop_Language", "Language Properties", parent) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    name_ = AddEdit(form, "Ed_Lang_Name", "Name", kMaxEdit);
    createdBy_ = AddEdit(form, "Ed_Lang_CreatedBy", "Created by", kMaxEdit);
    layout->addLayout(form);
    auto* versionBox = new QGroupBox("Language Version", this);
    auto* versionForm = new QFormLayout(versionBox);
    version_ = AddEdit(versionForm, "Ed_Lang_Version", "Version", kMaxVersionEdit);
    lastUpdate_ = AddEdit(versionForm, "Ed_Lang_LastUpdate", "Last Update", kMaxLastUpdateEdit);
    layout->addWidget(versionBox);
    AddButtons(layout);
    RequireText(name_);
}

int TProp_Language::Execute(const TProfileCursor* cursor) {
    return Load(cursor) ? RunModal() : kCancel;
}

bool TProp_Language::Load(const TProfileCursor* cursor) {
    const TLanguage* language = cursor != nullptr ? cursor->Language.Get() : nullptr;
    if (language == nullptr) {
        return false;
    }
    cursor_ = *cursor;
    // The name is UTF-16 in the language and edited as such, so no character is lost.
    name_->setText(QString::fromStdU16String(language->Name));
    createdBy_->setText(QString::fromStdString(language->CreatedBy));
    version_->setText(QString::fromStdString(language->Version));
    lastUpdate_->setText(QString::fromStdString(language->LastUpdate));
    // The OK button's state is set straight from the loaded name: an empty name leaves OK
    // disabled.
    OkButton()->setEnabled(!name_->text().isEmpty());
    return true;
}

void TProp_Language::OkClicked() {
    if (TLanguage* language = cursor_.Language.Get()) {
        // The name is cut to kMaxName UTF-16 units; the other fields go through AnsiText with
        // their own TLanguage limits.
        language->Name = name_->text().left(static_cast<int>(TLanguage::kMaxName)).toStdU16String();
        language->CreatedBy = AnsiText(createdBy_, TLanguage::kMaxCreatedBy);
        language->Version = AnsiText(version_, TLanguage::kMaxVersion);
        language->LastUpdate = AnsiText(lastUpdate_, TLanguage::kMaxLastUpdate);
    }
    // The dialog ends with kOk even when the cursor's language is gone and nothing was written.
    done(kOk);
}
