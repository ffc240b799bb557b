/*
 * Gives the bookmark manager form what it needs from the main window. Shortcuts, positions and
 * errors forward to TDVDMain. Ac_ManageBookmark is bound to Toggle, and the form is bound to or
 * unbound from the player's bookmark controller.
 */
#include "player/ui/TBookmarkDialog.h"

#include "player/dialogs/TYesNo.h"
#include "player/dialogs/bookmarks/TBookMark.h"
#include "player/ui/TDVDMain.h"
#include "player/ui/TMainActions.h"
#include "shared_ui/windows/ShowInFront.h"

TBookmarkDialog::TBookmarkDialog(TDVDMain& main) : main_(main) {}

void TBookmarkDialog::SetBookMark(TBookMark* bookMark) {
    bookMark_ = bookMark;
    std::function<void()> toggle;
    if (bookMark_ != nullptr) {
        toggle = [this] { Toggle(); };
    }
    // An empty function unbinds the command, so Toggle is never reached while bookMark_ is null.
    main_.MainActions().Bind("Ac_ManageBookmark", std::move(toggle));
}

void TBookmarkDialog::BindControl(TBookmarkControl* control) {
    // Without a form the controller is neither bound nor unbound.
    if (bookMark_ == nullptr) {
        return;
    }
    if (control != nullptr) {
        bookMark_->Bind(control);
    } else {
        bookMark_->Unbind();
    }
}

void TBookmarkDialog::Toggle() {
    // A shown but minimised manager counts as hidden, so the command brings it back rather than
    // closing it.
    if (bookMark_->isVisible() && !bookMark_->isMinimized()) {
        bookMark_->close();
        return;
    }
    ShowInFront(*bookMark_);
    bookMark_->activateWindow();
}

QAction* TBookmarkDialog::AddBookmarkAction() {
    return main_.MainActions().Find("Ac_AddBookmark");
}

void TBookmarkDialog::DisableShortcuts() {
    main_.DisableShortcuts();
}

void TBookmarkDialog::EnableShortcuts() {
    main_.EnableShortcuts();
}

bool TBookmarkDialog::Confirm(const QString& question) {
    // The question is asked over the manager form.
    return ConfirmOver(bookMark_, question);
}

void TBookmarkDialog::ShowError(const QString& text) {
    main_.ShowError(text.toStdU16String());
}

void TBookmarkDialog::LoadFormPosition(QWidget* form) {
    main_.LoadFormPosition(form);
}

void TBookmarkDialog::SaveFormPosition(const QWidget* form) {
    main_.SaveFormPosition(form);
}
