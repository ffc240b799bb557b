#pragma once
// The tool scripts ("ToolScripts", "Timed Scripts"), the lower half of the profile bar: the timed
// scripts of the current language, then one row that invites a new script. A click opens a script in
// the events listing; scripts are created, inserted, removed, copied and pasted (as UTF-16 SubStation
// text on the clipboard) and reordered by dragging.
#include "editor/IProfileViews.h"
#include "editor/TProfileCursor.h"
#include "subtitles/translator/TStringCollection.h"

#include <QWidget>

#include <vector>

class QAction;
class QTableWidget;
class TClickWait;
class TProfileFlows;
class TShared;
class TTranslator;

class TToolScripts : public QWidget, public IToolScriptsView {
public:
    static constexpr int kInviteRowHeight = 25;
    static constexpr int kDragDistance = 10;

    TToolScripts(TShared& shared, TProfileFlows& flows, QWidget* parent = nullptr);
    ~TToolScripts() override;

    // IToolScriptsView
    void SetCursor(const TProfileCursor* cursor, bool noFollowUp) override;
    void SetScriptMode(const TProfileCursor* cursor) override;
    bool IsScriptMode() const override { return scriptMode_; }
    void Refresh(bool noFollowUp) override;

    // The current row's script as a kind-5 item.
    TProfileCursor GetCurrentItem() const;
    TScriptControl* ScriptAt(int row) const;
    TScriptControl* CurrentScript() const { return current_.Get(); }
    void Translate(TTranslator& translator);

    // The copy and paste of Ctrl+C and Ctrl+V (and the popup menu's entries). Paste answers whether
    // a script was added.
    void CopyScript();
    bool PasteScript();
    // Dragging a script row within the list.
    bool StartDrag(int row);
    bool AcceptsDrop(int row) const;
    void DropOn(int row);
    // The current row's script is opened unless it is open already, or the user keeps an edit pending
    // in the event editor.
    void ClickRow();
    int RowCount() const;
    QTableWidget* Grid() const { return grid_; }
    QAction* Action(const char* name) const;
    const TProfileCursor& Cursor() const { return cursor_; }
    TStringCollection& Strings() { return strings_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TRowDelegate;
    QAction* AddAction(const char* name, const QString& caption, const QKeySequence& key,
                       void (TToolScripts::*handler)());
    void NewScript();
    void AddScript();
    void DeleteScript();
    void CutScript();
    void Properties();
    void OpenProperties(TScriptControl* script);
    TLanguage* Language() const { return cursor_.Language.Get(); }
    // The current row's script is not the one open (or none is): a click opens it.
    bool CurrentRowOpens() const;
    // A click on a row: a script it opens settles the event editor's pending edit first, after waiting
    // for a double click (TClickWait), which then opens the script's properties once answered.
    void RowClicked();
    // The current row's script opens once the pending edit is settled; when the user keeps the edit,
    // `rowBefore` is current again and false is answered.
    bool OpenClickedRow(int rowBefore);

    TShared& shared_;
    TProfileFlows& flows_;
    TProfileCursor cursor_;
    TItemRef<TScriptControl> current_;
    TItemRef<TScriptControl> dragged_;
    QPoint dragStart_;
    bool dragging_ = false;
    bool scriptMode_ = false;
    bool clickGuard_ = false;
    bool drawGuard_ = false;
    bool doubleClickGuard_ = false;
    // The current row when the mouse button was last pressed on the list.
    int rowBeforePress_ = -1;
    // The user kept the pending edit at the last right-button press: its menu does not open.
    bool menuRefused_ = false;
    // The click waiting for a double click, and the row current before it.
    TClickWait* clickWait_;
    int rowBeforeWait_ = -1;
    TStringCollection strings_{"ToolScripts"};
    QTableWidget* grid_;
    std::vector<QAction*> actions_;
};
