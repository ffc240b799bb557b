/*
 * Builds one graph settings page for a graph kind, naming each control from the kind's word so
 * that the settings bindings can find them by name. The constructor adds the groups from top to
 * bottom; the decoder choices and the auto-start delay exist only on the DVD page. ApplyRules
 * enables or disables controls from the external-graph, automatic-decoder and automatic-renderer
 * boxes, and it runs on their clicks. ShowExternalGraph and ExternalGraph convert the external
 * graph setting to and from the choice box. DeleteFilterFile removes a filter description file
 * after the user confirms.
 */
#include "shared_ui/config/TConfigGraphPage.h"

#include "platform/text/CaseFold.h"
#include "player/model/settings/TConfigControl.h"
#include "player/model/settings/TGraphControls.h"
#include "shared_ui/config/ConfigWidgets.h"
#include "shared_ui/config/FilterMarks.h"
#include "shared_ui/config/IConfigChoosers.h"
#include "shared_ui/config/TChoiceLink.h"
#include "shared_ui/config/TFilterMarkList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstdio>

using namespace ConfigWidgets;

TConfigGraphPage::TConfigGraphPage(int kind, const TConfigControl& config, IConfigChoosers& choosers,
                                   QWidget* parent)
    : QWidget(parent), kind_(kind), config_(config), choosers_(choosers) {
    // Name puts the kind's word between the prefix and the suffix; a word W gives "Pg_W_Filters".
    setObjectName(Name("Pg_", "_Filters"));
    column_ = new QVBoxLayout(this);
    // BuildDecoders must run before the other builders, because it assigns feeding_ while they
    // append to it; run later, it would drop their entries.
    if (IsDvd()) {
        BuildDecoders();
    }
    BuildMixers();
    BuildRenderer();
    BuildFilters();
    BuildExternalGraph();
    if (IsDvd()) {
        BuildAutoStartDelay();
    }
}

bool TConfigGraphPage::IsDvd() const {
    return kind_ == TGraphControls::kDvd;
}

QString TConfigGraphPage::Name(const char* prefix, const char* suffix) const {
    return QString::fromLatin1(prefix) + QString::fromUtf8(TGraphControls::Word(kind_).data()) +
           QString::fromLatin1(suffix);
}

void TConfigGraphPage::BuildDecoders() {
    autoDecoders_ = Check(this, "Ch_UseAutoFilters", tr("Use automatic DVD decoder selection"));
    auto* grid = new QGridLayout;
    QLabel* videoLabel = Label(this, "Lb_DVDVid", tr("DVD Video Decoder"));
    QComboBox* video = Choice(this, "Cb_DVDVid", {});
    QLabel* audioLabel = Label(this, "Lb_DVDAud", tr("DVD Audio Decoder"));
    QComboBox* audio = Choice(this, "Cb_DVDAud", {});
    grid->addWidget(videoLabel, 0, 0);
    grid->addWidget(video, 0, 1);
    grid->addWidget(audioLabel, 1, 0);
    grid->addWidget(audio, 1, 1);
    grid->setColumnStretch(1, 1);
    column_->addWidget(autoDecoders_);
    column_->addLayout(grid);
    // decoders_ follows the automatic-decoder box. feeding_ lists every control that an external
    // graph switches off, including that box itself.
    decoders_ = {videoLabel, video, audioLabel, audio};
    feeding_ = {autoDecoders_, videoLabel, video, audioLabel, audio};
    connect(autoDecoders_, &QCheckBox::clicked, this, &TConfigGraphPage::ApplyRules);
}

void TConfigGraphPage::BuildMixers() {
    auto* group = new QGroupBox(tr("Video mixer"), this);
    auto* row = new QHBoxLayout(group);
    const QString names[] = {Name("Ch_", "_UseVMR9"), Name("Ch_", "_UseOverlayMixer"),
                             Name("Ch_", "_UseAutoMixer")};
    const QString texts[] = {tr("Use VMR 9"), tr("Use Overlay Mixer"), tr("Automatic (No Subtitles)")};
    // The loop bound 3 matches the length of both arrays.
    for (int i = 0; i < 3; ++i) {
        auto* box = new QCheckBox(texts[i], group);
        box->setObjectName(names[i]);
        connect(box, &QCheckBox::clicked, this, [this, box] { MixerClicked(box); });
        row->addWidget(box);
        mixers_.push_back(box);
        feeding_.push_back(box);
    }
    column_->addWidget(group);
}

