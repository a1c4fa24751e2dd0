// What one chunk of script output costs the connect window once its status text is full: the
// window's dataAvail() appends each chunk with frame::appendStatus(), and the label copies the
// result in setText(). `make bench-chunk` runs this under callgrind, counting feedChunks() alone.
#include <toolkit.h>

#include <cstdio>

#include "windowframe.h"

namespace {

constexpr int chunkCount = 1000;

// noinline, so that callgrind can find it by name.
[[gnu::noinline]] void feedChunks(eLabel &label, const eString &chunk)
{
    for (int i = 0; i < chunkCount; ++i)
        frame::appendStatus(label, "\n", chunk);
}

} // namespace

int main()
{
    eWindow window(0);
    auto *label = new eLabel(&window, 0, 0, "eLabel");
    label->setText("Status:\nconnecting.");
    // A line of a script, as echo writes it: 79 bytes and a line feed.
    eString line(79, 'x');
    line += '\n';
    // Twice what the window keeps, so that each chunk in feedChunks() pushes out a line.
    for (eString::size_type added = 0; added < 2 * 64 * 1024; added += line.size())
        frame::appendStatus(*label, "\n", line);
    feedChunks(*label, line);
    std::printf("%d\n", chunkCount);
    return 0;
}
