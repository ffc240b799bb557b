/*
 * Makes a throwaway element of the type to learn the name GStreamer gives it, then strips its
 * trailing digits to get the stem. It escapes regular-expression metacharacters in the stem and
 * returns "<stem[0-9]+>", for example "<platgraphpipeline[0-9]+>". An empty name gives "<[0-9]+>".
 */
#include "UnnamedElementPattern.h"

#include <cctype>
#include <string_view>

namespace {

// The element's name as GStreamer gives it to an element of the type made without one.
std::string DefaultNameOf(GType elementType) {
    // ref_sink takes over the floating reference, so the single unref below frees the element.
    GstObject* element = GST_OBJECT(gst_object_ref_sink(g_object_new(elementType, nullptr)));
    gchar* name = gst_object_get_name(element);
    std::string text = name != nullptr ? name : "";
    g_free(name);
    gst_object_unref(element);
    return text;
}

} // namespace

std::string UnnamedElementPattern(GType elementType) {
    std::string stem = DefaultNameOf(elementType);
    while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back())) != 0) {
        stem.pop_back();
    }
    std::string pattern = "<";
    for (const char c : stem) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern + "[0-9]+>";
}
