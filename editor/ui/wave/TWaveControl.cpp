/*
 * Builds the editor's wave display and drives it. A hidden message window receives the player's
 * fill and state messages and a repeating timer tick. Each of these updates shared view state
 * (scroll, zoom, marker position, the redraw flag) and asks the paint boxes to repaint. The player
 * keeps two buffers queued, and on a fill message with wParam 0 the viewer's envelope is rebuilt
 * from both, so scrolling and following stay within that loaded audio. The wave box paints
 * channels, markers and a ruler, the wave seek bar paints the zoom window as a thumb, and the file
 * seek bar paints the play position across the whole file. Mouse handlers turn pixel columns into
 * milliseconds using the widths the painting uses, then seek, scroll or send new event times to
 * the editor.
 */
#include "editor/ui/wave/TWaveControl.h"

#include "editor/ui/wave/TLinkLabel.h"
#include "editor/ui/wave/TPaintBox.h"
#include "editor/ui/wave/TWaveFileDialog.h"
#include "editor/ui/wave/TWaveMessageWindow.h"
#include "foundation/ErrorReport.h"
#include "platform/win/Timer.h"
#include "platform/win/Window.h"
#include "subtitles/scripts/ScrUtils.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace win = plat::win;

namespace {

const QColor kFormColour(242, 244, 241);
const QColor kWaveBackground(146, 148, 145);
const QColor kFooter(178, 180, 177);
const QColor kBar(114, 116, 113);
const QColor kThumb(128, 128, 255);
const QColor kRulerPen(82, 84, 81);
constexpr int kBottomPanelHeight = 36;
constexpr int kSeekBarHeight = 9;
constexpr int kRulerHeight = 20;
constexpr int kMaxZoom = 200;

// GDI's Rectangle: a black outline around the fill, covering left..right-1 and top..bottom-1.
void OutlinedRect(QPainter& canvas, int32_t left, int32_t top, int32_t right, int32_t bottom,
                  const QColor& fill) {
    canvas.setPen(Qt::black);
    canvas.setBrush(fill);
    canvas.drawRect(left, top, right - left - 1, bottom - top - 1);
    canvas.setBrush(Qt::NoBrush);
}

// Draws a red horizontal line halfway between top and bottom across the full width. For top 4 and
// bottom 96 it lands at y 50.
void CentreLine(QPainter& canvas, int32_t width, int32_t top, int32_t bottom) {
    canvas.setPen(Qt::red);
    const int32_t y = (top + bottom) / 2;
    canvas.drawLine(0, y, width, y);
}

// Empty or inverted boxes are skipped. This happens, for example, when the file bar's played share
// is 0 columns wide.
void FillBox(QPainter& canvas, int32_t left, int32_t top, int32_t right, int32_t bottom,
             const QColor& colour) {
    if (right > left && bottom > top) {
        canvas.fillRect(left, top, right - left, bottom - top, colour);
    }
}

// Formats through the script utilities. The tests expect 6950 ms to read "0:00:06.95".
QString TimeText(int32_t ms) {
    std::string text;
    scrutils::FormatTimeMs(ms, text);
    return QString::fromStdString(text);
}

// The button takes its icon, tooltip and trigger from the action, so clicking it fires the
// action's triggered signal.
QToolButton* ActionButton(const char* name, QAction* action, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly); // the glyph only, no caption
    return button;
}

} // namespace

TWaveControl::TWaveControl(IWaveEditorServices& editor, TWavePlayer::OutputFactory output, QWidget* parent)
    : QWidget(parent), editor_(editor), player_(std::move(output)) {
    editor_.SetWaitInfo(u"Wave Control");
    setObjectName("WaveControl");
    // The message window must exist before the player and the timer are pointed at its handle
    // further down. Its callback routes every message into WndProc.
    window_ =
        std::make_unique<TWaveMessageWindow>([this](win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
            return WndProc(msg, wParam, lParam);
        });
    openDialog_ = std::make_unique<TWaveFileDialog>();
    // Until SetFileChooser is called, files are asked for through the dialog that this control
    // owns.
    chooser_ = openDialog_.get();
    BuildComponents();
    ConnectHandlers();
    player_.SetNotifyWindow(window_->Handle());
    // Two buffers match OnPlayerFilled, which reads blocks 0 and 1 into the envelope.
    player_.SetBufferCount(2);
    // The timer is armed once here. TimerTick disarms and re-arms it on each tick.
    win::SetTimer(window_->Handle(), kTimerId, kTimerMs);
}

