#pragma once
// The host's events while a build waits for its graph to get ready: a source slower than the preroll's
// time limit must not hold the host's thread for that long. The host's windows keep answering, its
// timers fire and its input is handled meanwhile, so orders may come in the middle of the build (the
// dispatcher lets only those through that leave the graph alone, and a stop ends the build). Only where
// the program allowed it (plat::win::EventPump::Available); elsewhere the build blocks as it waits.
#include "platform/media/WaitPump.h"
#include "platform/win/EventPump.h"

class TGraphWaitPump : public plat::media::WaitPump {
public:
    Clock::time_point Now() const override { return plat::win::EventPump::Now(); }
    void RunUntil(Clock::time_point deadline) override { pump_.RunUntil(deadline); }
    void Wake() override { pump_.Wake(); }

private:
    plat::win::EventPump pump_;
};
