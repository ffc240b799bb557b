#pragma once
// The profile list ("ProfileList"), the upper half of the profile bar: the open profile as rows of
// volumes, languages, titles and selects, one volume and one of its languages expanded at a time. It
// keeps the item the author works on (the current row and the current select, whose row is 30 pixels
// high) and offers the actions that add, edit, delete and synchronise items; selects are reordered,
// also between titles, by dragging them.
#include "editor/IProfileViews.h"
#include "editor/TProfileCursor.h"
#include "subtitles/translator/TStringCollection.h"

#include <QWidget>

#include <string>
#include <vector>

class QAction;
class QTableWidget;
class QToolButton;
class TClickWait;
class TProfileFlows;
class TTranslator;
class TShared;

class TProfileList : public QWidget, public IProfileListView {
public:
    static constexpr int kRowHeight = 15;
    static constexpr int kSelectRowHeight = 30;
    static constexpr int kDragDistance = 10;

    TProfileList(TShared& shared, TProfileFlows& flows, QWidget* parent = nullptr);
    ~TProfileList() override;

    // IProfileListView
    void SetCursor(const TProfileCursor* cursor, bool report) override;
    void SetSelectMode(const TProfileCursor* cursor) override;
    bool IsSelectMode() const override { return selectMode_; }
    void SetCurrentSelect(TSelect* select, bool force) override;
    TSelect* GetCurrentSelect() const override { return currentSelect_.Get(); }
    TProfileCursor GetCurrentItem() const override;
    void Repaint() override;

    // Rebuilds the rows for the cursor (none: the first volume and language, kind 4); answers the
    // target row (-1 without rows), which becomes current unless `keepRow`.
    int Fill(const TProfileCursor* cursor, bool keepRow);
    // Makes the select current and opens it with the event.
    void SetCurrentSelect(TSelect* select, bool force, const TItemRef<TSubEvents>& event);
    TTitle* GetCurrentSelectTitle() const;
    void OpenVolumeOrLanguage(TProfileCursor record);
    // "Title : n" or, with the chapter flag, "Title : n/256 / Chapter : n%256".
    std::u16string FormatTitleLabel(int32_t number, bool chapter) const;
    // The form and its string collection (the title labels) through the translator.
    void Translate(TTranslator& translator);
    const TStringCollection& Strings() const { return strings_; }

    // Row access for the drawing, the keys and the tests.
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const TProfileCursor& Row(int row) const { return rows_.at(row); }
    char16_t Tag(int row) const;
    int CurrentRow() const;
    QTableWidget* Grid() const { return grid_; }
    QAction* Action(const char* name) const;
    // The click on a row (as a mouse click does it). A row that opens its item (a volume, a language,
    // a select) settles the event editor's pending edit first; when the user keeps that edit, nothing
    // opens and the row the press left is current again. While an edit is pending the click waits for
    // a double click first (TClickWait), which then opens the item's dialog once the question is
    // answered.
    void ClickRow(int row);
    // Dragging: the current select's row starts a drag; a select row of another select accepts it.
    bool StartDrag(int row);
    bool AcceptsDrop(int row) const;
    void DropOn(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TRowDelegate;
    QAction* AddAction(const char* name, const QString& caption, const QString& hint, const QKeySequence& key,
                       void (TProfileList::*handler)());
    void NewVolume();
    void NewLanguage();
    void NewSelect();
    void Delete();
    void Sync();
    void ExportTitle();
    void DoubleClick(int row);
    void ChangeKind(int step);
    // What a click on the row does, once any pending edit is settled.
    void OpenRow(int row);
    // The click that waited for a double click: the pending edit settled, the row opens. False, and
    // the row before the click current again, when the user keeps the edit.
    bool SettleClick(int row);
    void FollowRow(int row);
    int RowAt(int y) const;

    TShared& shared_;
    TProfileFlows& flows_;
    TProfileCursor profile_;
    std::vector<TProfileCursor> rows_;
    TItemRef<TSelect> currentSelect_;
    bool selectMode_ = false;
    int dragRow_ = -1;
    QPoint dragStart_;
    bool dragging_ = false;
    bool doubleClickGuard_ = false;
    bool keepRow_ = false;
    bool clickGuard_ = false;
    // The current row when the mouse button was last pressed on the list.
    int rowBeforePress_ = -1;
    // The click waiting for a double click, and the row current before it.
    TClickWait* clickWait_;
    int rowBeforeWait_ = -1;
    TStringCollection strings_{"ProfileList"};
    QTableWidget* grid_;
    std::vector<QAction*> actions_;
};