// The player stops before the window its messages go to is destroyed.
TWaveControl::~TWaveControl() {
    player_.Stop();
}

win::HWND TWaveControl::Handle() const {
    return window_->Handle();
}

void TWaveControl::BuildComponents() {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kFormColour);
    setPalette(colours);
    setAutoFillBackground(true);

    openAction_ = new QAction(tr("Open Wave File"), this);
    openAction_->setObjectName("Ac_OpenWave");
    openAction_->setToolTip(tr("Open a WAV File"));
    openAction_->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    pauseAction_ = new QAction(tr("Pause"), this);
    pauseAction_->setObjectName("Ac_Pause");
    pauseAction_->setToolTip(tr("Pause/Resume Playback"));
    pauseAction_->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
    stopAction_ = new QAction(tr("Stop Wave Playback"), this);
    stopAction_->setObjectName("Ac_Stop");
    stopAction_->setToolTip(tr("Stop Wav Playback"));
    stopAction_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));

    waveImg_ = new TPaintBox("Pe_WaveImg", this);
    waveImg_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    zoomBar_ = new QScrollBar(Qt::Vertical, this);
    zoomBar_->setObjectName("Sb_Zoom");
    // The bar's value is the divisor of the loaded length. Value 4 on a 20 s envelope shows 5 s.
    zoomBar_->setRange(1, kMaxZoom);
    zoomBar_->setValue(1);

    auto* wavePanel = new QHBoxLayout;
    wavePanel->setContentsMargins(0, 0, 0, 0);
    wavePanel->setSpacing(0);
    wavePanel->addWidget(waveImg_);
    wavePanel->addWidget(zoomBar_);
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);
    // Stretch 1 gives the wave row all the height the fixed-height bottom panel leaves.
    form->addLayout(wavePanel, 1);
    form->addWidget(BuildBottomPanel());
}

QWidget* TWaveControl::BuildBottomPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName("Pn_Bottom");
    panel->setFixedHeight(kBottomPanelHeight);
    fileSeek_ = new TPaintBox("Se_FileSeek", panel);
    fileSeek_->setFixedHeight(kSeekBarHeight);
    waveSeek_ = new TPaintBox("Se_WaveSeek", panel);
    waveSeek_->setFixedHeight(kSeekBarHeight);
    auto* bars = new QVBoxLayout;
    bars->setSpacing(2);
    bars->addWidget(fileSeek_);
    bars->addWidget(waveSeek_);
    repeatLink_ = new TLinkLabel("Lb_DrawSubOnVideo", tr("Rep"), panel);
    followLink_ = new TLinkLabel("Lb_FollowCursor", tr("Foll."), panel);
    followLink_->setToolTip(tr("Follow Cursor"));
    actTime_ = new QLabel("--", panel);
    actTime_->setObjectName("Lb_ActTime");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 0, 2, 0);
    row->addWidget(ActionButton("Bt_OpenWave", openAction_, panel));
    row->addWidget(ActionButton("Bt_Pause", pauseAction_, panel));
    row->addWidget(ActionButton("Bt_Stop", stopAction_, panel));
    // Stretch 1 lets the two stacked seek bars take the width that the buttons and labels leave.
    row->addLayout(bars, 1);
    row->addWidget(repeatLink_);
    row->addWidget(followLink_);
    row->addWidget(actTime_);
    return panel;
}