void TConfigGraphPage::MixerClicked(QCheckBox* clicked) {
    // The three act as one choice, and the checked one stays checked when clicked again.
    for (QCheckBox* box : mixers_) {
        box->setChecked(box == clicked);
    }
}

void TConfigGraphPage::BuildRenderer() {
    autoRenderer_ = new QCheckBox(tr("Automatic"), this);
    autoRenderer_->setObjectName(Name("Ch_", "_UseAutoAudioRenderer"));
    auto* label = new QLabel(tr("Audio renderers"), this);
    label->setObjectName(Name("Lb_", "_AudioRenderer"));
    auto* choice = new QComboBox(this);
    choice->setObjectName(Name("Cb_", "_AudioRenderer"));
    auto* row = new QHBoxLayout;
    row->addWidget(autoRenderer_);
    row->addWidget(label);
    row->addWidget(choice, 1);
    column_->addLayout(row);
    renderer_ = {label, choice};
    // The renderer's label and choice follow the automatic box, and an external graph switches off
    // all three.
    feeding_.insert(feeding_.end(), {autoRenderer_, label, choice});
    connect(autoRenderer_, &QCheckBox::clicked, this, &TConfigGraphPage::ApplyRules);
}

void TConfigGraphPage::BuildFilters() {
    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(tr("Add/Block Filters or Graph Patchs"), this));
    title->addStretch();
    QLabel* explorer =
        Link(this, Name("Lb_", "_FiltersManager").toLatin1().constData(), tr("- Open Filters Explorer -"));
    OnClick(explorer, [this] { Q_EMIT filtersExplorerRequested(); });
    title->addWidget(explorer);
    filters_ = new TFilterMarkList(Name("Ch_", "_FiltersList"), this);
    connect(filters_, &TFilterMarkList::deleteRequested, this, &TConfigGraphPage::DeleteFilterFile);
    auto* rot = new QCheckBox(tr("Allow remote connection to graph"), this);
    rot->setObjectName(Name("Ch_", "_AddToRot"));
    column_->addLayout(title);
    column_->addWidget(filters_, 1);
    column_->addWidget(rot);
    // The filter list is switched off by an external graph. The remote-connection box is not in
    // feeding_, so it stays enabled.
    feeding_.push_back(filters_);
}

void TConfigGraphPage::BuildExternalGraph() {
    external_ =
        Check(this, Name("Ch_External", "Graph").toLatin1().constData(), tr("Use an external graph file"));
    externalChoice_ = Choice(this, Name("Cb_", "CustomGraph").toLatin1().constData(), {});
    auto* row = new QHBoxLayout;
    row->addWidget(external_);
    row->addWidget(externalChoice_, 1);
    column_->addLayout(row);
    connect(external_, &QCheckBox::clicked, this, [this] {
        // Checking the box with nothing selected selects the first graph, so ExternalGraph has a
        // value to return. An empty choice box stays at -1.
        if (externalChoice_->currentIndex() < 0 && externalChoice_->count() > 0) {
            externalChoice_->setCurrentIndex(0);
        }
        ApplyRules();
    });
}

// The player waits this long after a disc starts before it goes to the disc's start-up bookmark.
void TConfigGraphPage::BuildAutoStartDelay() {
    QSpinBox* delay = Spin(this, "Ud_AutoStartDelay");
    delay->setSuffix(tr(" ms"));
    auto* row = new QHBoxLayout;
    row->addWidget(Label(this, "Lb_AutoStartDelay", tr("Autostart bookmark delay")));
    row->addWidget(delay);
    row->addStretch();
    column_->addLayout(row);
}

