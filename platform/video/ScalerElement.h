#pragma once
// The renderer's scaler: GStreamer's videoscale, whose picture it gives to the bit, with the planes of
// 8-bit planar formats scaled by PlaneScaler when videoscale would scale them with two taps each way
// (its default bilinear method, no borders added, a frame size changed in both directions).
namespace plat::video {

class ScalerElement {
public:
    // The factory name to make the scaler with, registered on the first call; "videoscale" itself when
    // the scaler cannot be made of it.
    static const char* FactoryName();
};

} // namespace plat::video
