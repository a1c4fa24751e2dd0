#include "eapplication.h"

#include <glibmm/init.h>
#include <glibmm/main.h>

eApplication *eApp = nullptr;

eApplication::eApplication()
{
    Glib::init();
    // The loop is glib's default main context, on which modal windows run nested loops; made now,
    // so that its own descriptors exist from the start rather than from the first source.
    Glib::MainContext::get_default();
    eApp = this;
}

eApplication::~eApplication()
{
    if (eApp == this)
        eApp = nullptr;
}
