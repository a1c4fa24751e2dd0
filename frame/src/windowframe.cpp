/*
 * Lays out the parts that plugin windows share and trims long label text. placeWindow has to run
 * before makeStatusBar, which takes the bar's place and width from the client area that cresize
 * sets. The buttons and the bar get the window as parent, so it owns them and callers must not
 * delete the returned pointers.
 */
#include "windowframe.h"

#include <cstring>
#include <libintl.h>
#include <locale.h>

namespace frame {

eString translated(const char *msgid)
{
    // A null domain means the host's default text domain: the host merges our catalogue there.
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

eButton *makeUnconnectedCloseButton(eWindow &window, int x, bool startHidden)
{
    eButton *button =
        makeButton(window, x, translated("close"), translated("close window"), "green");
    if (startHidden)
        button->hide();
    return button;
}

eStatusBar *makeStatusBar(eWindow &window)
{
    auto *bar = new eStatusBar(&window, "eStatusBar");
    const eRect client = window.getClientRect();
    const int width = client.right() - client.left();
    const int height = client.bottom() - client.top();
    // In the 350-pixel-high client area the bar starts at 320, clear of the buttons, which end at
    // 270 + 40 = 310.
    bar->move(ePoint{0, height - 30});
    bar->resize(eSize{width, 30});
    bar->loadDeco();
    return bar;
}

void showNewest(eLabel &label, const eString &text)
{
    if (text.size() <= newestKept) {
        label.setText(text);
        return;
    }
    const char *const end = text.data() + text.size();
    // For 70000 bytes, from is offset 4464 and the search covers 4463 to 69998; a break at 5000
    // leaves the 64999 bytes from 5001 on.
    const char *const from = end - newestKept;
    // A line break at from - 1 starts a line at from; one in the last byte starts nothing.
    const void *lineEnd = std::memchr(from - 1, '\n', newestKept);
    label.setText(eString(lineEnd ? static_cast<const char *>(lineEnd) + 1 : from, end));
}

} // namespace frame