void TWaveControl::ConnectHandlers() {
    connect(openAction_, &QAction::triggered, this, [this] { OpenWave(); });
    connect(pauseAction_, &QAction::triggered, this, [this] { PauseWave(); });
    connect(stopAction_, &QAction::triggered, this, [this] { StopWave(); });
    connect(zoomBar_, &QScrollBar::valueChanged, this, [this](int position) { ZoomChanged(position); });
    // Each paint box hands its own size to a Paint method, so those methods can also paint onto
    // any canvas of that size.
    waveImg_->OnPaint([this](QPainter& canvas) { PaintWave(canvas, waveImg_->width(), waveImg_->height()); });
    waveImg_->OnMouseDown([this](QMouseEvent& event) { WaveMouseDown(event); });
    waveSeek_->OnPaint(
        [this](QPainter& canvas) { PaintWaveSeek(canvas, waveSeek_->width(), waveSeek_->height()); });
    waveSeek_->OnMouseDown([this](QMouseEvent& event) { WaveSeekMouseDown(event); });
    waveSeek_->OnMouseMove([this](QMouseEvent& event) { WaveSeekMouseMove(event); });
    // Releasing the button ends any thumb drag.
    waveSeek_->OnMouseUp([this](QMouseEvent&) { dragAnchor_ = -1; });
    fileSeek_->OnPaint(
        [this](QPainter& canvas) { PaintFileSeek(canvas, fileSeek_->width(), fileSeek_->height()); });
    fileSeek_->OnMouseDown([this](QMouseEvent& event) { FileSeekMouseDown(event); });
    repeatLink_->OnToggle([this](bool on) { repeat_ = on; });
    followLink_->OnToggle([this](bool on) { follow_ = on; });
}

void TWaveControl::SetFileChooser(IWaveFileChooser* chooser) {
    chooser_ = chooser != nullptr ? chooser : openDialog_.get();
}

// All markers are cleared first, so a range of -1 and -1 leaves none. In that case the player is
// not sought and keeps playing where it was.
void TWaveControl::SetEventRange(int32_t startMs, int32_t endMs) {
    markers_.RemoveMarkers(-1);
    rangeStart_ = startMs;
    rangeEnd_ = endMs;
    if (startMs < 0 || endMs < 0) {
        return;
    }
    markers_.AddMarker(startMs, endMs, 0);
    player_.Seek(startMs);
    waveImg_->update();
}

win::LRESULT TWaveControl::WndProc(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    // Only fill messages with wParam 0 rebuild the envelope. Other fill counts leave it as it is.
    if (msg == WM_WAVE_FILLED && wParam == 0) {
        OnPlayerFilled();
    } else if (msg == WM_WAVE_STATE) {
        OnPlayerState();
    } else if (msg == win::WM_TIMER && wParam == kTimerId) {
        TimerTick();
    }
    // Every message, handled or not, still goes on to the default window procedure.
    return win::DefWindowProc(Handle(), msg, wParam, lParam);
}

// The envelope becomes the two queued buffers: the one playing and the next.
void TWaveControl::OnPlayerFilled() {
    // The buffers are read under the player's lock, so the player cannot change them while they
    // are being copied into the envelope.
    player_.Lock();
    plat::audio::WaveFormat format;
    int32_t lengthMs = 0;
    if (player_.GetFormat(&format, &lengthMs)) {
        const uint8_t* data = nullptr;
        int32_t startMs = -1;
        const int32_t bytes = player_.GetBlock(0, &data, &startMs);
        // The first block sets the envelope's start time and replaces what was held. The second,
        // if any, is appended after it with no start of its own.
        viewer_.Feed(data, bytes, format, startMs, false);
        const int32_t nextBytes = player_.GetBlock(1, &data, &startMs);
        if (nextBytes > 0) {
            viewer_.Feed(data, nextBytes, format, -1, true);
        }
    }
    player_.Unlock();
    redraw_ = true;
    RepaintBoxes();
}

void TWaveControl::OnPlayerState() {
    redraw_ = true;
    markers_.SetPosition(player_.GetPosition());
    RepaintBoxes();
}

void TWaveControl::RepaintBoxes() {
    waveImg_->update();
    waveSeek_->update();
    fileSeek_->update();
}

void TWaveControl::OpenWave() {
    // The scroll resets even when the chooser is cancelled.
    scrollMs_ = 0;
    std::u16string path;
    if (!chooser_->ChooseWaveFile(this, path)) {
        return;
    }
    viewer_.Clear();
    player_.SetNotifyWindow(Handle());
    // Open returns 1 on success. Otherwise the error is reported, but the redraw below still runs,
    // so the boxes repaint without an envelope.
    if (player_.Open(path.c_str(), 0, 0) != 1) {
        ReportError(5,
                    u"Unable to play the wave file %s: it is missing, is not a WAVE file of 8- or 16-bit PCM "
                    u"audio in one or two channels, or no audio output takes its format.\n",
                    path);
    }
    redraw_ = true;
    waveImg_->update();
    waveSeek_->update();
}

