#pragma once
// The events grid form ("EventsListing"): the events of the chosen select or timed script, one row
// each, edited in place (times, style, text) or in the event editor, which reports back through
// editor notifications. Every change is announced to the shared services as item modified.
#include "editor/IEditorViews.h"
#include "editor/TProfileCursor.h"
#include "subtitles/translator/TStringCollection.h"

#include <QItemSelection>
#include <QWidget>

#include <map>
#include <memory>

class IEditorDialogs;
class IEditToolDialogs;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QTableView;
class QTimer;
class QVBoxLayout;
class TEventEditor;
class TEventsEditing;
class TEventsFilter;
class TEventsFindReplace;
class TEventsGridModel;
class TEventMultiEdit;
class TFindForm;
class TShared;
class TSubEvents;
class TTranslator;
struct TTextEventRecord;

class TEventsListing : public QWidget, public IEventsListingView {
public:
    // Editor notification codes.
    enum TNotification {
        kEditorClosing = 0,
        kEditorShown = 1,
        kEditPending = 4,
        kCommitOrDrop = 5,
        kMultiEdit = 6,
        kEditorApplied = 8,
        kDeleteEvents = 10,
        kTakePlayerTime = 11,
    };

    explicit TEventsListing(TShared& shared);
    ~TEventsListing() override;

    // IEventsListingView
    void SetCursor(const TProfileCursor* cursor) override;
    bool UpdateEditors(bool noRefresh, bool forceLoad) override;
    void RepaintGrid() override;
    void EnableFilters() override;
    void DisableFilters() override;
    void SetCurrentEventTimes(int32_t start, int32_t end, bool noCommit) override;
    void SetEventPosition(TSubEvents* event, int32_t x, int32_t y) override;
    void SuspendDrawing() override;
    void ResumeDrawing() override;
    void DeleteSelected() override { DeleteSelectedEvents(true); }
    void NewEvent(int32_t start, int32_t end, int32_t bookmark) override;
    bool EditPending() const override { return editPending_; }
    bool SettlePendingEdit() override;
    bool SettlePendingEditBefore(const TProfileCursor* cursor) override;

    void SetDialogs(IEditorDialogs* dialogs);
    // The find and filter tools' message boxes and modal runs (the screen's at first).
    void SetToolDialogs(IEditToolDialogs* dialogs);
    // The editors' notifications.
    void Notify(int code, bool flag);
    // Shows the event editor (one row) with a forced load.
    void EditSelection() override;
    // Deletes the selected rows' events after the question (without it when `ask` is false).
    void DeleteSelectedEvents(bool ask);
    // Rebuilds the rows; answers whether there are at least two event rows.
    bool RebuildRows(bool rangeSelection);
    void Translate(TTranslator& translator);

    // The in-place editors: start on the current cell, leave (applying a change), drop.
    void StartInPlaceEdit();
    void LeaveInPlaceEdit();
    // The style box's text names the event's new style: one of the language's style names, matched
    // without regard to case and to blanks around it, stored as the language writes it. Any other
    // text is refused, said so, and changes nothing; answers whether the style was stored.
    bool TakeStyleName(TTextEventRecord& record, std::u16string_view typed);
    // Whether a focus change keeps the in-place edit going.
    bool FocusStaysInPlace(Qt::FocusReason reason) const;
    void DropInPlaceEdit();

