#pragma once
// The disc a graph names and the label of that disc's own file system, read with libdvdread alone, so
// that a program can ask for it without the navigator.
#include <string>
#include <string_view>

namespace plat::dvd {

// Where the navigator reads the disc a graph's file name gives: the usual mount point of the optical
// drive for an empty name, else the name written with '/'.
std::string DiscLocation(std::string_view fileName);

// The disc a location stands for as a user names it: a VIDEO_TS folder stands for the folder it is in.
// Written with '/' and no trailing '/'.
std::string DiscRoot(std::string_view location);

// The volume identifier of the disc at a location (a disc image, a device, a folder where a disc is
// mounted, or the VIDEO_TS folder in one), as UTF-8. Empty for a plain folder, which has no file
// system of a disc, and for a location that cannot be read.
std::string VolumeLabel(const std::string& location);

} // namespace plat::dvd