void TWaveControl::PauseWave() {
    player_.TogglePause();
}

void TWaveControl::StopWave() {
    player_.Stop();
    viewer_.Clear();
    redraw_ = true;
    // Position -1 is the marker's state with no play position.
    markers_.SetPosition(-1);
    RepaintBoxes();
}

void TWaveControl::ZoomChanged(int position) {
    // The bar's range keeps zoom at 1 or more, so the span and thumb divisions by zoom never
    // divide by zero from here.
    zoom_ = position;
    redraw_ = true;
    waveImg_->update();
    waveSeek_->update();
}

// The timer stays off while a tick runs, so that a slow tick never piles up behind itself.
void TWaveControl::TimerTick() {
    win::KillTimer(Handle(), kTimerId);
    const int32_t position = player_.GetPosition();
    lastPosition_ = position;
    markers_.SetPosition(position);
    // Past the range's end, the tick only seeks back and skips the label and repaint. For a range
    // of 5000 to 7000 ms, position 7010 seeks to 5000.
    if (repeat_ && rangeEnd_ >= 0 && position > rangeEnd_) {
        player_.Seek(rangeStart_);
    } else {
        actTime_->setText(TimeText(position));
        if (player_.GetState() == kWavePlaying) {
            FollowPosition(position);
            fileSeek_->update();
            waveImg_->update();
        }
    }
    win::SetTimer(Handle(), kTimerId, kTimerMs);
}

void TWaveControl::FollowPosition(int32_t positionMs) {
    if (!follow_ || !viewer_.HoldsEnvelope()) {
        return;
    }
    const int32_t span = ViewSpanMs();
    // The offset is measured from the envelope's start, because scrollMs_ counts from there. With
    // zoom 4 on 20 s (span 5000), position 6000 at scroll 0 scrolls to 6000. Position 19000
    // scrolls only to 20000 - 5000 = 15000. Any position before the view jumps back to 0.
    const int32_t offset = positionMs - viewer_.GetStartMs();
    const int32_t before = scrollMs_;
    if (offset > scrollMs_ + span) {
        scrollMs_ = std::min(offset, viewer_.GetLengthMs() - span);
    } else if (offset < scrollMs_) {
        scrollMs_ = 0;
    }
    if (scrollMs_ != before) {
        waveSeek_->update();
        redraw_ = true;
    }
}

int32_t TWaveControl::ViewSpanMs() const {
    // For example, 20000 ms at zoom 4 gives 5000 ms in view.
    return static_cast<int32_t>(viewer_.GetLengthMs() / zoom_);
}

int32_t TWaveControl::WaveTimeAt(int32_t x, int32_t width) const {
    // The column's time at this zoom, plus the envelope's start and the scroll, gives an absolute
    // file time.
    return viewer_.PixelsToMs(x, width, zoom_) + viewer_.GetStartMs() + scrollMs_;
}

// Ctrl sets the event's start and Alt or Shift its end (window managers often keep Alt+click for
// moving windows), each only on its side of the marked range; a plain click plays from there.
void TWaveControl::WaveMouseDown(QMouseEvent& event) {
    if (event.button() != Qt::LeftButton || !viewer_.HoldsEnvelope()) {
        return;
    }
    // The width less 4 is the width the ruler uses, so a click's time matches the time printed
    // above it.
    const int32_t time = WaveTimeAt(static_cast<int32_t>(event.position().x()), waveImg_->width() - 4);
    if (event.modifiers() & Qt::ControlModifier) {
        // A start is only sent if it stays before the current end. With a range of 5000 to 7000, a
        // Ctrl-click at 8 s is ignored and one at 6 s sends (6000, -1).
        if (rangeEnd_ >= 0 && time < rangeEnd_) {
            editor_.SetEventTimes(time, -1);
        }
    } else if (event.modifiers() & (Qt::AltModifier | Qt::ShiftModifier)) {
        if (rangeStart_ >= 0 && time > rangeStart_) {
            editor_.SetEventTimes(-1, time);
        }
    } else {
        player_.Seek(time);
    }
}

