#pragma once
// The Interface page of the editor's settings dialog ("Pg_General"): the overlay colour key, the DVD
// drive (the optical drives as the player finds them), the language, what a double click on an event
// does, the frames the transcriber captures, and the two profile-editing options.
#include <QWidget>

#include <string>
#include <vector>

class IConfigChoosers;
class QComboBox;

class TPellitInterfacePage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kAuto = "Auto";
    static constexpr int kMaxFrames = 999;

    TPellitInterfacePage(IConfigChoosers& choosers, QWidget* parent = nullptr);

    // "Auto" followed by the drives' devices; "Auto" selected.
    void SetDrives(const std::vector<std::string>& devices);
    // Selects the stored drive ("Auto" for an empty text); a drive not present now is listed with a
    // note and selected, so that saving keeps it.
    void ShowDrive(const std::string& stored);
    // The chosen device; empty for "Auto".
    std::string ChosenDrive() const;
    QComboBox* Language() const { return language_; }

Q_SIGNALS:
    // The user chose another language.
    void languageChosen();

private:
    QComboBox* drive_;
    QComboBox* language_;
};
