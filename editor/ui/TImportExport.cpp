/*
 * Copies volumes and languages between the editor's profile, shown in the left tree, and a second
 * profile the dialog owns, shown in the right tree. Each tree node stores a TProfileCursor naming
 * its profile, volume and language. Copy reads the cursor of the current node on the source side,
 * copies through the profile-import functions and then rebuilds both trees. Prepare must run with
 * the editor's profile before any copy: it empties the second profile and clears imported_, which
 * becomes true after a successful import. Opening and saving the second profile and showing errors
 * go through the caller's operations_ callbacks.
 */
#include "editor/ui/TImportExport.h"

#include "editor/ProfileItemImport.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TScriptsPool.h"
#include "subtitles/scripts/TScriptControl.h"

#include <QAction>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

// This lets a cursor be stored in a tree item's QVariant data.
Q_DECLARE_METATYPE(TProfileCursor)

namespace {

constexpr int kCursorRole = Qt::UserRole;

QTreeWidgetItem* AddNode(QTreeWidget& tree, QTreeWidgetItem* parent, const QString& text,
                         const TProfileCursor& cursor) {
    auto* node = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
    node->setText(0, text);
    node->setData(0, kCursorRole, QVariant::fromValue(cursor));
    return node;
}

QTreeWidget* NewTree(QWidget* parent, const char* name) {
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(name);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return tree;
}

} // namespace

TImportExport::TImportExport(QWidget* parent)
    : QDialog(parent, Qt::Tool), second_(std::make_unique<TDVDProfile>()) {
    setObjectName("ImportExport");
    setWindowTitle("Import & Export");
    auto* grid = new QGridLayout(this);
    auto* leftTitle = new QLabel("Actual profile", this);
    leftTitle->setObjectName("Lb_Actual");
    auto* rightTitle = new QLabel("Export to / Import from  profile", this);
    rightTitle->setObjectName("Lb_Other");
    left_ = NewTree(this, "Tr_Left");
    left_->setItemsExpandable(false);
    right_ = NewTree(this, "Tr_Right");
    exportTo_ = new QAction(">> Export to >>", this);
    exportTo_->setObjectName("Ac_ExportTo");
    connect(exportTo_, &QAction::triggered, this, [this] { ExportTo(); });
    importFrom_ = new QAction("<< Import from <<", this);
    importFrom_->setObjectName("Ac_ImportFrom");
    connect(importFrom_, &QAction::triggered, this, [this] { ImportFrom(); });
    auto* newRight = new QAction("New", this);
    newRight->setObjectName("Ac_NewRight");
    connect(newRight, &QAction::triggered, this, [this] { NewRight(); });
    auto* saveRight = new QAction("Save", this);
    saveRight->setObjectName("Ac_SaveRight");
    connect(saveRight, &QAction::triggered, this, [this] { SaveRight(); });
    addActions({exportTo_, importFrom_, newRight, saveRight});

    // The middle button runs whichever action its caption names. It starts as Export, and the
    // event filter swaps the caption when a tree takes the focus.
    action_ = new QPushButton(exportTo_->text(), this);
    action_->setObjectName("Bt_Action");
    action_->setAutoDefault(false);
    connect(action_, &QPushButton::clicked, this,
            [this] { (action_->text() == importFrom_->text() ? importFrom_ : exportTo_)->trigger(); });
    auto* newButton = new QPushButton("New", this);
    newButton->setObjectName("Bt_NewProfile");
    connect(newButton, &QPushButton::clicked, newRight, &QAction::trigger);
    auto* openButton = new QPushButton("Open", this);
    openButton->setObjectName("Bt_OpenProfile");
    openButton->setToolTip("Open a DVD profile");
    connect(openButton, &QPushButton::clicked, this, [this] { OpenRight(); });
    auto* saveButton = new QPushButton("Save", this);
    saveButton->setObjectName("Bt_Save");
    connect(saveButton, &QPushButton::clicked, saveRight, &QAction::trigger);
    auto* closeButton = new QPushButton("Close", this);
    closeButton->setObjectName("Bt_Close");
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    for (QPushButton* button : {newButton, openButton, saveButton}) {
        button->setAutoDefault(false);
    }

    grid->addWidget(leftTitle, 0, 0);
    grid->addWidget(rightTitle, 0, 2);
    grid->addWidget(left_, 1, 0, 3, 1);
    grid->addWidget(action_, 2, 1);
    grid->addWidget(right_, 1, 2, 3, 1);
    auto* rightButtons = new QHBoxLayout;
    rightButtons->addWidget(newButton);
    rightButtons->addWidget(openButton);
    rightButtons->addWidget(saveButton);
    grid->addLayout(rightButtons, 4, 2);
    grid->addWidget(closeButton, 5, 2, Qt::AlignRight);
    // The trees take the height; the middle button keeps one width for both captions.
    grid->setRowStretch(1, 1);
    grid->setRowStretch(3, 1);
    const QFontMetrics metrics(action_->font());
    // The widest caption plus a 24-pixel margin, so the button keeps its width when its caption
    // swaps.
    action_->setMinimumWidth(std::max(metrics.horizontalAdvance(exportTo_->text()),
                                      metrics.horizontalAdvance(importFrom_->text())) +
                             24);

    // Entering a tree makes the middle button copy away from it.
    left_->installEventFilter(this);
    right_->installEventFilter(this);
    connect(left_, &QTreeWidget::itemDoubleClicked, this, [this] { ExportTo(); });
    connect(right_, &QTreeWidget::itemDoubleClicked, this, [this] { ImportFrom(); });
    connect(left_, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* node) { node->setExpanded(true); });
    resize(620, 420);
}

