#include "desktopfrontend.h"

#include <glibmm/main.h>
#include <sigc++/functors/mem_fun.h>

#include "displaytext.h"
#include "ebutton.h"
#include "modalscope.h"
#include "screenlayout.h"
#include "screenwindow.h"

namespace boxhost {

DesktopFrontEnd::DesktopFrontEnd(Settings settings) : m_settings(std::move(settings))
{
    m_window = std::make_unique<ScreenWindow>(m_painter, modalWindowsToPaint);
    m_window->keyPressed().connect(sigc::mem_fun(m_driver, &FrontEndDriver::press));
    m_window->area().clicked().connect(sigc::mem_fun(*this, &DesktopFrontEnd::onClick));
    m_window->closeRequested().connect([this] { m_driver.quit(0); });
    showKeyHelp();
    m_window->present();
}

DesktopFrontEnd::~DesktopFrontEnd()
{
    m_driver.stop();
    close();
}

void DesktopFrontEnd::close()
{
    if (!m_window)
        return;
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

void DesktopFrontEnd::onClick(ePoint pressed, ePoint released)
{
    m_driver.click([this, pressed, released] { selectButton(pressed, released); });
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

void DesktopFrontEnd::redrawAll()
{
    m_window->area().repaint();
}

void DesktopFrontEnd::showKeyHelp()
{
    if (!m_window)
        return;
    m_window->setHint(m_driver.session().hintLine(
        [this](const std::string &hint) { return m_window->hintFits(hint); }));
    // The font is proportional, so a tab aligns the columns.
    m_window->setKeyList(m_driver.session().keyList(true));
}

} // namespace boxhost
