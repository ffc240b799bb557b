#pragma once
// Mouse gestures, watched in every window of the program: strokes drawn with the right button held
// become a gesture code, one decimal digit per stroke (first stroke first, at most kMaxStrokes; more
// give 0, no gesture), and the command the key map gives that code runs on release. A visible
// settings dialog is shown each code and takes the gesture when its gesture page waits for one.
// A gesture that ran (or was taken) swallows the release, so no context menu pops up; the context
// menu therefore comes with the release, not the press, and only when no gesture took it.
// A right press over the file manager's list is swallowed (the list never sees it; its menu comes with
// the release); strokes drawn from there still count.
#include "player/ui/TGestureRecognizer.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>

class QContextMenuEvent;
class QMouseEvent;
class QWidget;
class TActionControler;

class TMouseGestures : public QObject {
public:
    static constexpr int32_t kMaxStrokes = 5;
    // The file manager's list, whose right presses are swallowed.
    static constexpr const char* kFileListName = "Lv_FileList";

    // With no settings dialog visible: nullopt. Otherwise the dialog shows the code and answers
    // whether it waits for a gesture.
    using ShowGesture = std::function<std::optional<bool>(int32_t code)>;

    TMouseGestures(const TActionControler& commands, ShowGesture showGesture, QObject* parent = nullptr);

    // Runs the command the key map gives the code; whether there was one.
    bool ExecuteGesture(int32_t code);
    // The gesture drawn so far.
    int32_t Code() const { return code_; }
    int32_t Strokes() const { return strokes_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // `window` is the window system's window the event came to.
    bool MouseEvent(QObject* window, const QMouseEvent& event);
    bool RightButtonDown(QObject* window, const QMouseEvent& event);
    bool RightButtonUp();
    void TrackPoint(QPoint global);
    bool DeferContextMenu(QObject* watched, const QContextMenuEvent& event);
    void PopDeferredContextMenu();
    void Show(int32_t code);

    const TActionControler& commands_;
    ShowGesture showGesture_;
    TGestureRecognizer recognizer_;
    int32_t strokes_ = 0;
    int32_t code_ = 0;
    // The widget that holds the mouse from the right press on.
    QPointer<QWidget> capture_;
    // Between a right press and its release: the context menu the press asked for waits here.
    bool rightPressed_ = false;
    struct DeferredMenu {
        QPointer<QObject> receiver;
        QPoint position;
        QPoint global;
        Qt::KeyboardModifiers modifiers;
    };
    std::optional<DeferredMenu> menu_;
};
