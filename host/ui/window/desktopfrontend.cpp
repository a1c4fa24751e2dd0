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

DesktopFrontEnd::DesktopFrontEnd(Settings settings) : m_settings(std::move(settings))
{
    m_window = std::make_unique<ScreenWindow>(m_painter, modalWindowsToPaint);
    m_window->keyPressed().connect(sigc::mem_fun(*this, &DesktopFrontEnd::onKey));
    m_window->area().clicked().connect(sigc::mem_fun(*this, &DesktopFrontEnd::onClick));
    m_window->closeRequested().connect([this] { quit(0); });
    for (auto *signal : {&modalStarted(), &modalEnded(), &widgetDestroyed(), &treeChanged()})
        m_treeWatches.push_back(signal->connect([this](eWidget *) { onTreeChanged(); }));
    showKeyHelp();
    m_window->present();
}

DesktopFrontEnd::~DesktopFrontEnd()
{
    close();
}

void DesktopFrontEnd::close()
{
    if (!m_window)
        return;
    m_inputQueue.clear();
    for (auto &watch : m_treeWatches)
        watch.disconnect();
    m_treeWatches.clear();
    m_window->hide();
    m_window.reset();
    // GTK needs the main loop to finish closing the window.
    auto context = Glib::MainContext::get_default();
    while (context->iteration(false)) {
    }
}

void DesktopFrontEnd::onTreeChanged()
{
    if (!m_window)
        return;
    const eWidget *innermost = innermostModalWindow();
    const std::string title = innermost ? displayLine(innermost->getText()) : "boxhost";
    if (title != m_title) {
        m_title = title;
        m_window->set_title(title.empty() ? "boxhost" : title);
    }
    m_window->area().repaint();
}

void DesktopFrontEnd::onKey(const KeyboardKey *pressed)
{
    if (!m_window || m_quitting)
        return;
    const KeyboardKey *key = m_session.press(pressed);
    // Any key may dismiss the message or the key list.
    showKeyHelp();
    if (!key)
        return;
    switch (key->action) {
    case KeyAction::remote:
        m_inputQueue.push(key->remote);
        break;
    case KeyAction::interrupt:
        quit(SIGINT);
        break;
    case KeyAction::leave:
        quit(0);
        break;
    case KeyAction::snapshot:
        takeSnapshot();
        break;
    case KeyAction::keyList: // m_session has opened the list.
        break;
    case KeyAction::redraw:
        m_window->area().repaint();
        break;
    }
}

void DesktopFrontEnd::onClick(ePoint pressed, ePoint released)
{
    if (!m_session.listShown())
        m_inputQueue.push([this, pressed, released] { selectButton(pressed, released); });
    // Like an unassigned key, a click dismisses the message and the key list.
    onKey(nullptr);
}

void DesktopFrontEnd::selectButton(ePoint pressed, ePoint released)
{
    eWidget *window = innermostModalWindow();
    if (!window)
        return;
    const ScreenLayout layout(m_painter.metrics());
    eButton *button = layout.buttonAt(*window, pressed);
    // Dragging off a button cancels the click.
    if (!button || button != layout.buttonAt(*window, released))
        return;
    if (button->takesFocus())
        window->setFocus(button);
    button->activate();
}

void DesktopFrontEnd::quit(int signum)
{
    if (!m_window || m_quitting)
        return;
    m_quitting = true;
    close();
    if (m_settings.onEnd)
        m_settings.onEnd(signum);
}

void DesktopFrontEnd::takeSnapshot()
{
    try {
        m_session.showMessage("wrote " + writeNumberedSnapshot(m_painter, modalWindowsToPaint()));
    } catch (const std::exception &problem) {
        m_session.showMessage(problem.what());
    }
    showKeyHelp();
}

void DesktopFrontEnd::showKeyHelp()
{
    if (!m_window)
        return;
    m_window->setHint(
        m_session.hintLine([this](const std::string &hint) { return m_window->hintFits(hint); }));
    // The font is proportional, so a tab aligns the columns.
    m_window->setKeyList(m_session.keyList(true));
}

} // namespace boxhost
