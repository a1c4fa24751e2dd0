#include "windowframe.h"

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

eButton *makeUnconnectedCloseButton(eWindow &window, int x, bool startHidden)
{
    auto *button = new eButton(&window, nullptr, 1, "eButton");
    button->move(ePoint{x, 270});
    button->resize(eSize{125, 40});
    button->setText(translated("close"));
    button->setShortcut("green");
    button->setShortcutPixmap("green");
    button->setHelpText(translated("close window"));
    button->loadDeco();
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
    bar->move(ePoint{0, height - 30});
    bar->resize(eSize{width, 30});
    bar->loadDeco();
    return bar;
}

} // namespace frame
