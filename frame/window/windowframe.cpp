#include "windowframe.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <string_view>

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

namespace {

constexpr std::size_t maxStatusBytes = 64 * 1024;

// The offset of the first line feed at or after from in the parts joined, or their joined size.
std::size_t findLineFeed(const std::string_view (&parts)[3], std::size_t from)
{
    std::size_t offset = 0;
    for (const std::string_view part : parts) {
        if (from < offset + part.size()) {
            const std::size_t found = part.find('\n', from > offset ? from - offset : 0);
            if (found != std::string_view::npos)
                return offset + found;
        }
        offset += part.size();
    }
    return offset;
}

} // namespace

void appendStatus(eLabel &label, const std::string &first, const std::string &second)
{
    const eString &current = label.getText();
    // Made from data() and size(): see the header.
    const std::string_view parts[] = {{current.data(), current.size()},
                                      {first.data(), first.size()},
                                      {second.data(), second.size()}};
    const std::size_t total = parts[0].size() + parts[1].size() + parts[2].size();
    // Where the kept text starts in the parts joined: after the first line feed that leaves at
    // most maxStatusBytes, unless no line follows it; then the last maxStatusBytes.
    std::size_t start = 0;
    if (total > maxStatusBytes) {
        const std::size_t excess = total - maxStatusBytes;
        const std::size_t lineFeed = findLineFeed(parts, excess - 1);
        start = lineFeed + 1 < total ? lineFeed + 1 : excess;
    }
    // Only the kept bytes are copied, once, and the string is allocated once.
    eString text;
    text.reserve(total - start);
    for (const std::string_view part : parts) {
        const std::size_t skipped = start < part.size() ? start : part.size();
        text.append(part.data() + skipped, part.size() - skipped);
        start -= skipped;
    }
    label.setText(text);
}

void runCommand(const char *command)
{
    // Blocks the calling thread until the shell exits, so on the main loop's thread no timer runs
    // meanwhile.
    [[maybe_unused]] const int status = std::system(command);
}

} // namespace frame