TImportExport::~TImportExport() = default;

TProfileCursor TImportExport::CursorOf(const QTreeWidgetItem* node) {
    // A null node, meaning the tree has no current item, gives a default cursor.
    return node != nullptr ? node->data(0, kCursorRole).value<TProfileCursor>() : TProfileCursor{};
}

bool TImportExport::Prepare(TDVDProfile* profile) {
    if (profile == nullptr) {
        // Without a profile nothing is prepared, and Execute returns kNoProfile without showing
        // the dialog.
        return false;
    }
    profile_ = profile;
    // The right side starts empty each time the dialog is prepared.
    second_->Clear();
    Refill();
    // Reset so that imported_ reports only imports made during this session.
    imported_ = false;
    return true;
}

int TImportExport::Execute(TDVDProfile* profile) {
    if (!Prepare(profile)) {
        return kNoProfile;
    }
    return exec();
}

void TImportExport::FillTree(TDVDProfile* profile, QTreeWidget& tree) {
    tree.clear();
    if (profile == nullptr) {
        return;
    }
    // One cursor is reused and filled in level by level, so each node's cursor names its whole
    // path: the root carries only the profile, volume nodes add their volume, and language nodes
    // add their language.
    TProfileCursor cursor;
    cursor.Profile = TItemRef<TDVDProfile>::Of(profile);
    QTreeWidgetItem* root = AddNode(tree, nullptr, "DVD Profile...", cursor);
    for (TVolume* volume = profile->Volumes.Head; volume != nullptr; volume = volume->Next) {
        cursor.ItemKind = TProfileCursor::kVolume;
        cursor.Volume = TItemRef<TVolume>::Of(volume);
        // Cleared so a volume node does not carry the last language of the previous volume.
        cursor.Language = {};
        QTreeWidgetItem* volumeNode = AddNode(tree, root, QString::fromStdString(volume->Name), cursor);
        for (TLanguage* language = volume->Languages.Head; language != nullptr; language = language->Next) {
            cursor.ItemKind = TProfileCursor::kLanguage;
            cursor.Language = TItemRef<TLanguage>::Of(language);
            AddNode(tree, volumeNode, QString::fromStdU16String(language->Name), cursor);
        }
    }
    tree.expandAll();
}

void TImportExport::Refill() {
    FillTree(profile_, *left_);
    FillTree(second_.get(), *right_);
}

