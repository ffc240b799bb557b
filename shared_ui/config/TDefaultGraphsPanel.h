#pragma once
// The default graphs of a media or transcriber graph page: the list "Ch_Media_ExtGraph" or
// "Ch_Trans_ExtGraph" (the default graph, the graphs by file extension and by FourCC) whose chosen entry
// the page edits, with the edits and buttons that add an extension's or a FourCC's graph from the page.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class IConfigChoosers;
class IConfigForm;
class QLineEdit;
class QListWidget;
class QPushButton;
class TConfigControl;

class TDefaultGraphsPanel : public QWidget {
    Q_OBJECT
public:
    // What ApplyToDefaultGraphEntry does with the chosen entry's file.
    static constexpr int kWrite = 0;
    static constexpr int kDelete = 1;
    static constexpr int kRead = 2;

    // Whose graphs the panel lists and how its controls are named.
    struct TSetup {
        // TGraphControls::kMedia or kTranscriber.
        int Kind;
        // The program's word in the default graph files' names ("tovrin" in "media.tovrin.defexgr").
        std::string Product;
        // Controls named with the kind's word ("Ed_Trans_AddExt"); else the media page's short names
        // ("Ed_AddExt").
        bool KindInNames;
        // Reports a graph file that cannot be written or deleted.
        std::function<void(const std::u16string&)> ShowError;
    };

    TDefaultGraphsPanel(TConfigControl& config, IConfigForm& form, TSetup setup, IConfigChoosers& choosers,
                        QWidget* parent = nullptr);

    // Writes the page into the chosen entry's file (with the do-not-edit header), deletes it (never
    // the default graph's) or reads it into the media page. False when writing or deleting failed (reported).
    bool ApplyToDefaultGraphEntry(int action);
    // Lists the entries again, keeping the chosen one chosen.
    void ListDefaultGraphs();
    // The file of an entry ("DEFAULT", "EXT:avi", "FOURCC:44495658") in the media graph folder, as it
    // exists there (found without regard to case) or as it is to be written.
    std::string EntryFile(const QString& entry) const;
    // The chosen entry's file, which Save writes; empty when no entry is chosen.
    std::string ChosenEntryFile() const;
    // A file name cannot hold these: the extension edit keeps what stands before the first of them.
    static QString CutExtension(const QString& text);
    std::uint32_t FourCCTag() const { return fourCCTag_; }

Q_SIGNALS:
    // The page was read from a file: its enabling rules need applying.
    void pageRead();

private:
    bool WriteGraph(const std::string& path, bool banner);
    void AddExtension();
    void AddFourCC();
    void GetFourCC();
    void FourCCTyped(const QString& text);
    void FourCCHexChanged(const QString& text);
    void DeleteEntry();
    QString CurrentEntry() const;
    // The name of a control: "<prefix>_<kind word><rest>", or `shortName` without the kind's word.
    QString ControlName(const char* prefix, const char* rest, const char* shortName) const;

    TConfigControl& config_;
    IConfigForm& form_;
    TSetup setup_;
    IConfigChoosers& choosers_;
    QListWidget* list_;
    QLineEdit* extension_;
    QPushButton* addExtension_;
    QLineEdit* fourCC_;
    QLineEdit* fourCCHex_;
    QPushButton* addFourCC_;
    // The value of the hexadecimal edit.
    std::uint32_t fourCCTag_ = 0;
    // Set while the character edit writes the hexadecimal one, which then leaves it alone.
    bool fromCharacters_ = false;
};