std::pair<int32_t, int32_t> TWaveControl::Thumb(int32_t width) const {
    // The left edge comes from the scroll at zoom 1, because the seek bar spans the whole
    // envelope. The width is the bar's share shown at the current zoom: 800 pixels at zoom 4 give
    // a thumb 200 wide.
    const int32_t x1 = viewer_.MsToPixels(scrollMs_, width, 1.0);
    return {x1, x1 + static_cast<int32_t>(width / zoom_)};
}

void TWaveControl::WaveSeekMouseDown(QMouseEvent& event) {
    dragAnchor_ = -1;
    if (event.button() != Qt::LeftButton || !viewer_.HoldsEnvelope()) {
        return;
    }
    const int32_t width = waveSeek_->width();
    const auto x = static_cast<int32_t>(event.position().x());
    const auto [x1, x2] = Thumb(width);
    if (x >= x1 && x < x2) {
        // Grabbing inside the thumb keeps the grabbed point under the pointer while dragging.
        dragAnchor_ = x - x1;
    } else if (viewer_.GetLengthMs() != 0) {
        // A click outside the thumb centres it on the click. With width 800 and zoom 4 the anchor
        // is 100, so a click at 600 puts the thumb's left edge at 500.
        dragAnchor_ = static_cast<int32_t>(width / (zoom_ * 2));
        ScrollToThumb(x);
    }
}

void TWaveControl::WaveSeekMouseMove(QMouseEvent& event) {
    // A move without the left button held ends the drag, even if the release was missed.
    if (!(event.buttons() & Qt::LeftButton)) {
        dragAnchor_ = -1;
        return;
    }
    if (dragAnchor_ >= 0) {
        ScrollToThumb(static_cast<int32_t>(event.position().x()));
    }
}

// The painting clamps the scroll to the audio held and the thumb follows on the next paint.
void TWaveControl::ScrollToThumb(int32_t x) {
    // Only the lower end is clamped here.
    scrollMs_ = std::max(0, viewer_.PixelsToMs(x - dragAnchor_, waveSeek_->width(), 1.0));
    redraw_ = true;
    waveImg_->update();
    waveSeek_->update();
}

void TWaveControl::FileSeekMouseDown(QMouseEvent& event) {
    const int32_t lengthMs = player_.GetLengthMs();
    if (event.button() != Qt::LeftButton || lengthMs <= 0 || fileSeek_->width() <= 0) {
        return;
    }
    // The click column scales linearly to the file length. On a 600-pixel bar for a 60 s file,
    // column 300 seeks to 30000 ms.
    player_.Seek(
        static_cast<int32_t>(static_cast<double>(lengthMs) / fileSeek_->width() * event.position().x()));
}

void TWaveControl::PaintWave(QPainter& canvas, int32_t width, int32_t height) {
    const int32_t waveHeight = height - kRulerHeight;
    if (!viewer_.HoldsEnvelope()) {
        OutlinedRect(canvas, 0, 0, width, waveHeight, kWaveBackground);
        // The footer takes the bottom 21 rows, one more than the ruler height, so it overlaps the
        // wave area's last row.
        OutlinedRect(canvas, 0, height - 21, width, height, kFooter);
        return;
    }
    PaintChannels(canvas, width, waveHeight);
    // Markers are drawn over the wave area inset by a row at top and bottom, for the time window
    // that starts at the scroll and spans the zoomed view.
    markers_.Paint(canvas, QRect(0, 1, width, waveHeight - 2), viewer_.GetStartMs() + scrollMs_,
                   ViewSpanMs());
    OutlinedRect(canvas, 0, height - 21, width, height, kFooter);
    PaintRuler(canvas, width, height);
}

