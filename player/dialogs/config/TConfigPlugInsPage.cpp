/*
 * Lists the plug-ins known to the host as checkable items and keeps an ini section of enabled
 * plug-ins in step with the marks. FillPluginList walks the host's plug-in list under its lock and
 * checks each item whose key in the settings file is nonzero. Each later user change rewrites that
 * section, restarts the plug-ins and shows the count the host reports. Items carry the base name
 * and path as item data, so writes and property lookups don't depend on the host list order.
 */
#include "player/dialogs/config/TConfigPlugInsPage.h"

#include "foundation/IniFile.h"
#include "player/dialogs/config/IConfigHost.h"
#include "player/scripting/remote/TPlugIns.h"
#include "shared_ui/config/ConfigWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ConfigWidgets;

namespace {

// The base name is the plug-in's key in the ini section; the path identifies it in the host list.
constexpr int kBaseNameRole = Qt::UserRole;
constexpr int kPathRole = Qt::UserRole + 1;

std::string BaseNameOf(const QListWidgetItem& item) {
    return item.data(kBaseNameRole).toString().toStdString();
}

// The host's list lock for a scope; `Held` is false when the host is stalled holding it.
class ListLock {
public:
    // Records the result of Lock(). The destructor unlocks only a lock that was taken, so a failed
    // Lock is never paired with an Unlock.
    explicit ListLock(TPlugIns& host) : host_(host), held_(host.Lock()) {}
    ~ListLock() {
        if (held_) {
            host_.Unlock();
        }
    }
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;
    bool Held() const { return held_; }

private:
    TPlugIns& host_;
    bool held_;
};

} // namespace

TConfigPlugInsPage::TConfigPlugInsPage(IConfigHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName(QStringLiteral("Pg_PlugIns"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Ch_PlugIns"));
    list_->setToolTip(tr("Double click on a plug-in to display it's properties"));
    connect(list_, &QListWidget::itemChanged, this, &TConfigPlugInsPage::CheckChanged);
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ShowPluginProperties(list_->row(item)); });
    loaded_ = Label(this, "Lb_NbLoadedPlugIns", QStringLiteral("-----"));
    auto* refresh = Button(this, "Bt_PlugInsRefresh", tr("Refresh"));
    connect(refresh, &QPushButton::clicked, this, &TConfigPlugInsPage::Refresh);
    auto* count = new QHBoxLayout;
    count->addWidget(Label(this, "Lb_LoadedPlugIns", tr("Loaded Plug-ins : ")));
    count->addWidget(loaded_);
    count->addStretch();
    count->addWidget(refresh);
    auto* column = new QVBoxLayout(this);
    column->addWidget(list_, 1);
    column->addWidget(new QLabel(tr("Double click on a plug-in to display it's properties"), this));
    column->addLayout(count);
}

std::string TConfigPlugInsPage::SettingsFile() const {
    // The parts are joined with no separator, so the folder text must end with one.
    return host_.SettingsFolder() + "Tovrin.ini";
}

std::int32_t TConfigPlugInsPage::FillPluginList() {
    // filling_ keeps the itemChanged signals raised by clear and setCheckState from reaching
    // CheckChanged, which would otherwise rewrite the file during the rebuild.
    filling_ = true;
    list_->clear();
    IniFile settings;
    settings.Load(SettingsFile().c_str());
    std::int32_t enabled = 0;
    if (TPlugIns* plugIns = host_.PlugIns()) {
        const ListLock lock(*plugIns);
        // When the lock isn't held, the walk starts at nullptr, leaving the list empty and the
        // count at 0.
        for (TPlugInsItems* item = lock.Held() ? plugIns->First() : nullptr; item != nullptr;
             item = plugIns->Next()) {
            const std::string& text = item->Description().empty() ? item->BaseName() : item->Description();
            auto* entry = new QListWidgetItem(QString::fromStdString(text), list_);
            entry->setData(kBaseNameRole, QString::fromStdString(item->BaseName()));
            entry->setData(kPathRole, QString::fromStdString(item->Path()));
            // A missing key reads as 0, so that plug-in starts unchecked.
            const bool on = settings.ReadInteger(kSection, item->BaseName(), 0) != 0;
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
            entry->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            enabled += on ? 1 : 0;
        }
    }
    filling_ = false;
    loaded_->setText(QString::number(enabled));
    return enabled;
}

std::int32_t TConfigPlugInsPage::WriteEnabledPlugins() {
    const std::string path = SettingsFile();
    IniFile settings;
    // written collects the success of every step, the load included; the file is saved only if all
    // of them succeeded.
    bool written = settings.Load(path.c_str());
    std::int32_t count = 0;
    bool unchanged = true;
    for (int row = 0; row < list_->count(); ++row) {
        const QListWidgetItem& item = *list_->item(row);
        const bool checked = item.checkState() == Qt::Checked;
        count += checked ? 1 : 0;
        // The section counts as unchanged when every row's mark equals its key, with missing keys
        // counting as off.
        unchanged = unchanged && checked == (settings.ReadInteger(kSection, BaseNameOf(item), 0) != 0);
    }
    // A section that already says what the marks say keeps its bytes.
    if (written && unchanged) {
        return count;
    }
    written = written && settings.AddSection(kSection);
    // Deleting all keys first drops entries for plug-ins now unchecked or gone; only checked ones
    // are written back, as 1.
    settings.DeleteKeys(kSection);
    for (int row = 0; row < list_->count(); ++row) {
        const QListWidgetItem& item = *list_->item(row);
        if (item.checkState() == Qt::Checked) {
            // The write sits before && so that every checked key is still attempted after an
            // earlier failure.
            written = settings.WriteInteger(kSection, BaseNameOf(item), 1) && written;
        }
    }
    if (written && settings.Save(path.c_str())) {
        return count;
    }
    host_.ShowError(u"Unable to write the plug-in settings into " +
                    QString::fromStdString(path).toStdU16String());
    // -1 tells CheckChanged not to restart the plug-ins.
    return -1;
}

void TConfigPlugInsPage::CheckChanged(QListWidgetItem* /*item*/) {
    if (filling_) {
        return;
    }
    if (WriteEnabledPlugins() >= 0) {
        // The label shows the count returned by StartPlugins rather than the number of marks.
        loaded_->setText(QString::number(host_.StartPlugins(true)));
    }
}

void TConfigPlugInsPage::Refresh() {
    host_.ScanPlugins();
    // Refills after the rescan so the rows match the new host list; the marks are read from the
    // ini again.
    FillPluginList();
}

bool TConfigPlugInsPage::ShowPluginProperties(int row) {
    const QListWidgetItem* entry = list_->item(row);
    TPlugIns* plugIns = host_.PlugIns();
    if (entry == nullptr || plugIns == nullptr) {
        return false;
    }
    const std::string path = entry->data(kPathRole).toString().toStdString();
    TPlugInsItems* found = nullptr;
    {
        const ListLock lock(*plugIns);
        for (TPlugInsItems* item = lock.Held() ? plugIns->First() : nullptr;
             item != nullptr && found == nullptr; item = plugIns->Next()) {
            // Matching on the stored path instead of the row index keeps the lookup right if the
            // host list changed since the fill; the loop stops at the first match.
            found = item->Path() == path ? item : nullptr;
        }
    }
    // The dialog is modal: it runs without the list lock, which the host's worker may need meanwhile.
    return found != nullptr && found->ShowProperties(host_.OwnerWindow());
}
