/*
 * Edits the default media graphs, keeping one graph file per list entry: the general default, one
 * per file extension and one per FourCC code. Clicking an entry reads its file into the form and
 * emits pageRead. The add buttons write the form's current graph under the entered extension or
 * code, rebuild the list and read the current entry back, and the Delete key removes an entry's
 * file after confirmation. The two FourCC edits mirror each other through fourCCTag_, with
 * fromCharacters_ guarding against rewriting typed characters. Control names include the graph
 * kind's word only when the setup asks for it.
 */
#include "shared_ui/config/TDefaultGraphsPanel.h"

#include "platform/text/Path.h"
#include "player/model/settings/AviFourCC.h"
#include "player/model/settings/TConfigControl.h"
#include "player/model/settings/TGraphControls.h"
#include "shared_ui/config/ConfigWidgets.h"
#include "shared_ui/config/FourCCEdits.h"
#include "shared_ui/config/IConfigChoosers.h"
#include "shared_ui/config/TDefaultGraphDelegate.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstdio>
#include <filesystem>
#include <functional>

using namespace ConfigWidgets;

namespace {

// Deletes the entry on the Delete key.
class DeleteKeyFilter : public QObject {
public:
    DeleteKeyFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
    // Only the Delete key is consumed; every other key still reaches the list, so navigation keeps
    // working.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            action_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

} // namespace

TDefaultGraphsPanel::TDefaultGraphsPanel(TConfigControl& config, IConfigForm& form, TSetup setup,
                                         IConfigChoosers& choosers, QWidget* parent)
    : QWidget(parent), config_(config), form_(form), setup_(std::move(setup)), choosers_(choosers) {
    setObjectName(ControlName("Pn_", "_ExtGraph", "Pn_Media_ExtGraph"));
    list_ = new QListWidget(this);
    list_->setObjectName(ControlName("Ch_", "_ExtGraph", "Ch_Media_ExtGraph"));
    list_->setItemDelegate(new TDefaultGraphDelegate(list_));
    // The filter is parented to the list, so it is destroyed along with it.
    list_->installEventFilter(new DeleteKeyFilter(list_, [this] { DeleteEntry(); }));
    connect(list_, &QListWidget::itemClicked, this, [this] { ApplyToDefaultGraphEntry(kRead); });

    extension_ = new QLineEdit(this);
    extension_->setObjectName(ControlName("Ed_", "_AddExt", "Ed_AddExt"));
    extension_->setPlaceholderText(tr("Extension"));
    addExtension_ =
        Button(this, ControlName("Bt_", "_AddExtention", "Bt_AddExtention").toLatin1().constData(),
               tr("Add/Update Extention"));
    // The extension edit's handler below enables this button once its text is non-empty.
    addExtension_->setEnabled(false);
    connect(extension_, &QLineEdit::textChanged, this,
            [this](const QString& text) { addExtension_->setEnabled(!text.isEmpty()); });
    connect(addExtension_, &QPushButton::clicked, this, &TDefaultGraphsPanel::AddExtension);

    fourCC_ = new QLineEdit(this);
    fourCC_->setObjectName(ControlName("Ed_", "_FourCC", "Ed_Media_FourCC"));
    fourCC_->setMaxLength(4);
    fourCC_->setPlaceholderText(QStringLiteral("FOURCC"));
    fourCCHex_ = new QLineEdit(this);
    fourCCHex_->setObjectName(ControlName("Ed_", "_FourCCHex", "Ed_Media_FourCCHex"));
    // Seventeen characters fit the shown layout exactly: four pairs of digits plus three " - "
    // separators (2·4 + 3·3).
    fourCCHex_->setMaxLength(17);
    fourCCHex_->setPlaceholderText(QStringLiteral("00 - 00 - 00 - 00"));
    auto* getFourCC = Button(this, ControlName("Bt_", "_GetFourCC", "Bt_GetFourCC").toLatin1().constData(),
                             QStringLiteral("..."));
    getFourCC->setToolTip(tr("Get the FourCC of a video file"));
    addFourCC_ = Button(this, ControlName("Bt_", "_AddFourCC", "Bt_AddFourCC").toLatin1().constData(),
                        tr("Add/Update FOURCC"));
    addFourCC_->setEnabled(false);
    // textEdited fires only on user edits, so the setText from FourCCHexChanged does not call back
    // here.
    connect(fourCC_, &QLineEdit::textEdited, this, &TDefaultGraphsPanel::FourCCTyped);
    connect(fourCCHex_, &QLineEdit::textChanged, this, &TDefaultGraphsPanel::FourCCHexChanged);
    connect(getFourCC, &QPushButton::clicked, this, &TDefaultGraphsPanel::GetFourCC);
    connect(addFourCC_, &QPushButton::clicked, this, &TDefaultGraphsPanel::AddFourCC);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(tr("Default graphs"), this), 0, 0, 1, 4);
    grid->addWidget(list_, 1, 0, 1, 4);
    grid->addWidget(extension_, 2, 0, 1, 2);
    grid->addWidget(addExtension_, 2, 3);
    grid->addWidget(fourCC_, 3, 0);
    grid->addWidget(fourCCHex_, 3, 1);
    grid->addWidget(getFourCC, 3, 2);
    grid->addWidget(addFourCC_, 3, 3);
    grid->setColumnStretch(1, 1);
}

