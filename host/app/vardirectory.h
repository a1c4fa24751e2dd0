// --var DIR: the directory laid over /var for this process and everything it starts, before
// anything else of the run (main.cpp). What DIR may be (a directory of its own: neither /var nor
// / by any name, nor one whose paths the plugins use lead out of it onto the machine) and what
// the run keeps inside it (the current directory as the caller named it, nothing more of
// privilege than a run without --var). Nothing of glib or the toolkit: no thread may run yet.
#pragma once

#include "options.h"
#include "result.h"

namespace boxhost {

// Lays opts.varDir over /var, or says (one line) why it cannot: then nothing of the machine has
// changed, and the run must end (exit status 2).
result<> layVarDirectory(const options &opts);

} // namespace boxhost
