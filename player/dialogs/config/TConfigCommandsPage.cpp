/*
 * The commands page of the settings dialog: a two-column grid lists the action controller's
 * commands in category groups, and the second column shows each command's shortcut, gesture
 * picture or remote state for the current mode. Clicking a command's second cell opens the editor
 * for that mode: an inline key editor laid over the cell, a gesture panel fed by ShowGesture, or a
 * remote panel that waits for AssignRemoteCode. Edits go straight into the controller's command
 * records, and each one repaints the grid. HidePanels commits an open key edit before it closes
 * the panels, so a new click or a rebuild keeps what was typed.
 */
#include "player/dialogs/config/TConfigCommandsPage.h"

#include "player/dialogs/config/GestureDrawing.h"
#include "player/scripting/actions/ShortcutCode.h"
#include "player/scripting/actions/TActionControler.h"
#include "shared_ui/config/ConfigWidgets.h"
#include "subtitles/translator/TStringCollection.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ConfigWidgets;

namespace {

constexpr int kCommandRole = Qt::UserRole; // index of the row's command, -1 for other rows
const QColor kHeaderBack(0xA2, 0xA4, 0xA1);
const QColor kHeaderText(0xFB, 0xFC, 0xF9);
const QColor kCellBack(0xFB, 0xFC, 0xF9);
const QColor kCaptionText(0x62, 0x64, 0x61);
const QColor kAssigned(0x00, 0x80, 0x00);

// Commands without an action get an empty category, so consecutive ones fall into one group.
QString CategoryOf(const TActionCommand& command) {
    return command.Action != nullptr
               ? command.Action->property(TActionControler::kCategoryProperty).toString()
               : QString();
}

// "01Standard playback key " is shown as "Standard playback key ": the two-digit order goes.
QString CategoryTitle(const QString& category) {
    // A category of two characters or fewer is kept whole, even "07".
    const bool ordered = category.size() > 2 && category[0].isDigit() && category[1].isDigit();
    return ordered ? category.mid(2) : category;
}

// Header and spacer rows (index -1) stay enabled but cannot be selected; only command rows can.
QTableWidgetItem* Cell(const QString& text, int commandIndex) {
    auto* item = new QTableWidgetItem(text);
    item->setData(kCommandRole, commandIndex);
    item->setFlags(commandIndex >= 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled);
    return item;
}

} // namespace

TConfigCommandsPage::TConfigCommandsPage(TActionControler& commands, const TStringCollection& strings,
                                         QWidget* parent)
    : QWidget(parent), commands_(commands), strings_(strings) {
    setObjectName(QStringLiteral("Pg_Keyboard"));
    auto* column = new QVBoxLayout(this);
    // SetMode shows only the hint whose index equals the mode, so this order must follow the mode
    // numbers.
    hints_[0] =
        Label(this, "Lb_KeyInfo", tr("To bind special key like ENTER, SPACE,... righ-click on a edit"));
    hints_[1] = Label(this, "Lb_GestureInfo",
                      tr("For the mouse gesture : Press and hold right mouse button then make the gesture."));
    hints_[2] = Label(this, "Lb_RemoteInfo", tr("Remote Control Support"));
    for (QLabel* hint : hints_) {
        column->addWidget(hint);
    }
    // BuildGrid must run before HidePanels below, which reads keyEditor_.
    BuildGrid();
    column->addWidget(keys_, 1);
    BuildGesturePanel();
    BuildRemotePanel();
    column->addWidget(gesturePanel_);
    column->addWidget(remotePanel_);
    SetMode(kShortcutMode);
    HidePanels();
}

