#pragma once
// Takes a subtitle of the display's current slot with the mouse and puts it somewhere else on the
// picture: the slot is drawn on a background (a captured frame or a plain colour) with a red frame,
// the grabbed event follows the mouse, and on release the events listing gets the new place (an
// explicit position, or left and vertical margins with the event made top-left aligned). Clicks and
// double clicks on subtitles are told to the owner, which may first refuse what a release would do (the
// subtitle then goes back where it was). On the Sub Mover window the picture's container is cut down to
// the drawn pixels so that the video stays visible around them, and moves are coalesced to one per
// 250 ms.
#include "core/include/SubtitleRecords.h"
#include "editor/TProfileCursor.h"
#include "subtitles/model/TSubScreenControler.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QRgb>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class DelayTimer;
class QWidget;
class TMoverPicture;
class TSubDisplay;
class TSubEvents;
class TTextEvent;
struct TSelect;

class TSubMover : public QObject {
public:
    // Codes of the owner's callback.
    static constexpr std::int32_t kClickOnSubtitle = 8;
    static constexpr std::int32_t kDoubleClickOnSubtitle = 10;
    static constexpr std::int32_t kDoubleClickOnNothing = 12;
    static constexpr int kMoveIntervalMs = 250;
    // Alignment written with margins: the override mark 128 plus the v4 value 5 (top left).
    static constexpr std::int32_t kTopLeftOverride = 133;

    using Callback = std::function<void(std::int32_t code, const TProfileCursor& cursor)>;
    // Where a release puts the grabbed event (the model event, script units).
    using PositionSink = std::function<void(TSubEvents* event, std::int32_t x, std::int32_t y)>;
    // Asked before a release acts on a subtitle (opens its event, gives it the place it was dragged to),
    // with that subtitle's cursor: false when the owner refuses, and the release then puts the subtitle
    // back where it was and does nothing else.
    using ReleaseGate = std::function<bool(const TProfileCursor& cursor)>;

    TSubMover();
    ~TSubMover() override;
    TSubMover(const TSubMover&) = delete;
    TSubMover& operator=(const TSubMover&) = delete;

    // Binds the display and the picture (none: unbinds and lets the old picture go). Moves are
    // throttled while the picture lies directly on the Sub Mover window.
    void Attach(TSubDisplay* display, TMoverPicture* picture);
    // Width / height of the picture (0 keeps the stored one); with a picture its height follows the
    // width and the mapping covers it.
    void SetAspectRatio(double aspect);
    // Shows the display's current slot.
    void Refresh();
    // The picture's background: the graphic stretched to the picture's size (none: the colour).
    void SetBackground(const QImage* graphic);
    // Draws the slot (only `event` while the draw-only-grabbed switch is on) and shapes the container
    // when asked to.
    void Redraw(TSubEvents* event);

    void SetCallback(Callback callback) { callback_ = std::move(callback); }
    void SetPositionSink(PositionSink sink) { positionSink_ = std::move(sink); }
    void SetReleaseGate(ReleaseGate gate) { releaseGate_ = std::move(gate); }

    // The switches the owner sets.
    QRgb BackgroundColour = qRgb(255, 255, 255);
    bool ExplicitPosition = true;
    bool DrawOnlyGrabbed = false;
    bool ShapeContainer = false;

    TSubScreenControler& Controller() { return controller_; }
    // The display event the last press took; none once the display freed its pages since.
    TSubEvents* GrabbedEvent() const;
    bool HasMoveTimer() const { return moveTimer_ != nullptr; }

    // The picture's region without the runs of pixels of exactly the background colour, row by row.
    static QRegion ShapeRegion(const QImage& picture, QRgb background);

    // Picture pixels per display unit: the picture's height over the height of the display mapping's
    // area rectangle; 0 (no scaling) when that has no height.
    static double PictureFactor(std::int32_t pictureHeight, const TSubScreenControler& displayMapping);

    // The picture's mouse, in picture coordinates (the event filter calls them).
    void MouseDown(QPoint point);
    void MouseMove(QPoint point);
    void MouseUp(QPoint point);
    void Click(QPoint point);
    void DoubleClick(QPoint point);
    // A release of the left button: the click, then the place, once the owner's gate lets them act.
    void Release(QPoint point);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct THitResult {
        TSubEvents* model = nullptr;
        TSelect* select = nullptr;
        TSubEvents* display = nullptr;
        std::int32_t x = 0;
        std::int32_t y = 0;
    };

    // What a click tells the owner: the code and the subtitle's cursor (none on nothing).
    struct TClick {
        std::int32_t Code = 0;
        TProfileCursor Target;
    };
    // The place a release gives the grabbed subtitle (script units).
    struct TPlace {
        TProfileCursor Target;
        std::int32_t X = 0;
        std::int32_t Y = 0;
    };

    bool HitAt(QPoint point, THitResult& hit) const;
    void MoveTo(QPoint point);
    // What a click at the point tells: none unless the button was pressed or double clicked, nor
    // for a single click on nothing.
    std::optional<TClick> ClickAt(QPoint point) const;
    void Tell(const std::optional<TClick>& click);
    // The place a release at the point gives the grabbed subtitle: none unless it was moved.
    std::optional<TPlace> PlaceAt(QPoint point) const;
    // The sink gets the place while its event still exists.
    void Place(const std::optional<TPlace>& place);
    // The grabbed subtitle goes back to the place it had when it was taken; the grab ends.
    void PutBack();
    // The display event laid out again after a change of its place (the fonts of the screen's
    // resolution, on a context of its own).
    static void LayOut(TTextEvent& shown);
    void MoveTimerTick();
    void ClearGrab();
    // Lets the grab go when the display refilled its pages since it was taken.
    void DropStaleGrab();
    void ShapeWindow();
    // The widgets under the container (its parent's others) repaint what its new shape uncovered.
    static void RepaintBeneath(const QWidget& container, const QRegion& uncovered);
    static TProfileCursor CursorOf(TSubEvents* model, TSelect* select);
    double PictureFactor() const;
    std::int32_t AreaWidth() const;
    std::int32_t AreaHeight() const;

    TSubDisplay* display_ = nullptr;
    QPointer<TMoverPicture> picture_;
    std::unique_ptr<QImage> background_;
    std::int32_t slot_ = 0;
    TItemRef<TSubEvents> grabbedModel_;
    TItemRef<TSelect> grabbedSelect_;
    TSubEvents* grabbedDisplayEvent_ = nullptr;
    TTextEventRecord grabbedRecord_{};    // the grabbed display event's record as it was taken
    std::uint32_t grabbedGeneration_ = 0; // the display's pages when the event was grabbed
    QPoint pressPoint_;
    QPoint grabOffset_;
    QPoint lastPoint_;
    QPoint pendingPoint_; // the latest mouse position, for the move timer
    double aspect_ = 0.0;
    TSubScreenControler controller_;
    bool doubleClick_ = false;
    bool mousePressed_ = false;
    std::unique_ptr<DelayTimer> moveTimer_;
    Callback callback_;
    PositionSink positionSink_;
    ReleaseGate releaseGate_;
};
