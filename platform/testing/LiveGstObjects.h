#pragma once
// GStreamer's leaks tracer, asked which objects made since tracking started are still alive. The tracer
// must be switched on (GST_TRACERS=leaks) before GStreamer starts, so a program that uses this runs on
// its own: the tracer watches every object of the process.
#include <gst/gst.h>

#include <map>
#include <set>
#include <string>

namespace plat::media::test {

class LiveGstObjects {
public:
    // Starts tracking; without the tracer (core tracers plug-in missing) nothing is tracked.
    LiveGstObjects();
    ~LiveGstObjects();
    LiveGstObjects(const LiveGstObjects&) = delete;
    LiveGstObjects& operator=(const LiveGstObjects&) = delete;

    bool Tracing() const { return tracer_ != nullptr; }

    // The objects of a graph (elements, pads, buses, frames and their pools) made since tracking
    // started that are still alive, each as "type@address".
    std::set<std::string> GraphObjects();
    // The same counted by type name.
    static std::map<std::string, int> ByType(const std::set<std::string>& objects);

private:
    static bool BelongsToAGraph(const std::string& typeName);
    static void Collect(const GstStructure* checkpoint, const char* field, std::set<std::string>* into);

    GstTracer* tracer_ = nullptr;
    std::set<std::string> made_;
};

} // namespace plat::media::test
