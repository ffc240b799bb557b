#pragma once
// A renderer factory that hands out another factory's renderers and keeps the last video renderer it
// made, so that a test can reach the pipeline it plays in (its clock and base time).
#include "platform/media/RendererFactory.h"

#include <memory>
#include <utility>

class KeptRenderers : public plat::media::RendererFactory {
public:
    explicit KeptRenderers(std::shared_ptr<plat::media::RendererFactory> made) : made_(std::move(made)) {}

    plat::media::ElementRef CreateVideoRenderer() override {
        video_ = made_->CreateVideoRenderer();
        return video_;
    }
    plat::media::ElementRef CreateAudioRenderer() override { return made_->CreateAudioRenderer(); }

    GstElement* LastVideoRenderer() const { return video_.get(); }

private:
    std::shared_ptr<plat::media::RendererFactory> made_;
    plat::media::ElementRef video_;
};
