/*
 * Builds the find form and turns every button press into a TFindAction for the engine its caller
 * installed. The constructor lays out the two text fields, the match-case box and the direction
 * pair beside a column of buttons. It then binds each button and its Alt keys to a window-wide
 * action that clicks the button, so keys, clicks and Esc all end in Press, which reads the
 * controls through ActionFor. Translating can put mnemonics back into captions, so the buttons'
 * own shortcuts are stripped again after each translation.
 */
#include "editor/ui/TFindForm.h"

#include "subtitles/translator/TTranslator.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Both text fields stop accepting input at this many characters.
constexpr int kMaxTextLength = 80;

} // namespace

TFindForm::TFindForm() {
    setObjectName("FindForm");
    setWindowTitle("Find");
    // A tool window kept above its owner and not modal, so the editor stays usable while the form
    // is open.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setModal(false);
    auto* fields = new QGridLayout;
    auto* findLabel = new QLabel("Find What :", this);
    findLabel->setObjectName("Lb_Find");
    find_ = new QLineEdit(this);
    find_->setObjectName("Ed_Find");
    find_->setMaxLength(kMaxTextLength);
    replaceLabel_ = new QLabel("Replace with :", this);
    replaceLabel_->setObjectName("Lb_Replace");
    replace_ = new QLineEdit(this);
    replace_->setObjectName("Ed_Replace");
    replace_->setMaxLength(kMaxTextLength);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(find_, 0, 1);
    fields->addWidget(replaceLabel_, 1, 0);
    fields->addWidget(replace_, 1, 1);

    matchCase_ = new QCheckBox("&Match case", this);
    matchCase_->setObjectName("Ch_MatchCase");
    auto* direction = new QGroupBox("Direction", this);
    direction->setObjectName("Gb_Direction");
    up_ = new QRadioButton("Up", direction);
    up_->setObjectName("Rb_Up");
    down_ = new QRadioButton("Down", direction);
    down_->setObjectName("RadioButton2");
    // Down is the default direction; ActionFor reads only Up, so Down is whatever is not Up.
    down_->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(up_);
    directionLayout->addWidget(down_);
    auto* options = new QHBoxLayout;
    options->addWidget(matchCase_);
    options->addWidget(direction);

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);
    left->addStretch(1);
    auto* buttons = new QVBoxLayout;
    // No button is an auto default, so Return never clicks the focused button; Return and Enter go
    // to Find Next through its action instead. Press gets the button so that ActionFor can tell
    // the buttons apart by object name.
    const auto addButton = [this, buttons](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, button] { Press(button); });
        buttons->addWidget(button);
        return button;
    };
    findNext_ = addButton("Bt_FindNext", "Find &Next");
    replaceOne_ = addButton("Bt_Replace", "&Replace");
    replaceAll_ = addButton("Bt_ReplaceAll", "Replace &All");
    cancel_ = addButton("Bt_Cancel", "&Cancel");
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    // With the window shortcut context these keys work wherever the focus is in the form, the text
    // fields included.
    AddAction("Ac_MatchCase", {QKeySequence("Alt+M")}, [this] { matchCase_->toggle(); });
    // Return and Enter run Find Next, so pressing Enter while typing the find text searches.
    AddAction("Ac_FindNext",
              {QKeySequence("Alt+N"), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
              [this] { findNext_->click(); });
    AddAction("Ac_Replace", {QKeySequence("Alt+R")}, [this] { replaceOne_->click(); });
    AddAction("Ac_ReplaceAll", {QKeySequence("Alt+A")}, [this] { replaceAll_->click(); });
    AddAction("Ac_Cancel", {QKeySequence(Qt::Key_Escape), QKeySequence("Alt+C")},
              [this] { cancel_->click(); });
    // Must run after every button exists, or the captions' mnemonics would register the same Alt
    // keys as the actions.
    LeaveAltKeysToActions();
}

void TFindForm::LeaveAltKeysToActions() {
    // This also covers the check box and the radio buttons, which are QAbstractButtons too.
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        button->setShortcut(QKeySequence());
    }
}

void TFindForm::Translate(TTranslator& translator) {
    translator.TranslateForm(this);
    // TranslateForm can set captions with new mnemonics, and these would take the Alt keys back.
    LeaveAltKeysToActions();
}

void TFindForm::AddAction(const char* name, const QList<QKeySequence>& shortcuts,
                          std::function<void()> handler) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, std::move(handler));
    addAction(action);
}

void TFindForm::ShowMode(bool replace) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{replaceLabel_, replace_, replaceOne_, replaceAll_}) {
        control->setVisible(replace);
        // Disabling matters as well as hiding: Alt+R and Alt+A still click these buttons, and a
        // disabled button ignores the click.
        control->setEnabled(replace);
    }
    show();
    raise();
    activateWindow();
    find_->setFocus();
    // Also when the form was open already: what is typed next replaces the last find text.
    find_->selectAll();
}

void TFindForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Showing an already visible form sends no show event, so ShowMode selects the text as well.
    find_->selectAll();
}

void TFindForm::reject() {
    // Closing by Esc or the title bar goes through Cancel, so the engine sees the Cancel action
    // instead of the form simply hiding.
    cancel_->click();
}

TFindAction TFindForm::ActionFor(const QString& button) const {
    TFindAction action;
    action.FindText = find_->text().toStdString();
    action.ReplaceText = replace_->text().toStdString();
    action.MatchCase = matchCase_->isChecked();
    action.Up = up_->isChecked();
    // For example, Bt_ReplaceAll sets both Replace and ReplaceAll, Bt_Replace sets only Replace,
    // and Bt_FindNext leaves all three flags false.
    action.Replace = button == "Bt_Replace" || button == "Bt_ReplaceAll";
    action.ReplaceAll = button == "Bt_ReplaceAll";
    action.Cancel = button == "Bt_Cancel";
    return action;
}

void TFindForm::Press(QPushButton* button) {
    const TFindAction action = ActionFor(button->objectName());
    // The engine gets every press, Cancel included, and its returned event is not used here; the
    // form hides itself only when there is no engine.
    if (engine_) {
        engine_(action);
    } else if (action.Cancel) {
        hide();
    }
}
