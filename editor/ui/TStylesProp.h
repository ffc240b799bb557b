#pragma once
// The styles manager ("StylesProp", "Style Properties"): a tree of one language's styles on the left
// and the fields of the chosen style on the right. Apply writes the fields into the style record;
// changes not yet applied are offered for applying before another style is shown. A style can be
// copied to the clipboard as SubStation style text, and styles can be pasted from such text. New
// and deleted styles go through the style flows, which open this form again on the result.
#include "editor/TProfileCursor.h"
#include "subtitles/translator/TStringCollection.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>

class IConfigChoosers;
class IEditorDialogs;
class IFormatDialogs;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TShared;
class TQtFormatDialogs;
class TStyleFlows;
class TTranslator;
struct TSubtitleStyleRecord;

class TStylesProp : public QDialog {
public:
    static constexpr int kAccepted = 1;
    static constexpr int kNotAccepted = 2;
    // Kind of the root node's cursor: the language of the styles.
    static constexpr uint8_t kStylesRoot = 10;
    // Modes of FindNode: the node of the cursor's style (TProfileCursor::kStyle), or of identical data.
    static constexpr int kSameData = 0;

    TStylesProp(TShared& shared, IEditorDialogs& dialogs, IConfigChoosers& choosers,
                QWidget* parent = nullptr);
    ~TStylesProp() override;

    void SetFlows(TStyleFlows* flows) { flows_ = flows; }
    // The font chooser (with its character set) that the font labels open; the screen's own when none
    // is given.
    void SetFormatDialogs(IFormatDialogs* dialogs);
    // Loads the cursor's style; shown modally when asked and not visible yet (then the modal result),
    // else kNotAccepted. Nothing (kNotAccepted) without a style.
    int Execute(const TProfileCursor& cursor, bool show);
    void SetApplied(bool applied);
    // The selected style as SubStation style text; answers the text's length.
    int CopyStyle();
    // The clipboard's styles into the selected node's language; 1.
    int PasteStyles();
    void Translate(TTranslator& translator);
    TStringCollection& Strings() { return strings_; }
    // The cursor of the selected tree node; empty when none is selected.
    TProfileCursor SelectedCursor() const;
    void ClearTree();
    bool IsPending() const { return pending_; }
    // Whether Apply or the font chooser wrote into a style record while the form was last shown
    // modally: what was written stays when the form is then cancelled.
    bool WroteStyles() const { return wrote_; }

    // Handlers named as the form's.
    void Bt_ApplyClick();
    void Bt_NewClick();
    void Bt_DeleteClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    QWidget* BuildFontRow();
    QWidget* BuildMarginsAndBorder();
    QWidget* BuildColours();
    QWidget* BuildAlignment();
    QWidget* BuildButtons();
    QSpinBox* NewNumberEdit(const char* name, int maximum);
    QToolButton* NewToggle(const char* name, const QString& text);
    void LoadFields(const TSubtitleStyleRecord& style);
    void LoadAlignment(int32_t alignment);
    void FillTree();
    void AddStyleNode(QTreeWidgetItem* root, TStyles* style);
    QTreeWidgetItem* FindNode(QTreeWidgetItem* start, const TProfileCursor& cursor, int mode) const;
    static TProfileCursor NodeCursor(const QTreeWidgetItem* node);
    void CurrentNodeChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    bool AllowNodeChange(const QTreeWidgetItem* node);
    void StyleNameChanged();
    void ChooseFont();
    void ChooseColour(int tag);
    void SetShapeColour(int index, uint32_t colour);
    int32_t AlignmentOfButtons() const;
    TSubtitleStyleRecord* ShownStyle() const;

    TShared& shared_;
    IEditorDialogs& dialogs_;
    IConfigChoosers& choosers_;
    std::unique_ptr<TQtFormatDialogs> ownFormatDialogs_;
    IFormatDialogs* formatDialogs_;
    TStyleFlows* flows_ = nullptr;
    TStringCollection strings_{"StylesExplorer"};
    TProfileCursor cursor_;
    TItemRef<TStyles> style_;
    bool ready_ = false;
    bool pending_ = false;
    bool replacing_ = false;
    bool wrote_ = false;

    QTreeWidget* tree_;
    QLineEdit* name_;
    QLabel* fontFace_;
    QLabel* fontSize_;
    QLabel* fontCharset_;
    QToolButton* bold_;
    QToolButton* italic_;
    QToolButton* underline_;
    QToolButton* strikeOut_;
    QSpinBox* marginL_;
    QSpinBox* marginR_;
    QSpinBox* marginV_;
    QSpinBox* outline_;
    QSpinBox* shadow_;
    QComboBox* borderStyle_;
    std::array<QLabel*, 4> colourLabels_{};
    std::array<QFrame*, 4> shapes_{};
    std::array<uint32_t, 4> shapeColours_{};
    QButtonGroup* horizontal_;
    QButtonGroup* vertical_;
    QCheckBox* wordWrap_;
    QPushButton* apply_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
