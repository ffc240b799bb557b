#pragma once
// The Directories page of the editor's settings dialog ("Pg_Directory"): the folders of DVD profiles,
// timed scripts, media files and style templates. Each chooser starts in the folder as saved.
#include <QWidget>

class IConfigChoosers;

class TPellitDirectoryPage : public QWidget {
    Q_OBJECT
public:
    explicit TPellitDirectoryPage(IConfigChoosers& choosers, QWidget* parent = nullptr);
};