void TConfigCommandsPage::BuildGrid() {
    keys_ = new QTableWidget(0, 2, this);
    keys_->setObjectName(QStringLiteral("Str_Keys"));
    keys_->horizontalHeader()->hide();
    keys_->verticalHeader()->hide();
    keys_->setSelectionMode(QAbstractItemView::SingleSelection);
    keys_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Cells are never edited in place; shortcuts go through keyEditor_, which is laid over the
    // clicked cell.
    keys_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    keys_->setGridStyle(Qt::SolidLine);
    keys_->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: #A2A4A1; background: #FBFCF9; }"));
    connect(keys_, &QTableWidget::cellClicked, this, &TConfigCommandsPage::CellClicked);

    // The editor sits in the viewport, so the cell rectangle from visualItemRect can be used as
    // its geometry as is. The filter also goes on the editor's existing children, because they
    // receive the focus and context-menu events that eventFilter handles.
    keyEditor_ = new QKeySequenceEdit(keys_->viewport());
    keyEditor_->setObjectName(QStringLiteral("Hk_HkEdit"));
    keyEditor_->hide();
    keyEditor_->installEventFilter(this);
    for (QWidget* child : keyEditor_->findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
    connect(keyEditor_, &QKeySequenceEdit::editingFinished, this, &TConfigCommandsPage::CommitShortcut);

    specialKeys_ = new QMenu(this);
    specialKeys_->setObjectName(QStringLiteral("Mn_SpecialKey"));
    const struct {
        const char* name;
        QString text;
        int key;
    } items[] = {{"Pop_Space", tr("Space"), Qt::Key_Space},
                 {"Pop_Enter", tr("Enter"), Qt::Key_Return},
                 {"Pop_Del", tr("Delete"), Qt::Key_Delete},
                 {"Pop_Tab", tr("Tab"), Qt::Key_Tab},
                 {"Pop_Escape", tr("Escape"), Qt::Key_Escape}};
    // Each entry sets the editor to its one key; the key is captured by value so every action
    // keeps its own.
    for (const auto& item : items) {
        QAction* action = specialKeys_->addAction(item.text);
        action->setObjectName(QString::fromLatin1(item.name));
        connect(action, &QAction::triggered, this, [this, key = item.key] { SetSpecialKey(key); });
    }
}

void TConfigCommandsPage::BuildGesturePanel() {
    gesturePanel_ = new QFrame(this);
    gesturePanel_->setObjectName(QStringLiteral("Pn_Gesture"));
    static_cast<QFrame*>(gesturePanel_)->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(gesturePanel_);
    auto* close = Link(gesturePanel_, "Lb_Close", QStringLiteral(" x "));
    OnClick(close, [this] { HidePanels(); });
    lastGestureImage_ = Label(gesturePanel_, "Im_LastGesture", {});
    assignedGestureImage_ = Label(gesturePanel_, "Im_AssignedGesture", {});
    gestureCommand_ = Label(gesturePanel_, "Lb_ActCommand", {});
    for (QLabel* image : {lastGestureImage_, assignedGestureImage_}) {
        // GesturePicture is drawn at the label's size, so these fixed sizes also fix the pictures'
        // sizes.
        image->setFixedSize(120, 20);
    }
    auto* assign = Button(gesturePanel_, "Bt_AssignGesture", tr("Assign"));
    auto* clear = Button(gesturePanel_, "Bt_ClearGesture", tr("Clear"));
    // Assign takes lastGesture_ when clicked, so it uses whatever gesture ShowGesture received
    // last; Clear stores 0, which RepaintGrid shows as no picture.
    connect(assign, &QPushButton::clicked, this, [this] { AssignGesture(lastGesture_); });
    connect(clear, &QPushButton::clicked, this, [this] { AssignGesture(0); });
    grid->addWidget(new QLabel(tr("Record Gesture"), gesturePanel_), 0, 0);
    grid->addWidget(close, 0, 2, Qt::AlignRight);
    grid->addWidget(gestureCommand_, 1, 0, 1, 3);
    grid->addWidget(new QLabel(tr("Last Gesture"), gesturePanel_), 2, 0);
    grid->addWidget(lastGestureImage_, 2, 1);
    grid->addWidget(assign, 2, 2);
    grid->addWidget(new QLabel(tr("Assigned gesture"), gesturePanel_), 3, 0);
    grid->addWidget(assignedGestureImage_, 3, 1);
    grid->addWidget(clear, 3, 2);
}

void TConfigCommandsPage::BuildRemotePanel() {
    remotePanel_ = new QFrame(this);
    remotePanel_->setObjectName(QStringLiteral("Pn_Remote"));
    static_cast<QFrame*>(remotePanel_)->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(remotePanel_);
    auto* close = Link(remotePanel_, "Lb_CloseRemote", QStringLiteral(" x "));
    OnClick(close, [this] { HidePanels(); });
    remoteCommand_ = Label(remotePanel_, "Lb_ActRmCommand", {});
    auto* clear = Button(remotePanel_, "Bt_ClearRemote", tr("Clear"));
    connect(clear, &QPushButton::clicked, this, &TConfigCommandsPage::ClearRemote);
    grid->addWidget(new QLabel(tr("Record Remote"), remotePanel_), 0, 0);
    grid->addWidget(close, 0, 2, Qt::AlignRight);
    grid->addWidget(new QLabel(tr("Press a key on your remote"), remotePanel_), 1, 0, 1, 3);
    grid->addWidget(remoteCommand_, 2, 0, 1, 2);
    grid->addWidget(clear, 2, 2);
}

// Rows come out as header, blank, commands, with a blank before each later header. For commands A
// and B in "01Play" and C in "02Seek": Play, blank, A, B, blank, Seek, blank, C. A new group
// starts only when the category differs from the previous command's, so a category that reappears
// later gets a second header.
void TConfigCommandsPage::FillCommandGrid() {
    HidePanels();
    keys_->hide();
    keys_->setRowCount(0);
    QString previous;
    for (int index = 0; index < commands_.Count(); ++index) {
        const TActionCommand& command = *commands_.GetItem(index);
        const QString category = CategoryOf(command);
        if (index == 0 || category != previous) {
            if (index != 0) {
                AddRow({}, -1);
            }
            AddRow(QStringLiteral("--") + category, -1);
            AddRow({}, -1);
        }
        previous = category;
        AddRow(command.Action != nullptr ? command.Action->text() : QString::fromStdString(command.Name),
               index);
    }
    RepaintGrid();
    keys_->show();
    // With at least one command there are at least three rows and row 2 is the first command.
    if (keys_->rowCount() > 2) {
        keys_->setCurrentCell(2, 0);
    }
    FitColumns();
}

void TConfigCommandsPage::AddRow(const QString& caption, int commandIndex) {
    const int row = keys_->rowCount();
    keys_->insertRow(row);
    // The caption is "--" plus the category, so only categories longer than two characters become
    // headers; shorter ones show as plain rows reading "--" and the category.
    const bool header = caption.size() > 4 && caption.startsWith(QStringLiteral("--"));
    auto* first = Cell(header ? CategoryTitle(caption.mid(2)) : caption, commandIndex);
    auto* second = Cell({}, commandIndex);
    for (QTableWidgetItem* item : {first, second}) {
        item->setBackground(header ? kHeaderBack : kCellBack);
        item->setForeground(header ? kHeaderText : kCaptionText);
    }
    // Command captions are indented three spaces; blank rows keep their empty text.
    if (!header && commandIndex >= 0) {
        first->setText(QStringLiteral("   ") + caption);
    }
    keys_->setItem(row, 0, first);
    keys_->setItem(row, 1, second);
}

// Null for header and blank rows, and for a row with no item.
TActionCommand* TConfigCommandsPage::CommandOfRow(int row) const {
    const QTableWidgetItem* item = keys_->item(row, 0);
    const int index = item != nullptr ? item->data(kCommandRole).toInt() : -1;
    return index >= 0 ? commands_.GetItem(index) : nullptr;
}

QPixmap TConfigCommandsPage::GesturePicture(std::int32_t code, const QSize& size) const {
    QPixmap picture(size);
    QPainter painter(&picture);
    DrawGesture(code, painter, QRect(QPoint(0, 0), size));
    return picture;
}

// The remote texts are read once per repaint. Every command cell's picture and colour are reset
// first, so switching modes leaves no picture or green text behind.
void TConfigCommandsPage::RepaintGrid() {
    const QString assigned = QString::fromStdU16String(strings_.GetText("Rem_Assigned"));
    const QString empty = QString::fromStdU16String(strings_.GetText("Rem_Empty"));
    for (int row = 0; row < keys_->rowCount(); ++row) {
        const TActionCommand* command = CommandOfRow(row);
        QTableWidgetItem* binding = keys_->item(row, 1);
        if (command == nullptr || binding == nullptr) {
            continue;
        }
        binding->setData(Qt::DecorationRole, {});
        binding->setForeground(kCaptionText);
        if (mode_ == kShortcutMode) {
            binding->setText(QString::fromStdString(ShortcutCodeToText(command->ShortcutCode)));
        } else if (mode_ == kGestureMode) {
            binding->setText({});
            if (command->GestureCode != 0) {
                binding->setData(Qt::DecorationRole, GesturePicture(command->GestureCode, QSize(90, 17)));
            }
        } else {
            const bool hasCode = !command->RemoteCode.empty();
            binding->setText(hasCode ? assigned : empty);
            if (hasCode) {
                binding->setForeground(kAssigned);
            }
        }
    }
}

// Only shows the mode's hint and repaints; open panels and an open key editor are left as they
// are.
void TConfigCommandsPage::SetMode(int mode) {
    mode_ = mode;
    for (int at = 0; at < 3; ++at) {
        hints_[at]->setVisible(at == mode);
    }
    RepaintGrid();
}

// An open key edit is committed rather than dropped; leaving also stops waiting for a remote code.
void TConfigCommandsPage::HidePanels() {
    if (keyEditor_->isVisible()) {
        CommitShortcut();
    }
    gesturePanel_->hide();
    remotePanel_->hide();
    waitingForRemote_ = false;
}

// With selected_ cleared, Assign and Clear change no command until a cell is clicked again.
void TConfigCommandsPage::ResetGestures() {
    selected_ = nullptr;
    lastGesture_ = 0;
    lastGestureImage_->setPixmap(GesturePicture(0, lastGestureImage_->size()));
    assignedGestureImage_->setPixmap(GesturePicture(0, assignedGestureImage_->size()));
}

// The return tells TConfig whether the gesture is being recorded, which is only while the gesture
// panel is open.
bool TConfigCommandsPage::ShowGesture(std::int32_t code) {
    lastGesture_ = code;
    lastGestureImage_->setPixmap(GesturePicture(code, lastGestureImage_->size()));
    return gesturePanel_->isVisible();
}

// The flag is cleared first, so only the first code after a click is taken. It is stored only if
// the remote panel is still open and a command is chosen; the grid is repainted either way.
void TConfigCommandsPage::AssignRemoteCode(const std::string& code) {
    const bool waiting = waitingForRemote_;
    waitingForRemote_ = false;
    if (waiting && remotePanel_->isVisible() && selected_ != nullptr) {
        commands_.SetRemoteCodeOfAction(selected_->Action, code.c_str(), false);
        remotePanel_->hide();
    }
    RepaintGrid();
}

// Only the binding column of a command row opens an editor. HidePanels runs before selected_
// changes, so an open key edit is committed to its own row. Commands without an action get an
// empty caption here, though the grid shows their name.
void TConfigCommandsPage::CellClicked(int row, int column) {
    TActionCommand* command = CommandOfRow(row);
    if (command == nullptr || column != 1) {
        return;
    }
    HidePanels();
    selected_ = command;
    const QString caption = command->Action != nullptr ? command->Action->text() : QString();
    if (mode_ == kShortcutMode) {
        EditShortcut(row);
    } else if (mode_ == kGestureMode) {
        gestureCommand_->setText(caption);
        assignedGestureImage_->setPixmap(GesturePicture(command->GestureCode, assignedGestureImage_->size()));
        gesturePanel_->show();
    } else {
        remoteCommand_->setText(caption);
        remotePanel_->show();
        waitingForRemote_ = true;
    }
}

// Called only for command rows, as CellClicked checks. The editor is 1 pixel narrower on each side
// so the cell's grid lines stay visible; editedRow_ tells CommitShortcut which command to write.
void TConfigCommandsPage::EditShortcut(int row) {
    const TActionCommand* command = CommandOfRow(row);
    keyEditor_->setKeySequence(ShortCutToKeySequence(ShortcutCodeToShortCut(command->ShortcutCode)));
    const QRect cell = keys_->visualItemRect(keys_->item(row, 1));
    keyEditor_->setGeometry(cell.adjusted(1, 0, -1, 0));
    editedRow_ = row;
    keyEditor_->show();
    keyEditor_->setFocus();
}

// editingFinished, focus loss and HidePanels can each call this; resetting editedRow_ makes every
// call after the first return at once.
void TConfigCommandsPage::CommitShortcut() {
    if (editedRow_ < 0) {
        return;
    }
    // Two commands may share a key: the first one runs.
    if (TActionCommand* command = CommandOfRow(editedRow_)) {
        command->ShortcutCode = ShortCutToShortcutCode(KeySequenceToShortCut(keyEditor_->keySequence()));
    }
    editedRow_ = -1;
    // The list takes the keyboard back first: an editor hidden with the keyboard would pass it on as Tab
    // does, which moves the current cell (from the last row round to the first, scrolling the list there).
    if (keyEditor_->isAncestorOf(QApplication::focusWidget()) || keyEditor_->hasFocus()) {
        keys_->setFocus(Qt::OtherFocusReason);
    }
    keyEditor_->hide();
    RepaintGrid();
}

// Only replaces the editor's content; it is written when editing finishes or the focus leaves the
// editor.
void TConfigCommandsPage::SetSpecialKey(int key) {
    keyEditor_->setKeySequence(QKeySequence(key));
}

// The panel closes even when no command is chosen.
void TConfigCommandsPage::AssignGesture(std::int32_t gesture) {
    if (selected_ != nullptr) {
        selected_->GestureCode = gesture;
        assignedGestureImage_->setPixmap(GesturePicture(gesture, assignedGestureImage_->size()));
    }
    RepaintGrid();
    gesturePanel_->hide();
}

void TConfigCommandsPage::ClearRemote() {
    if (selected_ != nullptr) {
        selected_->RemoteCode.clear();
    }
    RepaintGrid();
    remotePanel_->hide();
    waitingForRemote_ = false;
}

// The binding column is fixed and the caption column takes the rest, less the scroll bar and 4
// pixels, never below 0. With a 400-pixel grid, a 16-pixel scroll bar and a 150-pixel binding
// column: 400 - 150 - 16 - 4 = 230.
void TConfigCommandsPage::FitColumns() {
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    keys_->setColumnWidth(1, kBindingColumnWidth);
    keys_->setColumnWidth(0, std::max(0, keys_->width() - kBindingColumnWidth - scrollBar - 4));
}

void TConfigCommandsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitColumns();
}

// The filter sits only on the key editor and its children, so any context menu there opens the
// special-key menu and is consumed. Focus loss commits the edit unless the menu is open (choosing
// from it moves the focus before the key is set) or the focus stays inside the editor.
bool TConfigCommandsPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        specialKeys_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (event->type() == QEvent::FocusOut && keyEditor_->isVisible() && !specialKeys_->isVisible() &&
        !keyEditor_->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != keyEditor_) {
        CommitShortcut();
    }
    return QWidget::eventFilter(watched, event);
}