// The widget is appended after everything the constructor built, so on the DVD page it goes below
// the auto-start delay row.
void TConfigGraphPage::AddBelow(QWidget* widget) {
    column_->addWidget(widget);
}

void TConfigGraphPage::ApplyRules() {
    // The external graph comes first. When it is checked, every feeding control is disabled and
    // the automatic boxes are not read. Otherwise all controls are enabled first, and then the
    // decoder and renderer controls are disabled where their automatic box is checked.
    const bool external = external_->isChecked();
    externalChoice_->setEnabled(external);
    for (QWidget* widget : feeding_) {
        widget->setEnabled(!external);
    }
    if (external) {
        return;
    }
    // On a page that is not DVD, decoders_ is empty, so autoDecoders_, which is only set by
    // BuildDecoders, is never read.
    for (QWidget* widget : decoders_) {
        widget->setEnabled(!autoDecoders_->isChecked());
    }
    for (QWidget* widget : renderer_) {
        widget->setEnabled(!autoRenderer_->isChecked());
    }
}

void TConfigGraphPage::ShowExternalGraph(const std::string& setting) {
    const TChoiceLink choice(*externalChoice_);
    const std::u16string wanted = QString::fromStdString(setting).toStdU16String();
    // rfind gives npos when there is no dot, and substr then keeps the whole string; "a.b.grf"
    // gives "a.b".
    const std::u16string withoutExtension = wanted.substr(0, wanted.rfind(u'.'));
    int found = -1;
    // There are up to three passes, each tried only if the one before found nothing. They match
    // the exact item value, then the value ignoring case, then the shown text against the setting
    // without its extension. An empty setting skips all passes.
    for (int pass = 0; pass < 3 && found < 0 && !wanted.empty(); ++pass) {
        for (int i = 0; i < choice.Count() && found < 0; ++i) {
            const bool match = pass == 0   ? choice.ItemValue(i) == wanted
                               : pass == 1 ? plat::text::EqualsNoCase(choice.ItemValue(i), wanted)
                                           : plat::text::EqualsNoCase(choice.ItemText(i), withoutExtension);
            // found goes back to -1 on each miss, and the inner loop stops at the first match.
            found = match ? i : -1;
        }
    }
    // A setting that matches nothing unchecks the box but still selects the first item, if there
    // is one.
    external_->setChecked(found >= 0);
    externalChoice_->setCurrentIndex(found >= 0 ? found : (choice.Count() > 0 ? 0 : -1));
}

std::string TConfigGraphPage::ExternalGraph() const {
    // The result is empty when the external graph is off or nothing is selected; otherwise it is
    // the item's value, not its shown text.
    if (!external_->isChecked() || externalChoice_->currentIndex() < 0) {
        return {};
    }
    return QString::fromStdU16String(TChoiceLink(*externalChoice_).ItemValue(externalChoice_->currentIndex()))
        .toStdString();
}

void TConfigGraphPage::DeleteFilterFile(int row) {
    const QListWidgetItem* item = filters_->item(row);
    // A row's mark is read from its UserRole data. A row with no item, or one whose mark has no
    // file extension, is ignored.
    const char* extension =
        item != nullptr ? FilterMarks::FileExtension(item->data(Qt::UserRole).toInt()) : nullptr;
    if (extension == nullptr) {
        return;
    }
    // The DVD page deletes from the DVD filters folder; every other kind uses the media filters
    // folder.
    const std::string& folder = IsDvd() ? config_.DVDFiltersFolder() : config_.MediaFiltersFolder();
    const std::string name = item->text().toStdString() + extension;
    const std::string path = TConfigControl::FileInFolder(folder, name);
    // Nothing is removed unless the user confirms.
    if (!choosers_.Confirm(tr("Delete the filter description \"%1\"?").arg(QString::fromStdString(name)))) {
        return;
    }
    std::remove(path.c_str());
    // filterFileDeleted follows the remove call whatever its result.
    Q_EMIT filterFileDeleted();
}
