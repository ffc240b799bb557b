#pragma once
// libdvdnav alone on a disc, unchecked, in a process of its own (DvdNavEngine), played as the player plays:
// the first play's chain into the menus, each of the first menu's buttons in turn, then every title's
// chapters a few hundred blocks each, later menus answered with their first button; stills that end are
// waited out, those held until a command are left only by one. Whether libdvdnav came through it all: an
// assertion, a crash or a navigation that loops for ever ends its process.
#include <string>

namespace plat::dvd::test {

bool LibrariesPlay(const std::string& disc);

} // namespace plat::dvd::test
