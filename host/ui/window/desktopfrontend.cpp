#include "desktopfrontend.h"

#include <glibmm/main.h>
#include <sigc++/functors/mem_fun.h>

#include <csignal>

#include "displaytext.h"
#include "ebutton.h"
#include "hostsignals.h"
#include "modalscope.h"
#include "numberedsnapshot.h"
#include "screenlayout.h"
#include "screenwindow.h"

namespace boxhost {

desktopFrontEnd::desktopFrontEnd(settings how) : m_how(std::move(how))
{
    m_window = std::make_unique<screenWindow>(m_painter, [this] { return shownWindows(); });
    m_window->keyPressed().connect(sigc::mem_fun(*this, &desktopFrontEnd::onKey));
    m_window->area().clicked().connect(sigc::mem_fun(*this, &desktopFrontEnd::onClick));
    m_window->closeRequested().connect([this] { end(0); });
    // The modal windows come and go with these; what is shown is read from modalWindows().
    for (auto *changes : {&modalStarted(), &modalEnded(), &widgetDestroyed(), &treeChanged()})
        m_treeWatches.push_back(changes->connect([this](eWidget *) { onTreeChanged(); }));
    showKeyHelp();
    m_window->present();
}

desktopFrontEnd::~desktopFrontEnd()
{
    close();
}

void desktopFrontEnd::close()
{
    if (!m_window)
        return;
    m_keys.clear();
    for (auto &watch : m_treeWatches)
        watch.disconnect();
    m_treeWatches.clear();
    m_window->hide();
    m_window.reset();
    // What the display still has to do for the window happens now, not never.
    auto context = Glib::MainContext::get_default();
    while (context->iteration(false)) {
    }
}

void desktopFrontEnd::onTreeChanged()
{
    if (!m_window)
        return;
    // The window is titled after the one the viewer sees, as the desktop lists it.
    const eWidget *seen = innermostModalWindow();
    const std::string title = seen ? displayLine(seen->getText()) : "boxhost";
    if (title != m_title) {
        m_title = title;
        m_window->set_title(title.empty() ? "boxhost" : title);
    }
    m_window->area().repaint();
}

std::vector<const eWidget *> desktopFrontEnd::shownWindows() const
{
    return modalWindowsToPaint();
}

void desktopFrontEnd::onKey(const keyboardKey *pressed)
{
    if (!m_window || m_ending)
        return;
    const keyboardKey *key = m_session.press(pressed);
    // Any key may take the message or the key list away.
    showKeyHelp();
    if (!key)
        return;
    switch (key->action) {
    case keyAction::remote:
        m_keys.push(key->remote);
        break;
    case keyAction::interrupt:
        end(SIGINT);
        break;
    case keyAction::leave:
        end(0);
        break;
    case keyAction::snapshot:
        takeSnapshot();
        break;
    case keyAction::keyList: // the session shows it
        break;
    case keyAction::redraw:
        m_window->area().repaint();
        break;
    }
}

void desktopFrontEnd::onClick(ePoint pressed, ePoint released)
{
    if (!m_session.listShown())
        m_keys.push([this, pressed, released] { selectButton(pressed, released); });
    // Like an unassigned key, a click dismisses the message and the key list.
    onKey(nullptr);
}

void desktopFrontEnd::selectButton(ePoint pressed, ePoint released)
{
    eWidget *window = innermostModalWindow();
    if (!window)
        return;
    const screenLayout layout(m_painter.metrics());
    eButton *button = layout.buttonAt(*window, pressed);
    // Dragging off a button cancels the click.
    if (!button || button != layout.buttonAt(*window, released))
        return;
    if (button->takesFocus())
        window->setFocus(button);
    button->activate();
}

void desktopFrontEnd::end(int signum)
{
    if (!m_window || m_ending)
        return;
    m_ending = true;
    close();
    if (m_how.onEnd)
        m_how.onEnd(signum);
}

void desktopFrontEnd::takeSnapshot()
{
    try {
        m_session.say("wrote " + writeNumberedSnapshot(m_painter, shownWindows()));
    } catch (const std::exception &problem) {
        m_session.say(problem.what());
    }
    showKeyHelp();
}

void desktopFrontEnd::showKeyHelp()
{
    if (!m_window)
        return;
    m_window->setHint(
        m_session.hintLine([this](const std::string &hint) { return m_window->hintFits(hint); }));
    // The window's text is not of fixed width: it lines the list's column up at a tab itself.
    m_window->setKeyList(m_session.panel(true));
}

} // namespace boxhost