// With the kind's word W, the prefix "Bt_" and the rest "_AddFourCC" give "Bt_W_AddFourCC".
// Without kind names, the short name is used as it stands.
QString TDefaultGraphsPanel::ControlName(const char* prefix, const char* rest, const char* shortName) const {
    if (!setup_.KindInNames) {
        return QString::fromLatin1(shortName);
    }
    return QString::fromLatin1(prefix) + QString::fromUtf8(TGraphControls::Word(setup_.Kind).data()) +
           QString::fromLatin1(rest);
}

QString TDefaultGraphsPanel::CurrentEntry() const {
    const QListWidgetItem* item = list_->currentItem();
    return item != nullptr ? item->text() : QString();
}

std::string TDefaultGraphsPanel::EntryFile(const QString& entry) const {
    // For media with product P, "EXT:avi" maps to "media.P.ext-avi.defexgr", and any other entry
    // maps to "media.P.defexgr".
    const std::string stem =
        (setup_.Kind == TGraphControls::kTranscriber ? "transcriber." : "media.") + setup_.Product;
    std::string name = stem + ".defexgr";
    if (entry.startsWith(QStringLiteral("FOURCC:"))) {
        name = stem + ".fourcc-" + entry.mid(7).toStdString() + ".defexgr";
    } else if (entry.startsWith(QStringLiteral("EXT:"))) {
        name = stem + ".ext-" + entry.mid(4).toStdString() + ".defexgr";
    }
    return TConfigControl::FileInFolder(config_.MediaGraphFolder(), name);
}

std::string TDefaultGraphsPanel::ChosenEntryFile() const {
    const QString entry = CurrentEntry();
    return entry.isEmpty() ? std::string() : EntryFile(entry);
}

bool TDefaultGraphsPanel::WriteGraph(const std::string& path, bool banner) {
    std::error_code error;
    // The folder may not exist yet. An error here is ignored, and a failed write reports itself
    // below instead.
    std::filesystem::create_directories(config_.MediaGraphFolder(), error);
    if (config_.WriteGraphFile(&form_, path.c_str(), banner, setup_.Kind)) {
        return true;
    }
    setup_.ShowError(u"Unable to write the graph file " + QString::fromStdString(path).toStdU16String());
    return false;
}

bool TDefaultGraphsPanel::ApplyToDefaultGraphEntry(int action) {
    const QString entry = CurrentEntry();
    if (entry.isEmpty()) {
        // No current entry counts as success, so callers go on to relist and read.
        return true;
    }
    const std::string path = EntryFile(entry);
    if (action == kWrite) {
        return WriteGraph(path, true);
    }
    if (action == kDelete) {
        // The general default entry reports success without its file being touched.
        if (entry == QStringLiteral("DEFAULT") || std::remove(path.c_str()) == 0) {
            return true;
        }
        setup_.ShowError(u"Unable to delete the graph file " + QString::fromStdString(path).toStdU16String());
        return false;
    }
    // After the read, the edits show the entry's key so that adding again updates the same file.
    // Setting the hex edit also refreshes the character edit through FourCCHexChanged.
    config_.ReadGraphFile(&form_, path.c_str(), false, setup_.Kind);
    if (entry.startsWith(QStringLiteral("FOURCC:"))) {
        extension_->clear();
        fourCCHex_->setText(FourCCEdits::HexOfValue(FourCCEdits::ParseHex(entry.mid(7))));
    } else if (entry.startsWith(QStringLiteral("EXT:"))) {
        extension_->setText(entry.mid(4));
        fourCCHex_->clear();
    } else {
        extension_->clear();
        fourCCHex_->clear();
    }
    Q_EMIT pageRead();
    return true;
}

