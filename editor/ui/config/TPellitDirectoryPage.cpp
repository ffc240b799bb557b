/*
 * Builds the Directories page from one table of four rows, each a label, a folder edit and a
 * browse button. Each button opens the folder chooser through the shared choosers, starting in the
 * folder the configuration object holds. A double click on an edit presses its row's button. The
 * page only lays out and wires the controls; it reads or writes no setting itself.
 */
#include "editor/ui/config/TPellitDirectoryPage.h"

#include "editor/TPellitConf.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "shared_ui/config/ConfigWidgets.h"
#include "shared_ui/config/TFolderEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <functional>

TPellitDirectoryPage::TPellitDirectoryPage(IConfigChoosers& choosers, QWidget* parent) : QWidget(parent) {
    setObjectName("Pg_Directory");
    struct Row {
        const char* edit;
        const char* button;
        QString label;
        QString title;
        // Called when the button is pressed, not when the page is built, so the chooser starts in
        // the folder as it stands then.
        std::function<const std::string&()> saved;
    };
    const Row rows[] = {
        {"Ed_DVDScriptDir", "Bt_DVDScriptDir", tr("DVD profile (ZDS) directory"),
         tr("Select the DVD Profile (ZDS) folder"),
         []() -> const std::string& { return VokradConfig().DVDScriptPath; }},
        {"Ed_TimedScriptDir", "Bt_TimedScriptDir", tr("Timed script directory"),
         tr("Select the Timed Script folder"),
         []() -> const std::string& { return VokradConfig().TimedScriptPath; }},
        {"Ed_MediaFilesDir", "Bt_MediaFilesDir", tr("Media files directory"),
         tr("Select the Media files folder"),
         []() -> const std::string& { return VokradConfig().MediaFilesPath; }},
        {"Ed_StylesTemplateDir", "Bt_StylesTemplateDir", tr("Styles template directory"),
         tr("Select the Styles Template files folder"),
         []() -> const std::string& { return PellitSettings().StylesTemplatePath; }},
    };
    auto* grid = new QGridLayout(this);
    int line = 0;
    for (const Row& row : rows) {
        auto* edit = new TFolderEdit(QString::fromLatin1(row.edit), this);
        auto* browse = ConfigWidgets::Button(this, row.button, QStringLiteral("..."));
        // title and saved are copied because rows is a local array that ends with the constructor;
        // choosers is held by reference and must outlive the page.
        connect(browse, &QPushButton::clicked, this, [&choosers, edit, title = row.title, saved = row.saved] {
            ConfigWidgets::ChooseFolderInto(choosers, *edit, title, QString::fromStdString(saved()));
        });
        connect(edit, &TFolderEdit::doubleClicked, browse, &QPushButton::click);
        // Each row takes two grid lines: the label across both columns, then the edit and its
        // button. After the four rows, line is 8, and that empty line takes the stretch.
        grid->addWidget(new QLabel(row.label, this), line++, 0, 1, 2);
        grid->addWidget(edit, line, 0);
        grid->addWidget(browse, line++, 1);
    }
    grid->setRowStretch(line, 1);
}
