#pragma once
// A mounted volume as the file manager's "My Computer" lists it.
#include <QString>

struct ShellVolume {
    enum class Type { Fixed, Removable, Optical };
    QString Path; // the mount point
    QString Name; // the text shown: the mount point's name, "/" for the root
    Type Kind = Type::Fixed;
};
