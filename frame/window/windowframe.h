// What the three plugin windows share. Every widget made here is owned by its window.
#pragma once

#include <toolkit.h>

#include <string>

namespace frame {

// Looks msgid up in the host's default text domain.
eString translated(const char *msgid);

// Sets the window's position, size and translated title.
void placeWindow(eWindow &window, const char *titleId);

// Makes a button in the bottom row. The remote-control key keyName selects it.
eButton *makeButton(eWindow &window, int x, const eString &caption, const eString &help,
                    const char *keyName);

// Makes the green button that closes the window.
eButton *makeCloseButton(eWindow &window, int x, bool hidden = false);

eStatusBar *makeStatusBar(eWindow &window);

// Appends first and second to the label's text and keeps the newest 64 KiB, so that a script cannot
// use up the memory. The text is cut at a line start, unless its last line alone is too long.
// The parts are strings, not string_views: without optimisation the conversion is a call into
// libstdc++ that needs GLIBCXX_3.4.26, newer than the box's runtime.
void appendStatus(eLabel &label, const std::string &first, const std::string &second = {});

// Runs a shell command and waits for it. Its exit status is ignored.
void runCommand(const char *command);

} // namespace frame
