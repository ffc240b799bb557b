/*
 * Runs the bookmark window: the model and grid show the rows of the bound bookmark controller, and
 * the popup, keys and caption labels turn user actions into calls on that controller. Nothing here
 * redraws the list after a change; the controller's listener callback leads through Bind(nullptr)
 * to Refresh, which reloads the model, restores the selected row and widens the window to fit. The
 * host lends the add-bookmark action, shortcut switching, the confirm and error boxes and the
 * saved position. Bind must come before any row operation, since each of them does nothing while
 * control_ is null.
 */
#include "player/dialogs/bookmarks/TBookMark.h"

#include "player/dialogs/TLinkLabel.h"
#include "player/dialogs/bookmarks/IBookmarkHost.h"
#include "player/dialogs/bookmarks/TBookmarkDelegate.h"
#include "player/dialogs/bookmarks/TBookmarkGrid.h"
#include "player/dialogs/bookmarks/TBookmarkModel.h"
#include "player/model/events/PlayerEvents.h"
#include "player/model/storage/TBookmarkControl.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kWidth = 235;
constexpr int kHeight = 300;

} // namespace

TBookMark::TBookMark(IBookmarkHost& host, QWidget* owner)
    : TCaptionlessDialog(owner, Qt::Tool, "Bookmarks", QSize(kWidth, kHeight)), host_(host),
      model_(new TBookmarkModel(
          [this](const QString& name) { host_.ShowError("The bookmark \"" + name + "\" cannot be renamed"); },
          this)),
      grid_(new TBookmarkGrid([this](int from, int to) { Move(from, to); }, this)),
      addLabel_(TLinkLabel::Make("Add Bookmark", "Lb_AddBookMark", CaptionStrip(), this)),
      closeLabel_(TLinkLabel::Make(" x ", "Lb_Close", CaptionStrip(), this)), popup_(MakePopup()) {
    setObjectName("BookMark");
    setWindowTitle("Bookmarks");
    setModal(false);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    addLabel_->setToolTip("Add a Bookmark");
    CaptionRow()->addStretch();
    CaptionRow()->addWidget(addLabel_);
    CaptionRow()->addWidget(closeLabel_);
    grid_->setModel(model_);
    grid_->setItemDelegate(new TBookmarkDelegate(grid_));
    QPalette palette = grid_->palette();
    palette.setColor(QPalette::Base, TBookmarkDelegate::kBackground);
    grid_->setPalette(palette);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { popup_->popup(grid_->viewport()->mapToGlobal(at)); });
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { GoToCurrent(); });
    // The grid takes all extra height (stretch 1) while it is shown; it stays hidden until a Bind
    // finds rows.
    Body()->addWidget(grid_, 1);
    // Keeps the caption strip at the top while the list is hidden.
    Body()->addStretch();
    grid_->hide();
    // Done last, so the minimum size set above is already in force when the saved geometry is
    // applied.
    host_.LoadFormPosition(this);
}

TBookMark::~TBookMark() {
    host_.SaveFormPosition(this);
    // Refresh inside Unbind empties the model and hides the grid.
    Unbind();
}

QMenu* TBookMark::MakePopup() {
    auto* menu = new QMenu(this);
    menu->setObjectName("BookPopup");
    // The main window's action is added when the menu opens: it may be bound after this window.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        if (QAction* add = host_.AddBookmarkAction(); add != nullptr && !menu->actions().contains(add)) {
            // Put before the first item, Delete; the contains check keeps a second opening from
            // adding the action twice.
            menu->insertAction(menu->actions().value(0), add);
        }
    });
    const auto addItem = [this, menu](const char* name, const QString& text, void (TBookMark::*run)()) {
        QAction* item = menu->addAction(text);
        item->setObjectName(name);
        connect(item, &QAction::triggered, this, [this, run] { (this->*run)(); });
    };
    addItem("Me_Deletebookmark", "&Delete bookmark", &TBookMark::DeleteCurrent);
    menu->addSeparator();
    addItem("Me_Renamebookmark", "Re&name bookmark", &TBookMark::RenameCurrent);
    menu->addSeparator();
    addItem("Me_Setbookmarkasstartuppoint", "&Set bookmark as startup point",
            &TBookMark::ToggleStartupOfCurrent);
    menu->addSeparator();
    QAction* close = menu->addAction("&Close");
    close->setObjectName("Me_Close");
    connect(close, &QAction::triggered, this, &QWidget::close);
    return menu;
}

void TBookMark::Bind(TBookmarkControl* control) {
    // Bind(nullptr) and binding the same controller again skip this part and only refresh.
    if (control != nullptr && control != control_) {
        if (control_ != nullptr) {
            // Detaches the old controller by registering a null callback under the same tag.
            control_->AddListener(this, kListenerTag, nullptr);
        }
        control_ = control;
        control_->AddListener(this, kListenerTag, &TBookMark::OnBookmarksChanged);
    }
    Refresh();
}

void TBookMark::Unbind() {
    if (control_ != nullptr) {
        control_->AddListener(this, kListenerTag, nullptr);
        control_ = nullptr;
    }
    Refresh();
}

uint8_t TBookMark::OnBookmarksChanged(void* userData, uint32_t tag, uint32_t event, intptr_t, intptr_t,
                                      intptr_t) {
    if (tag == kListenerTag && event == kEventBookmarks && userData != nullptr) {
        // Any matching event just refreshes the list; the callback returns 1 whether or not it
        // matched.
        static_cast<TBookMark*>(userData)->Bind(nullptr);
    }
    return 1;
}

