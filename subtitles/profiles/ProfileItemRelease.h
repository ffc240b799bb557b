#pragma once
// Whoever keeps weak references to the items of profiles (the editor's item handles) is told when the
// profile model lets go of one, whatever lets go of it: a deletion, a profile cleared or replaced, a
// language cleared when another volume is selected or read again, a script the pool deletes, a
// title's merged page rebuilt. The hook runs while the item still exists, before its memory is freed.
// None is installed unless a program installs one (the player keeps no such references).
// GUI thread only.
#include "foundation/TPointer.h"

class TSubEvents;

using TProfileItemReleaseHook = void (*)(const void* item);

// nullptr removes the hook.
void InstallProfileItemReleaseHook(TProfileItemReleaseHook hook);
// The item goes: the installed hook is told.
void ReleaseProfileItem(const void* item);
// Every event of the list goes.
void ReleaseProfileEvents(const TPointer<TSubEvents>& events);