void TDefaultGraphsPanel::ListDefaultGraphs() {
    config_.FillDefaultGraphList(&form_, setup_.Product.c_str());
}

QString TDefaultGraphsPanel::CutExtension(const QString& text) {
    // Keeps the text before the first dot, slash, colon or other character that file names forbid.
    // For example, "avi.bak" becomes "avi", and ".avi" becomes empty, so nothing is added.
    static const QString kForbidden = QStringLiteral(".\\/:*?\"<>|");
    for (int i = 0; i < text.size(); ++i) {
        if (kForbidden.contains(text[i])) {
            return text.left(i);
        }
    }
    return text;
}

void TDefaultGraphsPanel::AddExtension() {
    const QString extension = CutExtension(extension_->text());
    // The edit is updated to show the trimmed extension the file will be written under.
    extension_->setText(extension);
    if (extension.isEmpty()) {
        return;
    }
    // The list is rebuilt and read back only after a successful write; a failed write has already
    // shown its error.
    if (WriteGraph(EntryFile(QStringLiteral("EXT:") + extension), false)) {
        ListDefaultGraphs();
        ApplyToDefaultGraphEntry(kRead);
    }
}

void TDefaultGraphsPanel::AddFourCC() {
    // Zero means no code was entered, and the button is disabled in that case too.
    if (fourCCTag_ == 0) {
        return;
    }
    // The code becomes eight upper-case hex digits; for example, 0x3F1 gives "000003F1".
    const QString digits = QStringLiteral("%1").arg(fourCCTag_, 8, 16, QLatin1Char('0')).toUpper();
    if (WriteGraph(EntryFile(QStringLiteral("FOURCC:") + digits), false)) {
        ListDefaultGraphs();
        ApplyToDefaultGraphEntry(kRead);
    }
}

void TDefaultGraphsPanel::GetFourCC() {
    const QString file = choosers_.ChooseOpenFile(tr("Open"), QStringLiteral("AVI (*.avi);;All Files (*)"),
                                                  QStringLiteral("avi"), QString());
    if (file.isEmpty()) {
        return;
    }
    std::uint32_t video = 0;
    std::uint32_t audio = 0;
    // A file that cannot be read gives code 0; only the video code is used.
    if (!ReadAviFourCC(file.toStdU16String().c_str(), video, audio)) {
        video = 0;
    }
    fourCCHex_->setText(FourCCEdits::HexOfValue(video));
}

void TDefaultGraphsPanel::FourCCTyped(const QString& text) {
    fromCharacters_ = true;
    fourCCHex_->setText(FourCCEdits::HexOfCharacters(text));
    fromCharacters_ = false;
}

void TDefaultGraphsPanel::FourCCHexChanged(const QString& text) {
    fourCCTag_ = FourCCEdits::ParseHex(text);
    // The tag follows every hex change, whether typed or set, and Add is enabled only for a
    // nonzero code.
    addFourCC_->setEnabled(fourCCTag_ != 0);
    if (!fromCharacters_) {
        fourCC_->setText(text.isEmpty() ? QString() : QString::fromStdU16String(FourCCToText(fourCCTag_)));
    }
}

void TDefaultGraphsPanel::DeleteEntry() {
    const QString entry = CurrentEntry();
    // The general default can never be deleted, and with no current entry there is nothing to
    // delete.
    if (entry.isEmpty() || entry == QStringLiteral("DEFAULT")) {
        return;
    }
    if (!choosers_.Confirm(tr("Delete the default graph \"%1\"?")
                               .arg(QString::fromStdString(plat::text::path::FileName(EntryFile(entry)))))) {
        return;
    }
    // The list is rebuilt only after the file was removed; a failed removal has already shown its
    // error.
    if (ApplyToDefaultGraphEntry(kDelete)) {
        ListDefaultGraphs();
        ApplyToDefaultGraphEntry(kRead);
    }
}
