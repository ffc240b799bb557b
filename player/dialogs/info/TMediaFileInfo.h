#pragma once
// The media file information dialog: a file's path and the FourCC of its AVI video stream, as
// characters and as hexadecimal bytes. Shown modally by the file manager and the playlist window.
#include "player/dialogs/TCaptionlessDialog.h"
#include "subtitles/translator/TStringCollection.h"

#include <cstdint>

class QLineEdit;
class QPushButton;

class TMediaFileInfo : public TCaptionlessDialog {
public:
    static constexpr int kHeight = 230;

    explicit TMediaFileInfo(QWidget* owner = nullptr);

    // Fills the dialog for the file and shows it modally ("File Path" as the path's title with the
    // title flag, "Filename" without). Nothing is shown for an empty path. Always false.
    bool ShowFile(const QString& path, bool titleFlag);

    // "%02X - %02X - %02X - %02X", the highest byte first.
    static QString FourCCHex(uint32_t fourCC);
    TStringCollection& Strings() { return strings_; }

protected:
    void showEvent(QShowEvent* event) override;
    // OK is also the cancel button: Escape gives its result.
    void reject() override;

private:
    void Fill(const QString& path, bool titleFlag);

    TStringCollection strings_{"MediaFileInfo"};
    QLabel* pathTitle_;
    QLineEdit* path_;
    QLabel* fourCCValue_;
    QLabel* fourCCHex_;
    QPushButton* okButton_;
};
