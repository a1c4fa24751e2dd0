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
    bar->move(ePoint{0, height - 30});
    bar->resize(eSize{width, 30});
    bar->loadDeco();
    return bar;
}

void appendNewest(eLabel &label, eString &text, const eString &first, const eString &second)
{
    // Set elsewhere since the last chunk (the window's opening text): start from what it holds.
    if (text.size() != label.getText().size())
        text.assign(label.getText().data(), label.getText().size());
    // The three parts one after the other, as one text would be.
    const eString *const parts[] = {&text, &first, &second};
    const std::size_t total = text.size() + first.size() + second.size();
    // Where the part kept starts in the whole: after the first line break from one byte before
    // the last newestKept bytes on (but not in the last byte), else at those bytes.
    std::size_t start = 0;
    if (total > newestKept) {
        const std::size_t from = total - newestKept;
        start = from;
        std::size_t offset = 0;
        for (const eString *part : parts) {
            const std::size_t end = offset + part->size();
            const std::size_t low = offset > from - 1 ? offset : from - 1;
            const std::size_t high = end < total - 1 ? end : total - 1;
            const void *lineEnd =
                low < high ? std::memchr(part->data() + (low - offset), '\n', high - low) : nullptr;
            if (lineEnd) {
                start =
                    offset +
                    static_cast<std::size_t>(static_cast<const char *>(lineEnd) - part->data()) + 1;
                break;
            }
            offset = end;
        }
    }
    // The text keeps its buffer: the oldest bytes move out of it, or, where the part kept starts
    // in a chunk, that chunk's tail takes their place; the parts after it follow whole.
    std::size_t i = 0;
    std::size_t offset = 0;
    while (i < 2 && offset + parts[i]->size() <= start)
        offset += parts[i++]->size();
    if (i == 0)
        text.replace(0, start, "", 0);
    else
        text.assign(parts[i]->data() + (start - offset), parts[i]->size() - (start - offset));
    while (++i < 3)
        text.append(parts[i]->data(), parts[i]->size());
    label.setText(text);
}

} // namespace frame
