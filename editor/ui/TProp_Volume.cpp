/*
 * Edits a volume's descriptive fields, its region, its chapter-timer flag and its disc ID pairs,
 * of which the volume holds up to kIdSlots. Load copies the volume into the edits and lists each
 * filled ID slot as a row of two eight-digit hex halves. The list is the working copy: Add, Del
 * and clicking a row move pairs between it and the two hex edits. OkClicked writes the fields
 * back, keeps a pair still typed in the edits, then clears every slot and refills the slots from
 * the list rows in order. Get disk ID asks the discId_ callback for a pair.
 */
#include "editor/ui/TProp_Volume.h"

#include "subtitles/profiles/TVolume.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Length limits passed to AddEdit. kMaxRegion is the upper bound of the region spin box.
constexpr int kMaxEdit = 254;
constexpr int kMaxStudioEdit = 149;
constexpr int kMaxPartNumberEdit = 99;
constexpr int kMaxVersionEdit = 9;
constexpr int kMaxLastUpdateEdit = 50;
constexpr int kMaxRegion = 8;
constexpr int kIdSlots = static_cast<int>(TVolume::kIdSlots);

QString Hex(uint32_t value) {
    // Eight upper-case digits padded with zeros: 0x1A becomes "0000001A". Rows are therefore
    // uniform, and findItems can match them exactly.
    return QString::asprintf("%08X", value);
}

// "%x": leading hexadecimal digits, 0 when there are none (an empty edit).
uint32_t ReadHex(const QString& text) {
    // Only up to eight leading digits count: "1g" reads as 1 and "zz" reads as 0.
    const QRegularExpressionMatch digits = QRegularExpression("^\\s*([0-9A-Fa-f]{1,8})").match(text);
    return digits.hasMatch() ? digits.captured(1).toUInt(nullptr, 16) : 0;
}

} // namespace

TProp_Volume::TProp_Volume(TDiscIdSource discId, QWidget* parent)
    : TPropertyDialog("Prop_Volume", "Volume Properties", parent), discId_(std::move(discId)) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    name_ = AddEdit(form, "Ed_Vol_Name", "Name", kMaxEdit);
    studio_ = AddEdit(form, "Ed_Vol_Studio", "Studio", kMaxStudioEdit);
    partNumber_ = AddEdit(form, "Ed_Vol_PartNr", "Part Number", kMaxPartNumberEdit);
    createdBy_ = AddEdit(form, "Ed_Vol_CreatedBy", "Created by", kMaxEdit);
    region_ = new QSpinBox(this);
    region_->setObjectName("Ud_Vol_Region");
    // The spin box's inner edit also gets an object name, so it can be found by name like the
    // other edits.
    region_->findChild<QLineEdit*>()->setObjectName("Ed_Vol_Region");
    region_->setRange(0, kMaxRegion);
    form->addRow("Region", region_);
    layout->addLayout(form);
    auto* versionBox = new QGroupBox("Volume Version", this);
    auto* versionForm = new QFormLayout(versionBox);
    version_ = AddEdit(versionForm, "Ed_Vol_Version", "Version", kMaxVersionEdit);
    lastUpdate_ = AddEdit(versionForm, "Ed_Vol_LastUpdate", "Last Update", kMaxLastUpdateEdit);
    layout->addWidget(versionBox);
    chapterChange_ = new QCheckBox("The DVD resets timer on chapter change", this);
    chapterChange_->setObjectName("Ch_Vol_UseChapterChange");
    layout->addWidget(chapterChange_);
    layout->addWidget(CreateIdBox());
    AddButtons(layout);
    RequireText(name_);
}

