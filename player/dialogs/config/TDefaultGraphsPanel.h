#pragma once
// The default media graphs of the media graph page: the list "Ch_Media_ExtGraph" (the default graph, the
// graphs by file extension and by FourCC) whose chosen entry the media page edits, with the edits and
// buttons that add an extension's or a FourCC's graph from the page.
#include <QWidget>

#include <cstdint>
#include <string>

class IConfigChoosers;
class IConfigForm;
class IConfigHost;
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

    TDefaultGraphsPanel(TConfigControl& config, IConfigForm& form, IConfigHost& host,
                        IConfigChoosers& choosers, QWidget* parent = nullptr);

    // Writes the media page into the chosen entry's file (with the do-not-edit header), deletes it (never
    // the default graph's) or reads it into the media page. False when writing or deleting failed (reported).
    bool ApplyToDefaultGraphEntry(int action);
    // Lists the entries again, keeping the chosen one chosen.
    void ListDefaultGraphs();
    // The file of an entry ("DEFAULT", "EXT:avi", "FOURCC:44495658") in the media graph folder, as it
    // exists there (found without regard to case) or as it is to be written.
    std::string EntryFile(const QString& entry) const;
    // A file name cannot hold these: the extension edit keeps what stands before the first of them.
    static QString CutExtension(const QString& text);
    std::uint32_t FourCCTag() const { return fourCCTag_; }

signals:
    // The media page was read from a file: its enabling rules need applying.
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

    TConfigControl& config_;
    IConfigForm& form_;
    IConfigHost& host_;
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
