/*
 * Builds the floating chapters window: a caption panel holding a hidden Add Bookmark label and a
 * close label, above a tree of titles with their chapters. The tree is filled from the bound
 * TMyTitles and refilled when that list reports event 24. Each item keeps its list index under
 * kIndexRole, so later lookups go back to the list rather than to the item text. The playing title
 * and chapter numbers decide the current item, which is set with signals blocked. Activating a
 * chapter item plays it through its title's chapter list.
 */
#include "player/ui/TChapters.h"

#include "player/dialogs/TLinkLabel.h"
#include "player/model/titles/TMyTitles.h"
#include "player/ui/TVideoCaption.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 235;
constexpr int kHeight = 442;
constexpr int kMinimumWidth = 150; // plus the frame, which this window has none of
constexpr int kMinimumHeight = 60;

} // namespace

TChapters::TChapters(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), caption_(new TVideoCaption(this)),
      addBookmark_(TLinkLabel::Make("Add Bookmark", "Lb_AddBookMark", this, this)),
      close_(TLinkLabel::Make(" x ", "Lb_Close", this, this)), tree_(new QTreeWidget(this)) {
    setObjectName("Chapters");
    setFont(QFont("Verdana"));
    resize(kWidth, kHeight);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    caption_->Label()->setText("Chapters");
    // It stays hidden until another part of the program shows it.
    addBookmark_->hide();
    // The caption panel's layout is taken to be a horizontal one; the stretch pushes both labels
    // to its right end.
    auto* captionLayout = static_cast<QHBoxLayout*>(caption_->layout());
    captionLayout->addStretch();
    captionLayout->addWidget(addBookmark_);
    captionLayout->addWidget(close_);
    tree_->setObjectName("Tr_ChaptersView");
    tree_->setHeaderHidden(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(caption_);
    layout->addWidget(tree_);
    // Activation is the double click and Enter on the item.
    connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { PlayChapterOf(item); });
}

TChapters::~TChapters() {
    // Unbinds from the title list so that the list no longer calls back into a destroyed window.
    SetTitles(nullptr);
}

bool TChapters::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    // Only the two labels are handled here; events for any other object go on to the base filter.
    if (label == close_ || label == addBookmark_) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            TLinkLabel::SetHovered(label, event->type() == QEvent::Enter);
        } else if (label == close_ && (event->type() == QEvent::MouseButtonPress ||
                                       event->type() == QEvent::MouseButtonRelease)) {
            // Taken here, so that the caption panel does not start a drag under the label.
            if (event->type() == QEvent::MouseButtonRelease &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // Only a left-button release closes the window; presses and other buttons'
                // releases are swallowed without effect.
                close();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TChapters::SetTitles(TMyTitles* titles) {
    if (titles_ != nullptr) {
        // Before switching lists, the old list is given a null handler under the same tag.
        titles_->AddListener(this, kListenerTag, nullptr);
    }
    titles_ = titles;
    if (titles_ != nullptr) {
        titles_->AddListener(this, kListenerTag, &TChapters::OnTitlesEvent);
    }
    // The tree is refilled even when unbinding, so a null list leaves it empty.
    FillTree();
}

uint8_t TChapters::OnTitlesEvent(void* userData, uint32_t tag, uint32_t event, intptr_t, intptr_t, intptr_t) {
    if (tag == kListenerTag && event == kEventTitlesChanged) {
        static_cast<TChapters*>(userData)->FillTree();
    }
    // Every event is answered with 1, whether or not it was handled.
    return 1;
}

void TChapters::FillTree() {
    // The tree is cleared first, so with no list it simply stays empty.
    tree_->clear();
    if (titles_ == nullptr) {
        return;
    }
    for (int32_t t = 0; t < titles_->Count(); ++t) {
        TTitlesEntry& title = titles_->GetTitle(t);
        auto* titleItem = new QTreeWidgetItem(tree_, {QString::fromStdU16String(title.Name)});
        // The stored index is the list position t, not the title number, so GetTitle can find the
        // entry again later.
        titleItem->setData(0, kIndexRole, t);
        for (int32_t c = 0; c < title.Chapters.Count(); ++c) {
            auto* chapterItem = new QTreeWidgetItem(
                titleItem, {QString::fromStdU16String(title.Chapters.GetChapter(c).Name)});
            chapterItem->setData(0, kIndexRole, c);
        }
    }
    tree_->expandAll();
    // Clearing dropped the current item, so the playing chapter is selected again after each
    // refill.
    SelectPlaying();
}

void TChapters::OnTitleChapterChanged(intptr_t kind, intptr_t number) {
    // Any kind other than 1 or 2 changes nothing and selects nothing.
    constexpr intptr_t kTitle = 1;
    constexpr intptr_t kChapter = 2;
    if (kind == kTitle) {
        playingTitle_ = static_cast<int32_t>(number);
    } else if (kind == kChapter) {
        playingChapter_ = static_cast<int32_t>(number);
    } else {
        return;
    }
    SelectPlaying();
}

void TChapters::ForgetPlaying() {
    playingTitle_ = -1;
    playingChapter_ = -1;
    // Signals are blocked so that clearing the current item goes unreported.
    const QSignalBlocker quiet(tree_);
    tree_->setCurrentItem(nullptr);
}

void TChapters::SelectPlaying() {
    if (titles_ == nullptr) {
        return;
    }
    for (int t = 0; t < tree_->topLevelItemCount(); ++t) {
        QTreeWidgetItem* titleItem = tree_->topLevelItem(t);
        TTitlesEntry& title = titles_->GetTitle(titleItem->data(0, kIndexRole).toInt());
        // Matching uses the title number, not the list position: a playing title of 3 matches
        // whichever entry has TitleNo 3.
        if (title.TitleNo != playingTitle_) {
            continue;
        }
        for (int c = 0; c < titleItem->childCount(); ++c) {
            QTreeWidgetItem* chapterItem = titleItem->child(c);
            const TChaptersEntry& chapter =
                title.Chapters.GetChapter(chapterItem->data(0, kIndexRole).toInt());
            // Only real chapters match. The first match wins, and with no match the current item
            // is left as it was.
            if (chapter.IsRealChapter && chapter.ChapterNo == playingChapter_) {
                const QSignalBlocker quiet(tree_);
                tree_->setCurrentItem(chapterItem);
                tree_->scrollToItem(chapterItem);
                return;
            }
        }
    }
}

void TChapters::PlayChapterOf(QTreeWidgetItem* item) {
    // Title items have no parent, so activating a title does nothing.
    QTreeWidgetItem* titleItem = item != nullptr ? item->parent() : nullptr;
    if (titles_ == nullptr || titleItem == nullptr) {
        return;
    }
    // The title's index comes from the parent item, the chapter's from the activated item.
    titles_->GetTitle(titleItem->data(0, kIndexRole).toInt())
        .Chapters.PlayChapter(item->data(0, kIndexRole).toInt());
}
