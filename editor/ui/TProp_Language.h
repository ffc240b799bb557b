#pragma once
// The language properties ("Prop_Language", "Language Properties"): a profile language's name,
// author, version and date of last update.
#include "editor/TProfileCursor.h"
#include "editor/ui/TPropertyDialog.h"

class QLineEdit;

class TProp_Language : public TPropertyDialog {
public:
    explicit TProp_Language(QWidget* parent = nullptr);

    int Execute(const TProfileCursor* cursor);
    // Loads the cursor's language; false without one.
    bool Load(const TProfileCursor* cursor);

protected:
    void OkClicked() override;

private:
    TProfileCursor cursor_;
    QLineEdit* name_;
    QLineEdit* createdBy_;
    QLineEdit* version_;
    QLineEdit* lastUpdate_;
};
