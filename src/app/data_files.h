// Where the files that come with the program lie: the music tracks, the
// quick-start guide and the two modules. In the build tree they lie beside
// the program; an installed program finds them from its own folder (in
// ../share/korval and ../lib/korval), so an installation moved elsewhere
// still finds them.
#pragma once

#include <QString>

namespace korval {

// The path of the data file `name`; the one beside the program when no such
// file exists anywhere (the caller then finds nothing there).
QString ProgramFile(const QString& name);

// The paths of the sound and charts modules, likewise.
QString SoundModuleFile();
QString ChartsModuleFile();

}  // namespace korval
