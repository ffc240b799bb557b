#pragma once
// The find form ("FindForm"): a small stay-on-top window that collects what to find (and replace
// with) and hands each button press, as a TFindAction, to the engine its caller installed.
#include "editor/TFindAction.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TSubEvents;
class TTranslator;

class TFindForm : public QDialog {
public:
    using TEngine = std::function<TSubEvents*(const TFindAction&)>;

    TFindForm();

    void SetEngine(TEngine engine) { engine_ = std::move(engine); }
    // Shows the form without waiting, the replace controls shown and enabled only in replace mode,
    // and focuses the find text with all of it selected.
    void ShowMode(bool replace);
    // The action a button asks for (by its name: Bt_Replace, Bt_ReplaceAll, Bt_Cancel; any other
    // is Find Next).
    TFindAction ActionFor(const QString& button) const;
    // Translates the form; the Alt keys stay the actions'.
    void Translate(TTranslator& translator);

protected:
    void showEvent(QShowEvent* event) override;
    // Esc goes to the Cancel action.
    void reject() override;

private:
    void AddAction(const char* name, const QList<QKeySequence>& shortcuts, std::function<void()> handler);
    void Press(QPushButton* button);
    // The captions' mnemonics would take the actions' Alt keys (an ambiguous shortcut does
    // nothing): the buttons keep their captions without a shortcut of their own.
    void LeaveAltKeysToActions();

    TEngine engine_;
    QLabel* replaceLabel_;
    QLineEdit* find_;
    QLineEdit* replace_;
    QCheckBox* matchCase_;
    QRadioButton* up_;
    QRadioButton* down_;
    QPushButton* findNext_;
    QPushButton* replaceOne_;
    QPushButton* replaceAll_;
    QPushButton* cancel_;
};
