#include "platform/video/SurfaceRendererFactory.h"

#include "platform/video/RendererBin.h"
#include "platform/video/SurfaceSink.h"

#include <cstdlib>
#include <string_view>
#include <utility>

namespace plat::video {

SurfaceRendererFactory::AudioOutput SurfaceRendererFactory::AudioOutputFromEnvironment() {
    const char* sink = std::getenv("TOVRIN_AUDIO_SINK");
    return sink != nullptr && std::string_view(sink) == "fake" ? AudioOutput::Fake : AudioOutput::System;
}

SurfaceRendererFactory::SurfaceRendererFactory(std::shared_ptr<VideoSurface> surface, AudioOutput audio)
    : surface_(std::move(surface)), audio_(audio) {}

plat::media::ElementRef SurfaceRendererFactory::CreateVideoRenderer() {
    return SurfaceSink::Create(surface_);
}

// The volume element is the renderer's GstStreamVolume; the queue decouples it from a demuxer that
// feeds several branches. The fake output keeps time with the clock, as a sound card does.
plat::media::ElementRef SurfaceRendererFactory::CreateAudioRenderer() {
    const bool fake = audio_ == AudioOutput::Fake;
    plat::media::ElementRef bin = MakeRendererBin({{"queue"},
                                                   {"audioconvert"},
                                                   {"audioresample"},
                                                   {"volume"},
                                                   {fake ? "fakeaudiosink" : "autoaudiosink", "output"}});
    if (bin && fake) {
        plat::media::ElementRef output =
            plat::media::ElementRef::Adopt(gst_bin_get_by_name(GST_BIN(bin.get()), "output"));
        g_object_set(output.get(), "sync", TRUE, nullptr);
    }
    return bin;
}

} // namespace plat::video
