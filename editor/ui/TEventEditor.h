#pragma once
// The event editor ("EventEditor"): one event's times, kind, style, layer, margins and text, the text
// both as rich text and as its source with override tags, kept equal both ways. It edits a private
// copy and writes it back only when the edit is applied; the events grid receives its notifications.
#include "editor/TItemRegistry.h"
#include "editor/TRichText.h"
#include "editor/ui/IFormatDialogs.h"

#include <QDialog>

#include <memory>

class QFrame;
class QLabel;
class QMenu;
class QSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QToolButton;
class QComboBox;
class TRichView;
class QStackedWidget;
class TEventsListing;
class TShared;
class TSubEvents;
class TTextEvent;
struct TSelect;
struct TStyles;
struct TSubEventRecord;
struct TSubtitleStyleRecord;
template <class T> class TPointer;

class TEventEditor : public QDialog {
public:
    TEventEditor(TShared& shared, TEventsListing& listing);
    ~TEventEditor() override;

    // Loads the event; false (the form hidden) without event or style list. The times are shown as
    // the video shows them when a select is being edited, and the edit keeps that select for them.
    bool LoadEvent(TTextEvent* event, const TPointer<TStyles>* styles, bool advanced);
    // Writes the working copy into the edited event unless `drop`, its times taken back through the
    // select they were shown with (whatever the views show by then); answers whether it did. An edit
    // whose event or select is gone is dropped.
    bool ApplyEdit(bool drop);
    // -1 leaves a time unchanged.
    void SetTimes(int32_t start, int32_t end);
    void SetPosition(int32_t x, int32_t y);

    bool IsPending() const { return pending_; }
    // The script's event the editor edits; none before the first load and once that event is gone.
    TTextEvent* EditedEvent() const;
    // The event the edit was typed in, or the select its times were shown with, is gone.
    bool EditLost() const;
    QString SourceText() const;
    QTextEdit* RichView() const;
    // Regenerates the source from the rich view.
    void RichToSource();
    // Re-renders the rich view from the source.
    void SourceToRich();
    // Sets the alignment buttons (v4 numbering) and regenerates the source.
    void SetAlignment(int32_t alignment);
    int32_t Alignment() const;

    // The font and colour choosers; a test gives its own (none: the system's dialogs).
    void SetFormatDialogs(IFormatDialogs* dialogs);
    // The font dialog from the selection: its face, size and charset applied to the selection (rich
    // view) or inserted as a tag block at the caret (source view).
    void ChooseFont();
    void ChooseColour();
    // One character per line, then the source regenerated.
    void MakeTextVertical();
    // Only alignment and position tags are left in the source.
    void RemoveStylesOverride();
    void SetBackColour(const QColor& colour);
    QColor BackColour() const;
    // Shows the synchronisation page (true) or the edit page.
    void ShowSyncPage(bool sync);
    // Moves the start (or the duration) by a step in ms; never below 0.
    void StepTime(int32_t step, bool duration);
    // Shows the video and plays it at the start field's time plus the offset in seconds.
    void GoToSubtitle();
    QMenu* PopupMenu() const { return popup_; }

protected:
    void showEvent(QShowEvent* event) override;
    // Activated on the edit page, the view in front takes the focus.
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateEditPage(QWidget* page);
    QLayout* CreateFormatBar();
    QLayout* CreateViews();
    QWidget* CreateApplyPanel();
    void CreateSyncPage(QWidget* page);
    QWidget* CreateLeftStrip();
    void CreatePopupMenu();
    QToolButton* AddStepLabel(QWidget* parent, const char* name, int32_t step, bool duration);
    // Copies the text of a synchronisation field into its edit-page twin and handles it there.
    void SyncFieldEdited(QLineEdit* field, QLineEdit* twin);
    void InsertSource(const QString& tags);
    bool SourceMode() const;
    QLineEdit* AddTimeField(const char* name);
    QLineEdit* AddNumberField(const char* name, const QString& mask);
    void SetPending(bool pending);
    // The working times, video times of the select, become script times: a time still shown as loaded
    // keeps its loaded script time, so that a time left alone is not moved by rounding both ways; a
    // changed start is taken back with the loaded end, then a changed end with the start taken back.
    static void TakeBackSelectTimes(const TSelect& select, const TTextEvent& edited, TSubEventRecord& head);
    void ApplyStyle(const QString& name);
    void TimeEdited(QLineEdit* field);
    static void CopyTime(const QLineEdit* from, QLineEdit* to);
    void DurationEdited();
    void ShowDuration();
    void ShowTimes();
    void FieldEdited();
    void SourceEdited();
    void SelectionChanged();
    void ToggleFormat(bool bold);
    void CycleAlignment(int key);
    // Alt+S: the style combo takes the focus, or gives it back to the view in front.
    void ToggleStyleComboFocus();
    const TSubtitleStyleRecord& CurrentStyle() const;

    TShared& shared_;
    TEventsListing& listing_;
    TItemRef<TSubEvents> edited_;
    // The select whose video times the fields show; none for the script's own times.
    TItemRef<TSelect> timesSelect_;
    bool selectTimes_ = false;
    std::unique_ptr<TTextEvent> working_;
    std::unique_ptr<TTextEvent> parsed_;
    const TPointer<TStyles>* styles_ = nullptr;
    std::unique_ptr<TSubtitleStyleRecord> style_;
    bool advanced_ = false;
    bool pending_ = false;
    bool placed_ = false;
    int guard_ = 0;
    QLineEdit* start_;
    QLineEdit* end_;
    QLineEdit* duration_;
    QLineEdit* layer_;
    QLineEdit* marginL_;
    QLineEdit* marginR_;
    QLineEdit* marginV_;
    QLineEdit* name_;
    QToolButton* dialogue_;
    QToolButton* comment_;
    QComboBox* stylesList_;
    TRichView* rich_;
    QPlainTextEdit* source_;
    QStackedWidget* views_;
    QToolButton* bold_;
    QToolButton* italic_;
    QToolButton* horizontal_[3];
    QToolButton* vertical_[3];
    QLabel* fontFace_;
    QLabel* fontSize_;
    QLabel* colourLabel_;
    QFrame* colourSwatch_;
    QWidget* applyPanel_;
    QStackedWidget* pages_;
    QLabel* subText_;
    QLineEdit* syncStart_;
    QLineEdit* syncEnd_;
    QLineEdit* syncDuration_;
    QSpinBox* goOffset_;
    QMenu* popup_;
    std::unique_ptr<IFormatDialogs> ownDialogs_;
    IFormatDialogs* formatDialogs_;
};