    QList<QAction*> MenuActions() const;
    // The grid's popup menu with its submenus.
    QMenu* PopupMenu() const { return popup_; }
    QAction* Action(const char* name) const;
    const TStringCollection& Strings() const { return strings_; }
    const TProfileCursor& Cursor() const { return cursor_; }
    QTableView* Grid() const { return grid_; }
    TEventsGridModel& Model() { return *model_; }
    TEventEditor& Editor() { return *editor_; }
    TEventsEditing& Editing() { return *editing_; }
    // The row that shows the event; -1 when none does.
    int RowOf(const TSubEvents* event) const;
    int CurrentRow() const;
    // The rows of the selection, top to bottom.
    std::vector<int> SelectedRows() const;
    // The event the next rebuild selects (the row after it for a bookmark).
    void SetCursorEvent(TSubEvents* event);
    void SelectRow(int row);
    // The cursor's changed flag set and item modified announced.
    void Changed();
    TEventMultiEdit& MultiEdit() { return *multiEdit_; }
    TFindForm& FindForm() { return *findForm_; }
    TEventsFindReplace& FindEngine() { return *findEngine_; }
    TEventsFilter& Filter() { return *filter_; }
    // The tool forms the listing owns (find form, events filter), for translation.
    QList<QWidget*> ToolForms() const;
    // Commit (apply) or drop the event editor's pending edit. Applied, it marks the script it was
    // typed in modified, whatever the listing shows by then.
    void Commit(bool apply);
    // Opens the events filter; afterwards "Use Filters" is checked and the rows rebuilt.
    void OpenFilter();

private:
    QAction* AddAction(const char* name, const QString& caption, const QKeySequence& shortcut,
                       std::function<void()> handler);
    void CreateActions();
    void CreateBookmarkActions();
    void CreatePopupMenu();
    void CreateTopBar(QWidget* bar);
    // The product's name and "The Subtitles Editor ", shown while no script is.
    void CreateProductNames(QVBoxLayout* layout);
    // The wave display marks the event's times (none without an event or record).
    void MarkWaveRange(const TSubEvents* event);
    void OpenFind(bool replace);
    // The multi-event editor's update on every selected row's event.
    void ApplyMultiEdit();
    void SetAsFirst(bool first, bool last);
    void GoToEventTime(QAction* action);
    void MoveCurrent(int step);
    // Brings the editors in line with a new current row or selection, however the grid got it; nothing
    // while the listing moves the grid itself. `leftPress`: a left button press on the grid moved it.
    // Answers false when the user kept the pending edit (the question closed): the move is refused.
    bool GridSelectionMoved(bool leftPress);
    // These three run while the editors are brought in line, which they do not start again.
    // Applies the pending edit; the rows rebuilt after it keep the grid's selection.
    void ApplyPendingEdit();
    // The pending edit's question: yes applies it, no drops it; answers the answer (0: closed, the edit
    // kept).
    int AskToSettle();
    // A pending edit whose event (or the select of its times) is gone is dropped without a question.
    void DropLostEdit();
    // The event editor edits the only selected row, which is the current one: the editors are in line.
    bool EditorOnCurrentRow() const;
    // The listing shows the script (and the select) the event editor's event was loaded from.
    bool ShowsEditedItem() const;
    // The cursor shows another script, or the same one through another select or none, than the
    // pending edit was typed in.
    bool LeavesEditedItem(const TProfileCursor* cursor) const;
    // Showing the cursor leaves the item of the pending edit, or makes current a row of another event:
    // the row of the cursor's event, or of the first one shown after it (after a bookmark, an event the
    // filter hides); none without an event.
    bool LeavesEditedEvent(const TProfileCursor* cursor) const;
    // The script the applied event belongs to is modified.
    void EditedItemChanged(TSubEvents* event);
    // The grid goes back to the edited event's row; false when no row shows it.
    bool ReturnToEditedRow();
    // The rows showing the events selected (nothing for one event), `current` the current row.
    void SelectEvents(const std::vector<const TSubEvents*>& events, const TSubEvents* current);
    // Loads the event editor (one row) or the multi-event editor (several); answers whether one was.
    bool LoadEditors(bool forceLoad);
    // The selection and current row the editors were last brought in line with.
    void NoteSelectionShown();
    bool SelectionShown() const;
    // With one row selected, the events preview moves to that row's event.
    void LocateEvent();
    void CellClicked(const QModelIndex& index);
    void CellDoubleClicked(const QModelIndex& index);
    void ApplyNumberColumnWidth();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The question of the texts of the keys (an empty key for an empty line): yes, no, or 0 when closed
    // otherwise; no without dialogs.
    int Ask(std::string_view line1, std::string_view line2);
    bool Confirm(std::string_view line1, std::string_view line2);

    TShared& shared_;
    IEditorDialogs* dialogs_ = nullptr;
    IEditToolDialogs* toolDialogs_ = nullptr;
    TProfileCursor cursor_;
    // The item shown when the event editor was last loaded: the script (and select) of its event.
    TProfileCursor editedIn_;
    TStringCollection strings_{"EventsListing"};
    std::unique_ptr<TEventsGridModel> model_;
    QTableView* grid_;
    QWidget* topBar_;
    QWidget* productNames_ = nullptr;
    QCheckBox* displayTime_;
    QLineEdit* timeEdit_ = nullptr;
    QComboBox* styleEdit_ = nullptr;
    QLineEdit* textEdit_ = nullptr;
    QTimer* inPlaceTimer_;
    std::unique_ptr<TEventEditor> editor_;
    std::unique_ptr<TEventsEditing> editing_;
    std::unique_ptr<TEventMultiEdit> multiEdit_;
    std::unique_ptr<IEditToolDialogs> screenToolDialogs_;
    std::unique_ptr<TFindForm> findForm_;
    std::unique_ptr<TEventsFindReplace> findEngine_;
    std::unique_ptr<TEventsFilter> filter_;
    QMenu* popup_;
    std::map<std::string, QAction*> actions_;
    int lastColumn_ = -1;
    int lastRow_ = -1;
    int editColumn_ = -1;
    int editRow_ = -1;
    bool textChanged_ = false;
    bool timeChanged_ = false;
    bool styleChanged_ = false;
    bool editPending_ = false;
    bool updatingEditors_ = false;
    // Set while the listing moves the grid itself (rebuilding the rows, making a row current, keeping
    // the selection's place across a deletion): the operation brings the editors in line afterwards, if
    // at all.
    int ownMoves_ = 0;
    int shownRow_ = -1;
    QItemSelection shownSelection_;
};
