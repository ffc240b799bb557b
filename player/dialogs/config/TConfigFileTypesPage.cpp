/*
 * Shows a table of file extensions as a checkable list, one row per entry in table order, with a
 * suffix naming each entry's kind. The user can check entries, add new ones and re-apply
 * associations. The table is held by reference and the list mirrors it: FillFileTypeList rebuilds
 * the rows from the table, and StoreFileTypeChecks copies the marks back. Any change to the table
 * must therefore store the marks first and refill after. Adding picks a file, takes its extension
 * and appends an entry whose kind is set by the button pressed.
 */
#include "player/dialogs/config/TConfigFileTypesPage.h"

#include "platform/text/CaseFold.h"
#include "player/dialogs/config/IConfigHost.h"
#include "shared_ui/config/ConfigWidgets.h"
#include "shared_ui/config/IConfigChoosers.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace {

const char16_t* KindText(std::uint8_t kind) {
    static constexpr const char16_t* kKinds[] = {u"   (profile/scripts)", u"   (video)", u"   (audio)",
                                                 u"   (DVD ISO)", u"   (playlist)"};
    // Kinds 0 to 4 follow the order of the add buttons; any other kind shows no suffix.
    return kind < std::size(kKinds) ? kKinds[kind] : u"";
}

} // namespace

TConfigFileTypesPage::TConfigFileTypesPage(IConfigHost& host, IConfigChoosers& choosers,
                                           std::vector<TExtensionEntry>& table, QWidget* parent)
    : QWidget(parent), host_(host), choosers_(choosers), table_(table) {
    setObjectName(QStringLiteral("Pg_Assoc"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Tovrin compatible files "), this), 0, 0);
    grid->addWidget(new QLabel(tr("Check files type to associate them") + u'\n' + tr("with Tovrin"), this), 0,
                    1);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Ch_AssocList"));
    // The list spans grid rows 1 to 9, beside the three action buttons on rows 1 to 3 and the five
    // add buttons on rows 4 to 8.
    grid->addWidget(list_, 1, 0, 9, 1);

    const struct {
        const char* name;
        QString text;
        std::function<void()> action;
    } buttons[] = {
        {"Bt_CheckAll", tr("Check all"), [this] { SetAllChecks(true); }},
        {"Bt_UncheckAll", tr("Uncheck all"), [this] { SetAllChecks(false); }},
        {"Bt_RefreshAll", tr("Refresh all"), [this] { RefreshAll(); }},
    };
    int row = 1;
    for (const auto& button : buttons) {
        auto* control = ConfigWidgets::Button(this, button.name, button.text);
        connect(control, &QPushButton::clicked, this, button.action);
        grid->addWidget(control, row++, 1);
    }

    const struct {
        const char* name;
        QString text;
    } adds[] = {
        {"Bt_FTAddProfile", tr("Add a New Profile / Scripts Type")},
        {"Bt_FTAddVideo", tr("Add a New Video File Type")},
        {"Bt_FTAddAudio", tr("Add a New Audio File Type")},
        {"Bt_FTAddISO", tr("Add a New ISO Type")},
        {"Bt_FTAddPlaylist", tr("Add a New Playlist Type")},
    };
    // kind is captured by value for each button, so the nth add button (counting from 0) creates
    // entries of kind n, matching KindText.
    std::uint8_t kind = 0;
    for (const auto& add : adds) {
        auto* button = ConfigWidgets::Button(this, add.name, add.text);
        connect(button, &QPushButton::clicked, this, [this, kind] {
            const QString file =
                choosers_.ChooseOpenFile(tr("Add a file type"), QStringLiteral("All Files|*.*|"), {}, {});
            if (!file.isEmpty()) {
                AddFileType(file, kind);
            }
        });
        grid->addWidget(button, row++, 1);
        ++kind;
    }
}

void TConfigFileTypesPage::FillFileTypeList() {
    list_->clear();
    for (const TExtensionEntry& entry : table_) {
        auto* item =
            new QListWidgetItem(QString::fromStdU16String(entry.Extension + KindText(entry.Type)), list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.Associate ? Qt::Checked : Qt::Unchecked);
    }
}

void TConfigFileTypesPage::StoreFileTypeChecks() {
    // List rows and table entries pair by index. The shorter of the two bounds the copy, so any
    // extra table entries keep their current Associate value.
    const int count = std::min(list_->count(), static_cast<int>(table_.size()));
    for (int row = 0; row < count; ++row) {
        table_[static_cast<std::size_t>(row)].Associate = list_->item(row)->checkState() == Qt::Checked;
    }
}

std::u16string TConfigFileTypesPage::ExtensionOfFile(const QString& path) {
    // Only the file name is searched, so a dot in a folder name is never taken. The result keeps
    // its dot: "clip.old.mkv" gives ".mkv", 4 units. A name with no dot, or whose extension with
    // its dot is longer than kMaxExtensionUnits, gives an empty string.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0 || static_cast<std::size_t>(name.size() - dot) > kMaxExtensionUnits) {
        return {};
    }
    return name.mid(dot).toStdU16String();
}

bool TConfigFileTypesPage::AddFileType(const QString& path, std::uint8_t kind) {
    const std::u16string extension = ExtensionOfFile(path);
    const bool known = std::any_of(table_.begin(), table_.end(), [&extension](const TExtensionEntry& entry) {
        return plat::text::EqualsNoCase(entry.Extension, extension);
    });
    // The under-2 test rejects both the empty result and a bare "." from a name ending in a dot. A
    // match that ignores case, such as ".MKV" against ".mkv", is refused too.
    if (extension.size() < 2 || known) {
        return false;
    }
    // FillFileTypeList clears the list, so marks not yet copied into the table would be lost
    // without this step.
    StoreFileTypeChecks();
    TExtensionEntry entry;
    entry.Extension = extension;
    entry.OpenWithFileManager = true;
    entry.Type = kind;
    table_.push_back(entry);
    FillFileTypeList();
    return true;
}

// Changes only the list; the table sees these marks at the next StoreFileTypeChecks.
void TConfigFileTypesPage::SetAllChecks(bool checked) {
    for (int row = 0; row < list_->count(); ++row) {
        list_->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

void TConfigFileTypesPage::RefreshAll() {
    // What the list shows is what the desktop gets.
    StoreFileTypeChecks();
    host_.ApplyFileAssociations(true);
}
