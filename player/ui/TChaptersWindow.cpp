/*
 * Keeps the chapters window's inputs on the main window side: the title list and the last title
 * and chapter numbers. These are handed to whichever window is set, including one made later
 * through TFormOnDemand. Ac_Chapters is rebound after every change, so it is bound only while a
 * window exists or can be made.
 */
#include "player/ui/TChaptersWindow.h"

#include "player/ui/TChapters.h"
#include "player/ui/TMainActions.h"
#include "shared_ui/windows/ShowInFront.h"

#include <functional>

TChaptersWindow::TChaptersWindow(TMainActions& actions) : actions_(actions) {}

TChaptersWindow::~TChaptersWindow() = default;

void TChaptersWindow::SetForm(TChapters* chapters) {
    // The outgoing window is unbound from the title list before it is replaced.
    if (form_ != nullptr && form_ != chapters) {
        form_->SetTitles(nullptr);
    }
    form_ = chapters;
    // Setting a window other than the one made here drops the made one.
    if (ownForm_.Made() != chapters) {
        ownForm_.Reset();
    }
    if (form_ != nullptr) {
        form_->SetTitles(titles_);
        // The map is ordered by kind, so the title (1) is replayed before the chapter (2).
        for (const auto& [kind, number] : playing_) {
            form_->OnTitleChapterChanged(kind, number);
        }
    }
    Bind();
}

void TChaptersWindow::MakeFormOnDemand() {
    // Any window set earlier is let go before the maker is installed.
    SetForm(nullptr);
    ownForm_.SetMaker([] { return std::make_unique<TChapters>(); });
    Bind();
}

TChapters* TChaptersWindow::RequireForm() {
    if (form_ == nullptr && ownForm_.CanMake()) {
        SetForm(ownForm_.Get());
    }
    return form_;
}

void TChaptersWindow::SetTitles(TMyTitles* titles) {
    titles_ = titles;
    if (form_ != nullptr) {
        form_->SetTitles(titles_);
    }
}

void TChaptersWindow::OnTitleChapterChanged(intptr_t kind, intptr_t number) {
    playing_[kind] = number;
    if (form_ != nullptr) {
        form_->OnTitleChapterChanged(kind, number);
    }
}

void TChaptersWindow::ForgetPlaying() {
    playing_.clear();
    if (form_ != nullptr) {
        form_->ForgetPlaying();
    }
}

void TChaptersWindow::Bind() {
    std::function<void()> toggle;
    if (form_ != nullptr || ownForm_.CanMake()) {
        toggle = [this] {
            TChapters* chapters = RequireForm();
            // A minimised window counts as hidden, so the command shows it again rather than
            // hiding it.
            if (chapters->isVisible() && !chapters->isMinimized()) {
                chapters->hide();
            } else {
                ShowInFront(*chapters);
            }
        };
    }
    actions_.Bind("Ac_Chapters", std::move(toggle));
}
