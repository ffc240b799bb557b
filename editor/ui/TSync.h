#pragma once
// The timing synchronisation tool ("Sync", "Synchronize Subtitle Track"): the user places the first
// and the last subtitle of a select on the playing video, by the playing time or by nudges, and the
// tool writes the select's DVDStart and TimeRamp, re-times its events and sends them to the player.
// Every time it shows is the time the player shows that subtitle at (TSyncAnchors).
#include "editor/IProfileViews.h"
#include "editor/TProfileCursor.h"
#include "editor/TSyncAnchors.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class TEventsListing;
class TShared;
class TTranslator;
struct TSelect;

class TSync : public QWidget, public ISyncToolView {
public:
    // What the tool asks of the main window.
    struct THost {
        std::function<void()> HideMainWindow;
        std::function<void()> ShowMainWindow;
        std::function<void()> LeaveSyncMode;
    };

    explicit TSync(TShared& shared, QWidget* parent = nullptr);
    ~TSync() override;

    void SetHost(THost host) { host_ = std::move(host); }
    // The events listing whose go-to, previous, next and edit actions the tool's buttons run.
    void SetListing(TEventsListing* listing) { listing_ = listing; }

    // ISyncToolView
    // Takes the cursor's title and its selects; false, holding nothing, without title, language or
    // volume.
    bool SetCursor(const TProfileCursor* cursor) override;
    // The cursor's select is chosen and the tool shown; without a cursor it is hidden.
    void SelectEntry(const TProfileCursor* cursor) override;
    bool IsSyncing(const TSelect* select) const override { return IsEditingSelect(select); }
    void LeaveSyncMode() override;
    // The cursor's title again, when its language still has it; nothing is held any more when the
    // language or the title is gone, and a deleted select is let go.
    void Reload() override;
    // Writes the anchors into the select, re-times its events and sends them; the select, or none
    // when the tool holds nothing. Anchors that move the select's times settle the event editor's
    // pending edit first; when the user keeps it, the select keeps its times and the tool shows them.
    TSelect* Apply() override;

    bool SelectEntry(const TSelect* select);
    bool IsCurrentSelect(const TProfileCursor& cursor) const;
    bool IsEditingSelect(const TSelect* select) const;
    void ShowSyncTool(bool show);
    void ShowEventText(const QString& text);
    // The text of the event being edited (empty: none).
    void ShowSyncEventText(std::u16string_view text) override {
        ShowEventText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    }
    void Translate(TTranslator& translator);

    const TSyncAnchors& Anchors() const { return anchors_; }
    TSelect* SyncedSelect() const;
    bool IsModified() const { return modified_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class TLastField { Ramped, Theoretic, Ramp };

    void CreateControls();
    QWidget* CreateCaption();
    QWidget* CreateNudges(bool first);
    void SelectListChange();
    void LoadSelect(TSelect& select);
    // True when the anchors leave the select's times as they are or the pending edit is settled.
    bool SettleBeforeRetiming(TSelect& select);
    void FirstChanged();
    void RecomputeLast(TLastField field);
    // The last subtitle's field shows where the player shows it.
    void ShowPlayerLast();
    void NudgeFirst(int32_t deltaMs);
    void NudgeLast(int32_t deltaMs);
    void SetFromPlayingTime(QLineEdit* field);
    void GoToAnchor(int32_t anchor);
    void RunListingAction(const char* name, bool withOffset);
    void ShowTimes();
    void RememberTexts();
    void SaveOffset();

    static void ShowTime(QLineEdit* field, int32_t ms);
    static int32_t ParsedTime(const QLineEdit* field);

    TShared& shared_;
    THost host_;
    TEventsListing* listing_ = nullptr;
    TProfileCursor cursor_;
    bool hasCursor_ = false;
    int32_t titleNumber_ = 0;
    bool ready_ = false;
    TItemRef<TSelect> select_;
    TSyncAnchors anchors_;
    bool loading_ = false;
    bool recomputing_ = false;
    bool modified_ = false;
    // Its kept place was read at its first showing.
    bool placed_ = false;

    QComboBox* selectList_ = nullptr;
    QLineEdit* firstSubtitle_ = nullptr;
    QLineEdit* lastSubtitle_ = nullptr;
    QLineEdit* rampedSubtitle_ = nullptr;
    QSpinBox* timeRamp_ = nullptr;
    QSpinBox* goPosDiff_ = nullptr;
    QLabel* caption_ = nullptr;
    QLabel* eventText_ = nullptr;
    QCheckBox* hideMainWindow_ = nullptr;
    QTimer* autoRefresh_ = nullptr;
};