// Two channels are drawn into the cache when something changed and copied from it otherwise; one
// channel is drawn on every paint.
void TWaveControl::PaintChannels(QPainter& canvas, int32_t width, int32_t waveHeight) {
    if (viewer_.GetChannels() != 2) {
        OutlinedRect(canvas, 0, 0, width, waveHeight, kWaveBackground);
        CentreLine(canvas, width, 4, waveHeight - 4);
        viewer_.PaintChannel(canvas, 1, scrollMs_, 2, 1, width - 2, waveHeight - 1, zoom_);
        return;
    }
    if (redraw_ || cache_.size() != QSize(width, waveHeight)) {
        // The image is at least 1 by 1, so a box with no height still gets a valid image to paint
        // into.
        cache_ = QImage(std::max(width, 1), std::max(waveHeight, 1), QImage::Format_RGB32);
        cache_.fill(kFormColour);
        QPainter painter(&cache_);
        // Each channel gets its own half with its own centre line, and the two are drawn one row
        // apart.
        const int32_t half = waveHeight / 2;
        OutlinedRect(painter, 0, 0, width, half, kWaveBackground);
        OutlinedRect(painter, 0, half, width, waveHeight, kWaveBackground);
        CentreLine(painter, width, 4, half);
        CentreLine(painter, width, half, waveHeight - 4);
        viewer_.PaintChannel(painter, 1, scrollMs_, 2, 1, width - 2, half - 1, zoom_);
        viewer_.PaintChannel(painter, 2, scrollMs_, 2, half + 1, width - 2, waveHeight - 1, zoom_);
        redraw_ = false;
    }
    canvas.drawImage(0, 0, cache_);
}

int32_t TWaveControl::RulerInterval(int32_t spanMs, int32_t width) {
    int32_t interval = 50;
    if (width <= 0) {
        return interval; // no ruler to draw
    }
    // The loop stops once the ticks are 75 or more pixels apart, or when the span holds less than
    // one interval. For 20000 ms on 800 pixels, 1800 gives 11 ticks at 72 pixels and 1825 gives 10
    // at 80, so the result is 1825.
    while (spanMs / interval != 0 && width / (spanMs / interval) < 75) {
        interval += 25;
    }
    return interval;
}

// A tick and its time wherever the time crosses a multiple of the interval.
void TWaveControl::PaintRuler(QPainter& canvas, int32_t width, int32_t height) {
    const int32_t rulerWidth = width - 4;
    // The span used is the time that the ruler's full width covers at the current zoom.
    const int32_t interval = RulerInterval(viewer_.PixelsToMs(rulerWidth, rulerWidth, zoom_), rulerWidth);
    QFont font = canvas.font();
    font.setPointSize(6);
    canvas.setFont(font);
    canvas.setPen(kRulerPen);
    int32_t previous = 0;
    for (int32_t x = 2; x <= width - 2; ++x) {
        const int32_t ticks = WaveTimeAt(x, rulerWidth) / interval;
        // Column 2 only seeds the previous count, so no tick is drawn at the left edge. After
        // that, a tick is drawn where time / interval changes. With interval 1825, the ticks fall
        // where the time crosses 1825, 3650, and so on.
        if (x != 2 && ticks != previous) {
            canvas.setPen(kRulerPen);
            canvas.drawLine(x, height - 19, x, height - 14);
            canvas.setPen(Qt::black);
            canvas.drawText(QRect(x, height - 14, 200, 14), Qt::AlignLeft | Qt::AlignTop,
                            TimeText(interval * ticks));
        }
        previous = ticks;
    }
}

void TWaveControl::PaintWaveSeek(QPainter& canvas, int32_t width, int32_t height) const {
    if (!viewer_.HoldsEnvelope() || zoom_ == 0) {
        FillBox(canvas, 0, 0, width, height, kBar);
        return;
    }
    const auto [x1, x2] = Thumb(width);
    // The bars on each side run one column into the thumb. The thumb is painted last, so it covers
    // those overlaps.
    FillBox(canvas, 0, 0, x1 + 1, height, kBar);
    FillBox(canvas, x2 - 1, 0, width, height, kBar);
    FillBox(canvas, x1, 0, x2, height, kThumb);
}

void TWaveControl::PaintFileSeek(QPainter& canvas, int32_t width, int32_t height) const {
    const int32_t lengthMs = player_.GetLengthMs();
    if (lengthMs <= 0) {
        return;
    }
    // The played share scales the last tick's position to the width. On 800 pixels for a 60 s
    // file, position 30000 fills columns 0 to 399 with the thumb colour.
    const auto played = static_cast<int32_t>(static_cast<double>(width) / lengthMs * lastPosition_);
    FillBox(canvas, played - 1, 0, width, height, kBar);
    FillBox(canvas, 0, 0, played, height, kThumb);
}
