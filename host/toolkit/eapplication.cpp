#include "eapplication.h"

#include <glibmm/init.h>
#include <glibmm/main.h>

eApplication *eApp = nullptr;

eApplication::eApplication()
{
    Glib::init();
    // Creating glib's default context now opens its descriptors at start, not with the first
    // source.
    Glib::MainContext::get_default();
    eApp = this;
}

eApplication::~eApplication()
{
    if (eApp == this)
        eApp = nullptr;
}
