#include "windowframe.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>

namespace frame {

eString translated(const char *msgid)
{
    const char *text = dcgettext(nullptr, msgid, LC_MESSAGES);
    return text ? eString(text) : eString();
}

void placeWindow(eWindow &window, const char *titleId)
{
    window.move(ePoint{100, 100});
    window.cresize(eSize{500, 350});
    window.setText(translated(titleId));
}

eButton *makeButton(eWindow &window, int x, const eString &caption, const eString &help,
                    const char *keyName)
{
    auto *button = new eButton(&window, nullptr, 1, "eButton");
    button->move(ePoint{x, 270});
    button->resize(eSize{125, 40});
    button->setText(caption);
    button->setShortcut(keyName);
    button->setShortcutPixmap(keyName);
    button->setHelpText(help);
    button->loadDeco();
    return button;
}

eButton *makeCloseButton(eWindow &window, int x, bool hidden)
{
    eButton *button =
        makeButton(window, x, translated("close"), translated("close window"), "green");
    if (hidden)
        button->hide();
    button->signalSelected().connect(sigc::mem_fun(window, &eWindow::accept));
    return button;
}

eStatusBar *makeStatusBar(eWindow &window)
{
    auto *bar = new eStatusBar(&window, "eStatusBar");
    const eRect client = window.getClientRect();
    const int width = client.right() - client.left();
    const int height = client.bottom() - client.top();
    bar->move(ePoint{0, height - 30});
    bar->resize(eSize{width, 30});
    bar->loadDeco();
    return bar;
}

void appendStatus(eLabel &label, const std::string &first, const std::string &second)
{
    constexpr eString::size_type maxBytes = 64 * 1024;
    // Allocate once. Growing the string step by step makes a flood of output twice as slow.
    eString text;
    text.reserve(label.getText().size() + first.size() + second.size());
    text.append(label.getText()).append(first).append(second);
    if (text.size() > maxBytes) {
        const auto excess = text.size() - maxBytes;
        const auto lineFeed = text.find('\n', excess - 1);
        const bool aLineFollows = lineFeed < text.size() - 1;
        text.erase(0, aLineFollows ? lineFeed + 1 : excess);
    }
    label.setText(text);
}

void runCommand(const char *command)
{
    [[maybe_unused]] const int status = std::system(command);
}

} // namespace frame
