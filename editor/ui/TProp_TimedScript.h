#pragma once
// The timed script properties ("Prop_TimedScript", "Timed Scripts Information"): the script's file
// name, its "[Script Info]" texts, its resolution with the rescaling of its events, the code page and
// Unicode choice it is saved with, the advanced (v4+) switch, the default wrapping and the decoder
// plug-in's own settings.
#include "editor/TProfileCursor.h"
#include "editor/ui/TPropertyDialog.h"
#include "subtitles/translator/TStringCollection.h"

#include <array>

class IEditorDialogs;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TScriptControl;

class TProp_TimedScript : public TPropertyDialog {
public:
    explicit TProp_TimedScript(QWidget* parent = nullptr);

    // The question before rescaling goes to these dialogs; without them nothing is rescaled.
    void SetDialogs(IEditorDialogs* dialogs) { dialogs_ = dialogs; }

    // Loads the cursor's timed script and shows the dialog: kOk or kCancel; kCancel at once without a
    // cursor or script.
    int Execute(const TProfileCursor* cursor);
    // Loads the cursor's timed script into the controls; false without a cursor or script.
    bool Load(const TProfileCursor* cursor);
    void Translate(TTranslator& translator) override;

    const TStringCollection& Strings() const { return strings_; }
    // Whether the last Execute changed the script's properties (on "&Ok" or by a rescale).
    bool IsChanged() const { return changed_; }
    // Whether the last Execute changed the script's events: a rescale, which "&Cancel" does not undo.
    bool EventsChanged() const { return eventsChanged_; }
    // Whether the last Execute stored new settings of the script's decoder plug-in: the script is to be
    // read again with them.
    bool DecoderSettingsChanged() const { return decoderSettingsChanged_; }

protected:
    void OkClicked() override;

private:
    QWidget* CreateInfoPage();
    QWidget* CreateResolutionBox();
    QWidget* CreateEncodingBox();
    QWidget* CreateWrapBox();
    TScriptControl* Script() const { return cursor_.Script.Get(); }
    void LoadCodePage(int32_t codePage);
    // The radio of the wrap style checked, none for a style outside 0 to 4.
    void CheckWrapRadio(int32_t wrapStyle);
    void EncodingTyped();
    void EncodingChosen(int index);
    int32_t CodePage() const;
    void CheckFileName();
    void WidthTyped();
    void HeightTyped();
    void AspectChosen();
    double Aspect() const;
    void ChangeResolution();
    void ShowAdvanced();
    // Writes the controls into the script.
    void Store(TScriptControl& script);
    void MarkChanged();

    IEditorDialogs* dialogs_ = nullptr;
    TProfileCursor cursor_;
    TStringCollection strings_{"Prop_TimedScript"};
    QLineEdit* fileName_;
    QLabel* nameExists_[2];
    std::array<QLineEdit*, 7> infoEdits_;
    QLineEdit* timer_;
    QLineEdit* width_;
    QLineEdit* height_;
    QRadioButton* aspect4x3_;
    QRadioButton* aspect16x9_;
    QRadioButton* aspectFree_;
    QCheckBox* adaptEvents_;
    QCheckBox* advanced_;
    QRadioButton* unicode_;
    QRadioButton* ascii_;
    QLineEdit* encoding_;
    QComboBox* encodingList_;
    QLabel* encodingError_;
    std::array<QRadioButton*, 5> wraps_;
    int32_t wrapChoice_ = -1;
    bool changed_ = false;
    bool eventsChanged_ = false;
    bool decoderSettingsChanged_ = false;
    bool loading_ = false;
    bool resolutionGuard_ = false;
};
