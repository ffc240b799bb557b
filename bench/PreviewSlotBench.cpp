// One cell of the editor's events preview on a 1920 x 1080 page. The first draw of a page just loaded:
// one time slot of the shared subtitle display model laid out, placed (two bottom events of a layer
// stack) and drawn, right after the page's block was loaded into it; against libass rendering the same
// time of the same script right after reading it, and blending it. The loading is outside the timing
// on both sides: the display model copies the block in and reads each event's text at its first draw,
// libass reads the script's lines and each event's tags at its first rendering. Then the steady case:
// moving between two slots of a loaded page and drawing, against libass rendering the two times.
#include "PeerRatioReporter.h"
#include "bench/BenchSubtitleStyle.h"
#include "bench/LibassFrame.h"
#include "platform/gdi/ImageDc.h"
#include "subtitles/display/TSubDisplay.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kEvents = 60;
// Event i runs from i s to i + 2 s: every slot after the first shows two bottom events.
constexpr int32_t kStepMs = 1000;
constexpr int32_t kLengthMs = 2000;
// The slots drawn: the one starting at 20.5 s (events 19 and 20) and the next one.
constexpr int32_t kSlotTime = 20500;
constexpr int32_t kNextSlotTime = 21500;

constexpr BenchSubtitleStyle kStyle{.pixelSize = 48, .alignment = 2, .marginV = 40};

std::string EventText(int i) {
    return "Line " + std::to_string(i) + " of the preview\\Nwith a {\\c&H00FFFF&}second line";
}

std::string TimeText(int32_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d.%02d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                  ms / 10 % 100);
    return text;
}

std::string AssScript() {
    std::string script = kStyle.AssScriptHead(kWidth, kHeight);
    for (int i = 0; i < kEvents; ++i) {
        script += "Dialogue: 0," + TimeText(i * kStepMs) + "," + TimeText(i * kStepMs + kLengthMs) +
                  ",Default,,0,0,0,," + EventText(i) + "\n";
    }
    return script;
}

std::vector<std::byte> PageBlock() {
    std::vector<std::byte> block(kPageBlockHeadBytes);
    const std::uint32_t head[] = {kPageBlockHeadBytes, 1, kEvents};
    std::memcpy(block.data(), head, sizeof head);
    for (int i = 0; i < kEvents; ++i) {
        BenchSubtitleStyle::AppendEventRecord(block, i * kStepMs, i * kStepMs + kLengthMs, kWidth, kHeight,
                                              EventText(i));
    }
    return block;
}

const QColor kBackground(255, 255, 255);

// The preview's cell: the display model with the page, drawn into a picture of the background colour.
class PreviewCell {
public:
    PreviewCell() : block_(PageBlock()) {
        kStyle.SetUpDisplay(display_, kWidth, kHeight);
        Load();
    }
    void Load() {
        display_.SetBlock(1, block_);
        display_.SelectBlock(1);
    }
    void Draw(int32_t time) {
        int32_t stopped = 0;
        display_.GoToSlot(display_.SlotAtTime(time), &stopped);
        picture_.fill(kBackground);
        plat::gdi::ImageDc dc(picture_);
        display_.Paint(&dc, false, nullptr);
    }
    const QImage& Picture() const { return picture_; }

private:
    std::vector<std::byte> block_;
    TSubDisplay display_;
    QImage picture_{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
};

// Whether something was drawn on the background: at least a thousand pixels of text.
bool Drawn(const QImage& picture) {
    long changed = 0;
    const QRgb background = kBackground.rgba();
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            changed += line[x] != background ? 1 : 0;
        }
    }
    return changed >= 1000;
}

QImage Frame() {
    QImage frame(kWidth, kHeight, QImage::Format_RGB32);
    frame.fill(kBackground);
    return frame;
}

void BM_PreviewSlotFirstDraw(benchmark::State& state) {
    PreviewCell cell;
    cell.Draw(kSlotTime);
    if (!Drawn(cell.Picture())) {
        state.SkipWithError("the slot was not drawn");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        cell.Load();
        state.ResumeTiming();
        cell.Draw(kSlotTime);
        benchmark::DoNotOptimize(cell.Picture().constBits());
    }
}

void BM_LibassSlotFirstDraw(benchmark::State& state) {
    LibassFrame renderer(AssScript(), kWidth, kHeight);
    QImage frame = Frame();
    renderer.DrawOnto(frame, kSlotTime);
    if (!Drawn(frame)) {
        state.SkipWithError("libass drew nothing");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        renderer.Load();
        state.ResumeTiming();
        frame.fill(kBackground);
        renderer.DrawOnto(frame, kSlotTime);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void BM_PreviewSlotRedraw(benchmark::State& state) {
    PreviewCell cell;
    int32_t time = kSlotTime;
    for (auto _ : state) {
        cell.Draw(time);
        time = time == kSlotTime ? kNextSlotTime : kSlotTime;
        benchmark::DoNotOptimize(cell.Picture().constBits());
    }
}

void BM_LibassSlotRedraw(benchmark::State& state) {
    LibassFrame renderer(AssScript(), kWidth, kHeight);
    QImage frame = Frame();
    long long time = kSlotTime;
    for (auto _ : state) {
        frame.fill(kBackground);
        renderer.DrawOnto(frame, time);
        time = time == kSlotTime ? kNextSlotTime : kSlotTime;
        benchmark::DoNotOptimize(frame.constBits());
    }
}

BENCHMARK(BM_PreviewSlotFirstDraw)->Apply(PeerRatioReporter::Repeated);
BENCHMARK(BM_LibassSlotFirstDraw)->Apply(PeerRatioReporter::Repeated);
BENCHMARK(BM_PreviewSlotRedraw)->Apply(PeerRatioReporter::Repeated);
BENCHMARK(BM_LibassSlotRedraw)->Apply(PeerRatioReporter::Repeated);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QFontDatabase::addApplicationFont(LibassFrame::kFontFile);
    return PeerRatioReporter::Main(argc, argv,
                                   {{"BM_PreviewSlotFirstDraw", "BM_LibassSlotFirstDraw", 1.0},
                                    {"BM_PreviewSlotRedraw", "BM_LibassSlotRedraw", 1.0}});
}
