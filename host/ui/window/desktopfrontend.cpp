/*
 * Shows the box screen in a desktop window and turns its key presses and clicks into input for the
 * widgets. Keys pass through m_session, which also supplies the hint, the messages and the key
 * list. Remote keys and clicks then go through m_inputQueue. Tree signals update the title and
 * repaint. Both quit() and the destructor end in close(), after which m_window is null.
 */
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

desktopFrontEnd::desktopFrontEnd(settings how) : m_settings(std::move(how))
{
    m_window = std::make_unique<screenWindow>(m_painter, modalWindowsToPaint);
    m_window->keyPressed().connect(sigc::mem_fun(*this, &desktopFrontEnd::onKey));
    m_window->area().clicked().connect(sigc::mem_fun(*this, &desktopFrontEnd::onClick));
    m_window->closeRequested().connect([this] { quit(0); });
    for (auto *signal : {&modalStarted(), &modalEnded(), &widgetDestroyed(), &treeChanged()})
        m_treeWatches.push_back(signal->connect([this](eWidget *) { onTreeChanged(); }));
    // The hint is set before the window appears.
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
    // Input that is still queued must not act on widgets once the window is gone.
    m_inputQueue.clear();
    for (auto &watch : m_treeWatches)
        watch.disconnect();
    m_treeWatches.clear();
    m_window->hide();
    m_window.reset();
    // GTK needs the main loop to finish closing the window.
    auto context = Glib::MainContext::get_default();
    // iteration(false) does not block, so the loop ends as soon as no event is pending.
    while (context->iteration(false)) {
    }
}

void desktopFrontEnd::onTreeChanged()
{
    if (!m_window)
        return;
    const eWidget *innermost = innermostModalWindow();
    const std::string title = innermost ? displayLine(innermost->getText()) : "boxhost";
    // The title is set only when it changes, although the signals come for every change in the
    // tree. m_title keeps an empty text as it is, so the fallback to "boxhost" does not look like
    // a change next time.
    if (title != m_title) {
        m_title = title;
        m_window->set_title(title.empty() ? "boxhost" : title);
    }
    m_window->area().repaint();
}

void desktopFrontEnd::onKey(const keyboardKey *pressed)
{
    if (!m_window || m_quitting)
        return;
    // pressed may be nullptr, for an unassigned key or a click.
    const keyboardKey *key = m_session.press(pressed);
    // Any key may dismiss the message or the key list.
    showKeyHelp();
    if (!key)
        return;
    switch (key->action) {
    case keyAction::remote:
        m_inputQueue.push(key->remote);
        break;
    case keyAction::interrupt:
        quit(SIGINT);
        break;
    case keyAction::leave:
        quit(0);
        break;
    case keyAction::snapshot:
        takeSnapshot();
        break;
    case keyAction::keyList: // m_session has opened the list.
        break;
    case keyAction::redraw:
        m_window->area().repaint();
        break;
    }
}

void desktopFrontEnd::onClick(ePoint pressed, ePoint released)
{
    // While the key list is open, a click only closes it and does not reach the button underneath.
    if (!m_session.listShown())
        m_inputQueue.push([this, pressed, released] { selectButton(pressed, released); });
    // Like an unassigned key, a click dismisses the message and the key list.
    onKey(nullptr);
}

void desktopFrontEnd::selectButton(ePoint pressed, ePoint released)
{
    // The window is looked up when the queue runs this, not at the time of the click, so a window
    // closed in between is never used.
    eWidget *window = innermostModalWindow();
    if (!window)
        return;
    // The layout must use the painter's metrics, or the buttons would be found in other places
    // than where they were drawn.
    const screenLayout layout(m_painter.metrics());
    eButton *button = layout.buttonAt(*window, pressed);
    // Dragging off a button cancels the click.
    if (!button || button != layout.buttonAt(*window, released))
        return;
    if (button->takesFocus())
        window->setFocus(button);
    button->activate();
}

void desktopFrontEnd::quit(int signum)
{
    if (!m_window || m_quitting)
        return;
    // Set before close(), which runs the main loop: a second quit() from there returns at once,
    // and onEnd is called at most once.
    m_quitting = true;
    close();
    if (m_settings.onEnd)
        m_settings.onEnd(signum);
}

void desktopFrontEnd::takeSnapshot()
{
    try {
        m_session.showMessage("wrote " + writeNumberedSnapshot(m_painter, modalWindowsToPaint()));
    } catch (const std::exception &problem) {
        // A failure is shown in place of the file name, and the run goes on.
        m_session.showMessage(problem.what());
    }
    showKeyHelp();
}

void desktopFrontEnd::showKeyHelp()
{
    if (!m_window)
        return;
    // The window itself measures whether a hint fits, as the width depends on its font.
    m_window->setHint(
        m_session.hintLine([this](const std::string &hint) { return m_window->hintFits(hint); }));
    // The font is proportional, so a tab aligns the columns.
    m_window->setKeyList(m_session.keyList(true));
}

} // namespace boxhost
