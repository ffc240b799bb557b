/*
 * A TMediaControl that names each transport call in `calls` and keeps state, position, rate and
 * volume in plain fields the tests can set. Positions cross the interface in 100 ns units, so
 * milliseconds are multiplied or divided by 10000. GetState moves a manual clock on by its
 * time-out, so waits can be measured without real time passing.
 */
#include "core/tests/engine/FakeMediaControl.h"

using plat::media::FilterState;
using plat::media::HResult;

HResult FakeMediaControl::Run() {
    calls.push_back("Run");
    state_ = FilterState::Running;
    return plat::media::S_OK;
}

HResult FakeMediaControl::Pause() {
    calls.push_back("Pause");
    state_ = FilterState::Paused;
    return plat::media::S_OK;
}

HResult FakeMediaControl::Stop() {
    calls.push_back("Stop");
    state_ = FilterState::Stopped;
    // Stop takes the position back to the start, which the end-of-media test checks.
    positionMs = 0;
    return plat::media::S_OK;
}

HResult FakeMediaControl::GetState(std::chrono::milliseconds timeout, FilterState* state) {
    // Each state read moves the manual clock on by its full time-out, as a wait that ran out
    // would.
    now_ += timeout;
    *state = state_;
    return stateNeverSettles ? plat::media::VFW_S_STATE_INTERMEDIATE : plat::media::S_OK;
}

HResult FakeMediaControl::GetCurrentPosition(std::int64_t* position) {
    if (positionFails) {
        return plat::media::E_FAIL;
    }
    *position = positionMs * 10000;
    return plat::media::S_OK;
}

HResult FakeMediaControl::GetDuration(std::int64_t* duration) {
    *duration = durationMs * 10000;
    return plat::media::S_OK;
}

HResult FakeMediaControl::SetPosition(std::int64_t position) {
    calls.push_back("SetPosition");
    seeks.push_back(position);
    // Integer division drops sub-millisecond units, so 1234567 becomes 1234 ms.
    positionMs = position / 10000;
    return plat::media::S_OK;
}

HResult FakeMediaControl::SetRate(double newRate) {
    // std::to_string prints six decimals, which gives names such as "SetRate 1.000000" and
    // "SetRate -2.000000".
    calls.push_back("SetRate " + std::to_string(newRate));
    rate = newRate;
    return plat::media::S_OK;
}

HResult FakeMediaControl::GetVolume(long* out) {
    *out = volume;
    return plat::media::S_OK;
}

HResult FakeMediaControl::SetVolume(long value) {
    volume = value;
    return plat::media::S_OK;
}

HResult FakeMediaControl::Step() {
    calls.push_back("Step");
    return plat::media::S_OK;
}