void TImportExport::Report(const std::u16string& error) const {
    // An empty error means success, and nothing is shown when no ShowError callback is set.
    if (!error.empty() && operations_.ShowError) {
        operations_.ShowError(error);
    }
}

int TImportExport::CopyLanguage(TVolume* target, TLanguage* source) {
    if (target == nullptr || source == nullptr) {
        return 0;
    }
    const TImportResult copied = CopyLanguageInto(*target, *source, tempFolder_);
    Report(copied.Error);
    return copied.Language != nullptr ? 1 : 0;
}

bool TImportExport::CopyVolume(TDVDProfile* target, TVolume* source) {
    if (target == nullptr || source == nullptr) {
        return false;
    }
    std::u16string error;
    const bool copied = CopyVolumeInto(*target, *source, tempFolder_, error);
    Report(error);
    return copied;
}

bool TImportExport::Copy(QTreeWidget& from, QTreeWidget& to, TDVDProfile& targetProfile) {
    const TProfileCursor source = CursorOf(from.currentItem());
    bool copied = false;
    // The language is checked first because a language node's cursor also names its volume. A
    // volume node copies the whole volume, and the root node copies nothing.
    if (TLanguage* language = source.Language.Get(); language != nullptr) {
        // Without a chosen volume the language goes into a new one.
        if (TVolume* volume = CursorOf(to.currentItem()).Volume.Get(); volume != nullptr) {
            copied = CopyLanguage(volume, language) != 0;
        } else {
            const TImportResult result = CopyLanguageIntoNewVolume(targetProfile, *language, tempFolder_);
            Report(result.Error);
            copied = result.Language != nullptr;
        }
    } else if (TVolume* volume = source.Volume.Get(); volume != nullptr) {
        copied = CopyVolume(&targetProfile, volume);
    }
    // Both trees are rebuilt even when nothing was copied; clearing them also drops their current
    // items.
    Refill();
    return copied;
}

void TImportExport::ExportTo() {
    if (profile_ != nullptr) {
        // Export changes only the dialog's own profile, so it never sets imported_.
        Copy(*left_, *right_, *second_);
    }
}

void TImportExport::ImportFrom() {
    // Only a successful copy into the editor's profile sets imported_.
    if (profile_ != nullptr && Copy(*right_, *left_, *profile_)) {
        imported_ = true;
    }
}

void TImportExport::NewRight() {
    second_->Clear();
    FillTree(second_.get(), *right_);
}

void TImportExport::OpenRight() {
    if (operations_.Open) {
        // The right tree is refilled after the Open callback returns, whatever that callback did.
        operations_.Open(*second_);
        FillTree(second_.get(), *right_);
    }
}

void TImportExport::SaveRight() {
    if (second_->Pool != nullptr) {
        // Every script in the second profile's pool is marked modified before the profile is
        // handed to Save.
        for (TScriptItems* entry = second_->Pool->Entries.Head; entry != nullptr; entry = entry->Next) {
            if (entry->GetScript() != nullptr) {
                entry->GetScript()->Modified = 1;
            }
        }
    }
    if (operations_.Save) {
        operations_.Save(*second_);
    }
}

void TImportExport::keyPressEvent(QKeyEvent* event) {
    // Escape closes the dialog when released, with the result OK.
    if (event->key() == Qt::Key_Escape) {
        // Consuming the press keeps QDialog's own Escape handling, which would reject, from
        // running.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TImportExport::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // This closes the dialog with the same result as the Close button, so the caller cannot
        // tell the two apart.
        done(QDialog::Accepted);
        return;
    }
    QDialog::keyReleaseEvent(event);
}

bool TImportExport::eventFilter(QObject* watched, QEvent* event) {
    // Only the two trees are watched, so any focus that is not the left tree's is the right
    // tree's.
    if (event->type() == QEvent::FocusIn) {
        action_->setText((watched == left_ ? exportTo_ : importFrom_)->text());
    }
    return QDialog::eventFilter(watched, event);
}