QWidget* TProp_Volume::CreateIdBox() {
    auto* box = new QGroupBox("DVD ID", this);
    auto* layout = new QVBoxLayout(box);
    ids_ = new QListWidget(box);
    ids_->setObjectName("Li_DiskId");
    layout->addWidget(ids_);
    auto* halves = new QHBoxLayout;
    high_ = new QLineEdit(box);
    high_->setObjectName("Ed_High");
    low_ = new QLineEdit(box);
    low_->setObjectName("Ed_Low");
    for (QLineEdit* edit : {high_, low_}) {
        edit->setMaxLength(8);
        // Up to eight hex digits, and an empty edit is allowed. An empty half reads as 0 in AddId,
        // and AddId refuses it.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9A-Fa-f]{0,8}"), edit));
    }
    halves->addWidget(high_);
    halves->addWidget(new QLabel(" - ", box));
    halves->addWidget(low_);
    layout->addLayout(halves);
    auto* buttons = new QHBoxLayout;
    auto* get = new QPushButton("Get disk ID", box);
    get->setObjectName("Bt_GetDiskId");
    add_ = new QPushButton("Add", box);
    add_->setObjectName("Bt_AddID");
    delete_ = new QPushButton("Del", box);
    delete_->setObjectName("Bt_DelID");
    buttons->addWidget(get);
    buttons->addWidget(add_);
    buttons->addWidget(delete_);
    layout->addLayout(buttons);
    auto* note = new QLabel("Work only if the disk is playing", box);
    note->setObjectName("Lb_GetDiskId");
    layout->addWidget(note);
    connect(get, &QPushButton::clicked, this, [this] { GetDiscId(); });
    connect(add_, &QPushButton::clicked, this, [this] { AddId(); });
    connect(delete_, &QPushButton::clicked, this, [this] { DeleteId(); });
    connect(ids_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { EntryClicked(ids_->row(item)); });
    return box;
}

QString TProp_Volume::PairText(uint32_t high, uint32_t low) {
    // ReadPair parses this back: (0x1A, 0xFF) gives "0000001A - 000000FF", which reads back as the
    // same pair.
    return Hex(high) + " - " + Hex(low);
}

std::optional<std::pair<uint32_t, uint32_t>> TProp_Volume::ReadPair(const QString& text) {
    const QRegularExpressionMatch pair =
        QRegularExpression("^\\s*([0-9A-Fa-f]{1,8}) - \\s*([0-9A-Fa-f]{1,8})").match(text);
    if (!pair.hasMatch()) {
        return std::nullopt;
    }
    return std::make_pair(pair.captured(1).toUInt(nullptr, 16), pair.captured(2).toUInt(nullptr, 16));
}

int TProp_Volume::Execute(const TProfileCursor* cursor) {
    return Load(cursor) ? RunModal() : kCancel;
}

bool TProp_Volume::Load(const TProfileCursor* cursor) {
    const TVolume* volume = cursor != nullptr ? cursor->Volume.Get() : nullptr;
    if (volume == nullptr) {
        return false;
    }
    cursor_ = *cursor;
    name_->setText(QString::fromStdString(volume->Name));
    studio_->setText(QString::fromStdString(volume->Studio));
    partNumber_->setText(QString::fromStdString(volume->PartNumber));
    createdBy_->setText(QString::fromStdString(volume->CreatedBy));
    version_->setText(QString::fromStdString(volume->Version));
    lastUpdate_->setText(QString::fromStdString(volume->LastUpdate));
    region_->setValue(volume->Region);
    chapterChange_->setChecked(volume->ChapterChange != 0);
    // Only the slots that HasIdPair accepts are listed. AppendPair drops a duplicate, so two slots
    // holding the same pair show as one row.
    ids_->clear();
    for (std::size_t slot = 0; slot < TVolume::kIdSlots; ++slot) {
        if (volume->HasIdPair(slot)) {
            AppendPair(static_cast<uint32_t>(volume->IDHigh[slot]),
                       static_cast<uint32_t>(volume->IDLow[slot]));
        }
    }
    high_->clear();
    low_->clear();
    EnableIdButtons();
    // Ok starts disabled when the loaded name is empty.
    OkButton()->setEnabled(!name_->text().isEmpty());
    return true;
}