void TBookMark::Refresh() {
    // A change empties the list before filling it again: the row is kept across the empty list.
    if (const int current = CurrentRow(); current >= 0) {
        keptRow_ = current;
    }
    model_->SetControl(control_);
    const int rows = model_->rowCount();
    grid_->setVisible(rows > 0);
    if (rows > 0) {
        // Example: row 5 was kept and the list now has 3 rows, so clamp(5, 0, 2) selects row 2.
        // With no rows keptRow_ stays as it was.
        grid_->setCurrentIndex(model_->index(std::clamp(keptRow_, 0, rows - 1)));
    }
    FitWidthToNames();
}

void TBookMark::FitWidthToNames() {
    int names = 0;
    for (int row = 0; row < model_->rowCount(); ++row) {
        names = std::max(names, grid_->fontMetrics().horizontalAdvance(model_->NameAt(row)));
    }
    // Around the names: the cell's indent and a little room, the list's frame and scroll bar, and what
    // stands around the list in the window.
    constexpr int kRoom = 6;
    // Activated first, so that the grid and window widths read below match the current layout.
    layout()->activate();
    const int around = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width() +
                       (grid_->isVisibleTo(this) ? width() - grid_->width() : 0);
    const int needed = std::max(kMinimumWidth, names + TBookmarkDelegate::kTextIndent + kRoom + around);
    setMinimumWidth(needed);
    if (width() < needed) {
        // Only grows the window; a wider window is never narrowed here.
        resize(needed, height());
    }
}

int TBookMark::CurrentRow() const {
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

bool TBookMark::EditorHasFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    // Goes by the focused widget's object name, so a rename of "Ed_Name" elsewhere breaks this
    // check.
    return focus != nullptr && focus->objectName() == "Ed_Name";
}

void TBookMark::GoToCurrent() {
    const int row = CurrentRow();
    if (control_ != nullptr && row >= 0 && control_->GoToBookmark(row) < 0) {
        host_.ShowError("The bookmark \"" + model_->NameAt(row) + "\" cannot be played");
    }
}

void TBookMark::DeleteCurrent() {
    const int row = CurrentRow();
    if (control_ == nullptr || row < 0) {
        return;
    }
    // The name is read before the call, because after the deletion the row may hold another
    // bookmark.
    const QString name = model_->NameAt(row);
    if (!host_.Confirm("Delete the bookmark \"" + name + "\"?")) {
        return;
    }
    // Any nonzero result counts as failure. The list itself is refreshed by the controller's
    // event, not here.
    if (control_->DeleteBookmark(row) != 0) {
        host_.ShowError("The bookmark \"" + name + "\" cannot be deleted");
    }
}

void TBookMark::RenameCurrent() {
    if (const int row = CurrentRow(); row >= 0) {
        grid_->edit(model_->index(row));
    }
}

void TBookMark::ToggleStartupOfCurrent() {
    const int row = CurrentRow();
    if (control_ == nullptr || row < 0) {
        return;
    }
    const QString name = model_->NameAt(row);
    // Clearing is expected when the row is already the start-up point. Example: start-up 2 and row
    // 2 expect -1; row 4 expects 4.
    const int32_t wanted = control_->StartupBookmark() == row ? -1 : row;
    if (control_->ToggleStartupBookmark(row) != wanted) {
        host_.ShowError("The start-up point cannot be changed to \"" + name + "\"");
    }
}

void TBookMark::AddBookmark() {
    // A disabled action is not triggered, so Insert and the label follow the main window's state.
    if (QAction* add = host_.AddBookmarkAction(); add != nullptr && add->isEnabled()) {
        add->trigger();
    }
}

void TBookMark::Move(int from, int to) {
    if (control_ == nullptr || from == to) {
        return;
    }
    const QString name = model_->NameAt(from);
    // A true result means the move failed.
    if (control_->MoveBookmark(from, to)) {
        host_.ShowError("The bookmark \"" + name + "\" cannot be moved");
        return;
    }
    // Set after the call, so that the moved row stays selected even if the controller's event
    // already ran Refresh and kept the old row.
    keptRow_ = to;
    grid_->setCurrentIndex(model_->index(to));
}

void TBookMark::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Insert:
        // While "Ed_Name" has the focus, Insert and Delete do nothing here and are not passed on.
        if (!EditorHasFocus()) {
            AddBookmark();
        }
        return;
    case Qt::Key_Delete:
        if (!EditorHasFocus()) {
            DeleteCurrent();
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        GoToCurrent();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        TCaptionlessDialog::keyPressEvent(event);
    }
}

void TBookMark::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            // The main window's shortcuts are off only while this window is active.
            host_.DisableShortcuts();
        } else {
            host_.EnableShortcuts();
        }
    }
    TCaptionlessDialog::changeEvent(event);
}

void TBookMark::hideEvent(QHideEvent* event) {
    // Turns them back on whether or not a deactivation comes before the hide.
    host_.EnableShortcuts();
    TCaptionlessDialog::hideEvent(event);
}

bool TBookMark::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (label != addLabel_ && label != closeLabel_) {
        return TCaptionlessDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        // Enter and Leave still go on to the base filter after the hover look changes.
        TLinkLabel::SetHovered(label, event->type() == QEvent::Enter);
    } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        // Taken here, so that the caption strip does not start a drag under the label.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (label == closeLabel_) {
                close();
            } else {
                AddBookmark();
            }
        }
        // Both press and release are taken; only a left-button release acts.
        return true;
    }
    return TCaptionlessDialog::eventFilter(watched, event);
}
