// otherhost PLUGIN: the smallest host that can run the plugins. Its modal loop waits for the script
// to exit, ticks any check box, prints the shown widgets and presses the green key.
#include <toolkit.h>

#include <dlfcn.h>

#include <cstdlib>
#include <iostream>

namespace {

// The container made last, set by its constructor and cleared by its destructor; exec() has no
// other way to find the plugin's script.
eConsoleAppContainer *runningScript = nullptr;

// Emits all the output before the exit, one piece per fgets: a line with its newline, or 255
// characters of a longer one. pclose waits for the script and gives a wait status, so an exit code
// of 1 arrives as 256.
void deliverOutputAndExit(eConsoleAppContainer &script)
{
    char line[256];
    while (std::fgets(line, sizeof line, script.m_pipe))
        script.m_dataAvail.emit(line);
    script.m_appClosed.emit(pclose(script.m_pipe));
}

} // namespace

int eWidget::exec()
{
    // Goes through the virtual handler before runningScript is read, so a container that a plugin
    // creates on execBegin is still found.
    eventHandler({eWidgetEvent::execBegin});
    if (runningScript)
        deliverOutputAndExit(*runningScript);
    // Children come in the order they were constructed, and their text already holds whatever the
    // plugin added while the script's output was delivered.
    for (const auto &child : m_children) {
        if (!child->m_shown)
            continue;
        std::cout << child->m_position.x << ',' << child->m_position.y << '[' << child->m_text
                  << ']';
        // A box made before the green button is ticked by the time the button's handlers run.
        if (auto *box = dynamic_cast<eCheckbox *>(child.get()))
            box->setCheck(1);
        // The cast is to a reference, so a widget with this shortcut that is no eButton would
        // throw std::bad_cast.
        if (child->m_shortcut == "green")
            dynamic_cast<eButton &>(*child).m_selected.emit();
    }
    std::cout << (m_accepted ? " closed" : " stuck") << std::flush;
    return eventHandler({eWidgetEvent::execDone});
}

// The parent takes ownership through a unique_ptr, so a child must be created with new and not be
// deleted by the plugin as well.
eWidget::eWidget(eWidget *parent)
{
    if (parent)
        parent->m_children.emplace_back(this);
}

// These are out of line, so that the plugin and the host must agree on the layouts.
// clang-format off
eWidget::~eWidget() = default;
int eWidget::eventHandler(const eWidgetEvent &) { return 0; }
void eWidget::move(ePoint position) { m_position = position; }
void eWidget::resize(eSize size) { m_size = size; }
void eWidget::cresize(eSize size) { m_size = size; }
void eWidget::setText(const eString &text) { m_text = text; }
void eWidget::setHelpText(const eString &) {}
void eWidget::setShortcut(const eString &keyName) { m_shortcut = keyName; }
void eWidget::show() { m_shown = true; }
void eWidget::hide() { m_shown = false; }
void eWidget::accept() { m_accepted = true; }

eWindow::eWindow(int) : eWidget(nullptr) {}
void eDecoWidget::loadDeco() {}
eLabel::eLabel(eWidget *parent, int, int, const char *) : eDecoWidget(parent) {}
void eLabel::setFlags(int) {}
void eLabel::setShortcutPixmap(const eString &) {}
eButton::eButton(eWidget *parent, eLabel *, int, const char *deco) : eLabel(parent, 0, 0, deco) {}
eCheckbox::eCheckbox(eWidget *parent, int checked, int, bool, const char *deco)
    : eButton(parent, nullptr, 0, deco), m_checked(checked) {}
void eCheckbox::setCheck(int checked) { m_checked = checked; }
eStatusBar::eStatusBar(eWidget *parent, const char *) : eDecoWidget(parent) {}

eMainLoop *eApp = nullptr;
eTimer::eTimer(eMainLoop *) {}
void eTimer::start(long, bool) { m_active = true; }
void eTimer::stop() { m_active = false; }

// The command starts here, but its output waits in the pipe until exec() reads it.
eConsoleAppContainer::eConsoleAppContainer(const eString &command)
    : m_pipe(popen(command.c_str(), "r")) { runningScript = this; }
eConsoleAppContainer::~eConsoleAppContainer() { runningScript = nullptr; }
void eConsoleAppContainer::kill() {}
// clang-format on

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: otherhost PLUGIN\n";
        return EXIT_FAILURE;
    }
    // RTLD_NOW binds every function at load, so a plugin that needs one this host does not define
    // fails here and not halfway through a run.
    void *plugin = dlopen(argv[1], RTLD_NOW);
    void *entry = plugin ? dlsym(plugin, "plugin_exec") : nullptr;
    if (!entry) {
        std::cerr << dlerror() << '\n';
        return EXIT_FAILURE;
    }
    // What plugin_exec returns becomes the exit status of the process.
    return reinterpret_cast<int (*)(void *)>(entry)(nullptr);
}
