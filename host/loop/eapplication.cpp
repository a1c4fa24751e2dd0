/*
 * Runs the default main loop and keeps the stack of modal windows, the innermost of which receives
 * the keys. exec() blocks until quit() stores the code that it returns.
 */
#include "eapplication.h"

#include <glibmm/init.h>
#include <glibmm/main.h>

#include <algorithm>
#include <vector>

#include "ewidget.h"

eApplication *eApp = nullptr;

struct eApplication::Private {
    Glib::RefPtr<Glib::MainLoop> loop;
    int code = 0;
    std::vector<eWidget *> modal; // innermost last
};

eApplication::eApplication() : d(new Private)
{
    Glib::init();
    d->loop = Glib::MainLoop::create(false);
    eApp = this;
}

eApplication::~eApplication()
{
    // A later instance may have taken over eApp, and its pointer must survive.
    if (eApp == this)
        eApp = nullptr;
    delete d;
}

int eApplication::exec()
{
    d->loop->run();
    return d->code;
}

void eApplication::quit(int code)
{
    d->code = code;
    d->loop->quit();
}

eWidget *eApplication::getModalWindow() const
{
    return d->modal.empty() ? nullptr : d->modal.back();
}

int eApplication::pressKey(int key)
{
    eWidget *window = getModalWindow();
    if (!window)
        return 0;
    return window->event(eWidgetEvent(eWidgetEvent::keyPressed, key));
}

void eApplication::enterModal(eWidget *window)
{
    d->modal.push_back(window);
}

void eApplication::leaveModal(eWidget *window)
{
    auto &modal = d->modal;
    // Removes the window wherever it stands, so windows may leave in any order; one that is absent
    // changes nothing.
    modal.erase(std::remove(modal.begin(), modal.end(), window), modal.end());
}