void TProp_Volume::AppendPair(uint32_t high, uint32_t low) {
    const QString text = PairText(high, low);
    // Pairs are compared by their padded hex text, so an exact text match finds a duplicate.
    if (ids_->findItems(text, Qt::MatchExactly).isEmpty()) {
        ids_->addItem(text);
    }
}

void TProp_Volume::EnableIdButtons() {
    // Add is disabled once the list has as many rows as there are slots. Del is disabled on an
    // empty list.
    add_->setEnabled(ids_->count() < kIdSlots);
    delete_->setEnabled(ids_->count() > 0);
}

void TProp_Volume::SetHalves(uint32_t high, uint32_t low) {
    high_->setText(Hex(high));
    low_->setText(Hex(low));
}

void TProp_Volume::GetDiscId() {
    uint32_t high = 0;
    uint32_t low = 0;
    // Without a callback, or when the callback reports failure, the edits keep what they hold.
    if (discId_ && discId_(high, low)) {
        SetHalves(high, low);
    }
}

void TProp_Volume::AddId() {
    if (ids_->count() < kIdSlots) {
        const uint32_t high = ReadHex(high_->text());
        const uint32_t low = ReadHex(low_->text());
        // A pair is added only when a slot is free and both halves are nonzero. High "1A" with an
        // empty low gives a low of 0, so nothing is added. The edits are cleared either way.
        if (high != 0 && low != 0) {
            AppendPair(high, low);
        }
    }
    high_->clear();
    low_->clear();
    EnableIdButtons();
}

void TProp_Volume::DeleteId() {
    // Without a selected row, the first row is removed. takeItem hands the item over, so it is
    // deleted here.
    const int row = ids_->currentRow() >= 0 ? ids_->currentRow() : 0;
    delete ids_->takeItem(row);
    high_->clear();
    low_->clear();
    EnableIdButtons();
}

void TProp_Volume::EntryClicked(int row) {
    const QListWidgetItem* item = ids_->item(row);
    // A row that doesn't parse puts zeros into the edits.
    const auto pair = item != nullptr ? ReadPair(item->text()) : std::nullopt;
    SetHalves(pair ? pair->first : 0, pair ? pair->second : 0);
}

void TProp_Volume::OkClicked() {
    if (TVolume* volume = cursor_.Volume.Get()) {
        // Each text passes through AnsiText with the volume's limit for that field.
        volume->Name = AnsiText(name_, TVolume::kMaxName);
        volume->Studio = AnsiText(studio_, TVolume::kMaxStudio);
        volume->PartNumber = AnsiText(partNumber_, TVolume::kMaxPartNumber);
        volume->CreatedBy = AnsiText(createdBy_, TVolume::kMaxCreatedBy);
        volume->Version = AnsiText(version_, TVolume::kMaxVersion);
        volume->LastUpdate = AnsiText(lastUpdate_, TVolume::kMaxLastUpdate);
        volume->ChapterChange = chapterChange_->isChecked() ? 1 : 0;
        // A pair still typed in the edits is kept.
        AddId();
        // All slots are cleared first, then refilled in row order, so a row removed from the list
        // leaves no pair behind.
        volume->IDHigh.fill(0);
        volume->IDLow.fill(0);
        for (int row = 0; row < ids_->count(); ++row) {
            if (const auto pair = ReadPair(ids_->item(row)->text())) {
                volume->AddIdHigh(static_cast<int32_t>(pair->first));
                volume->AddIdLow(static_cast<int32_t>(pair->second));
            }
        }
        // The spin box range, 0 to kMaxRegion, fits the uint8_t.
        volume->Region = static_cast<uint8_t>(region_->value());
    }
    // Closes with kOk even when the cursor has no volume, in which case nothing is stored.
    done(kOk);
}
