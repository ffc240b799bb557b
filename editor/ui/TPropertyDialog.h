#pragma once
// What the profile items' property dialogs share: a modal window centred on the screen with "&Ok"
// (Bt_Ok) and "&Cancel" (Bt_Cancel), labelled edits named as the translator finds them, and the
// modal result 1 after "&Ok" and 2 after "&Cancel" or closing.
#include <QDialog>

#include <cstddef>
#include <string>

class QBoxLayout;
class QFormLayout;
class QLineEdit;
class QPushButton;
class TTranslator;

class TPropertyDialog : public QDialog {
public:
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    // Translates the dialog's controls.
    virtual void Translate(TTranslator& translator);

    QPushButton* OkButton() const { return ok_; }

protected:
    TPropertyDialog(const char* name, const QString& caption, QWidget* parent);

    // Shows the loaded dialog modally: kOk or kCancel.
    int RunModal();
    // "&Ok" and "&Cancel" at the bottom of the layout.
    void AddButtons(QBoxLayout* layout);
    // An edit of at most `maxLength` characters with its label, in the form.
    QLineEdit* AddEdit(QFormLayout* form, const char* name, const QString& label, int maxLength);
    // "&Ok" is enabled only while the edit is not empty.
    void RequireText(QLineEdit* edit);
    // The edit's text as 8-bit text of at most `maxBytes`, cut at a character boundary.
    static std::string AnsiText(const QLineEdit* edit, std::size_t maxBytes);
    // "&Ok": write the fields back and close with kOk (or stay open, telling why).
    virtual void OkClicked() = 0;

private:
    QPushButton* ok_ = nullptr;
};
