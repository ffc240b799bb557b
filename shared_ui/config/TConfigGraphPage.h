#pragma once
// A graph page of the settings dialog: "Pg_DVD_Filters", "Pg_Media_Filters" or "Pg_Trans_Filters". Its
// controls are the ones the settings class reads and writes graph files from by name (decoders, the video
// mixer, the audio renderer, the filters to add or block, remote connection); the page keeps their enabling
// rules, the external graph choice and its setting, and the deletion of filter descriptions. The DVD page
// also holds the auto-bookmark delay ("Ud_AutoStartDelay").
#include <QWidget>

#include <string>
#include <vector>

class IConfigChoosers;
class QCheckBox;
class QComboBox;
class QLabel;
class QVBoxLayout;
class TConfigControl;
class TFilterMarkList;

class TConfigGraphPage : public QWidget {
    Q_OBJECT
public:
    // `kind` is TGraphControls::kDvd, kMedia or kTranscriber; the settings object gives the filters
    // folders.
    TConfigGraphPage(int kind, const TConfigControl& config, IConfigChoosers& choosers,
                     QWidget* parent = nullptr);

    int Kind() const { return kind_; }
    // The setting's entry is chosen and the box checked; a setting that names no entry unchecks the box.
    // An entry holding the file as named is taken first, then one without regard to case, then one whose
    // name matches the setting without its extension.
    void ShowExternalGraph(const std::string& setting);
    // The chosen entry's real file name while the box is checked; otherwise empty.
    std::string ExternalGraph() const;
    // The external graph, automatic decoder and automatic renderer rules for the controls as they are.
    void ApplyRules();
    // Widgets the page holds below its own controls (the default media graphs).
    void AddBelow(QWidget* widget);
    TFilterMarkList& FiltersList() const { return *filters_; }

Q_SIGNALS:
    // A filter description file was deleted: the filter lists need rebuilding.
    void filterFileDeleted();
    // The link to the filters explorer was clicked.
    void filtersExplorerRequested();

private:
    bool IsDvd() const;
    QString Name(const char* prefix, const char* suffix) const;
    void BuildDecoders();
    void BuildMixers();
    void BuildRenderer();
    void BuildFilters();
    void BuildExternalGraph();
    void BuildAutoStartDelay();
    void MixerClicked(QCheckBox* clicked);
    void DeleteFilterFile(int row);

    int kind_;
    const TConfigControl& config_;
    IConfigChoosers& choosers_;
    QVBoxLayout* column_;
    QCheckBox* autoDecoders_ = nullptr;
    std::vector<QWidget*> decoders_;
    std::vector<QCheckBox*> mixers_;
    QCheckBox* autoRenderer_ = nullptr;
    std::vector<QWidget*> renderer_;
    TFilterMarkList* filters_ = nullptr;
    QCheckBox* external_ = nullptr;
    QComboBox* externalChoice_ = nullptr;
    // Everything that feeds the graph file, disabled while an external graph is used.
    std::vector<QWidget*> feeding_;
};
