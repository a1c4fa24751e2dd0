// The only toolkit header that the plugins include. A port supplies its own (docs/porting.md).
#pragma once

#include <sigc++/functors/mem_fun.h>

#include "eapplication.h"
#include "ebutton.h"
#include "echeckbox.h"
#include "econsoleappcontainer.h"
#include "elabel.h"
#include "estatusbar.h"
#include "estring.h"
#include "etimer.h"
#include "ewindow.h"
