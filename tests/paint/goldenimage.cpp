/*
 * Decides whether a newly made picture matches its stored reference, and leaves pictures to look
 * at when it does not. Both PNGs are loaded first, and one that is missing or unreadable ends in a
 * failed verdict with a message. Pictures left by an earlier failure of the same name are then
 * removed, and a difference in size is settled before any pixel is read. Only surfaces of equal
 * size go on to the pixel comparison, which counts differences and draws the difference picture in
 * one pass. The number of pixels beyond the tolerance alone decides; smaller differences are just
 * reported.
 */
#include "goldenimage.h"

#include <cairomm/surface.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace painttest {
namespace {

using Image = Cairo::RefPtr<Cairo::ImageSurface>;

// An empty pointer stands for any failure, so callers need only one test before using the picture.
Image load(const std::string &path)
{
    if (!std::filesystem::exists(path))
        return {};
    try {
        Image loaded = Cairo::ImageSurface::create_from_png(path);
        // A surface without width is treated like a file that could not be read.
        return loaded->get_width() > 0 ? loaded : Image();
    } catch (const std::exception &) {
        return {};
    }
}

std::uint32_t *row(const Image &picture, int y)
{
    // The stride counts bytes and may be more than four times the width, so the row is found on
    // the byte pointer before the cast to 32-bit pixels.
    return reinterpret_cast<std::uint32_t *>(picture->get_data() + static_cast<std::ptrdiff_t>(y) *
                                                                       picture->get_stride());
}

int channelDistance(std::uint32_t a, std::uint32_t b)
{
    int worst = 0;
    // Blue, green and red; the top byte is left out because RGB24 does not define it. The
    // conversion to int keeps a negative difference from wrapping. 0x102030 against 0x122830
    // differs by 2, 8 and 0, so the result is 8.
    for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    return worst;
}

struct Comparison {
    int changed = 0; // beyond the tolerance
    int touched = 0; // differing at all
    Image diff;
};

// Both pictures must have the same size: the loops follow the expected one and read the actual one
// at the same places.
Comparison compare(const Image &actual, const Image &expected)
{
    Comparison result;
    const int width = expected->get_width(), height = expected->get_height();
    result.diff = Cairo::ImageSurface::create(Cairo::Surface::Format::RGB24, width, height);
    // cairo has to finish pending drawing before the pixels are read directly.
    actual->flush();
    expected->flush();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t *a = row(actual, y), *e = row(expected, y);
        std::uint32_t *d = row(result.diff, y);
        for (int x = 0; x < width; ++x) {
            const int distance = channelDistance(a[x], e[x]);
            // A distance of exactly 16 is still within the tolerance; 17 is a change.
            if (distance > channelTolerance) {
                ++result.changed;
                d[x] = 0xFF00FF;
            } else if (distance > 0) {
                ++result.touched;
                d[x] = 0xFF9900;
            } else {
                // The average is squeezed into 32 to 95, black to white, so the marked pixels
                // stand out.
                const std::uint32_t grey =
                    (((e[x] >> 16 & 0xFF) + (e[x] >> 8 & 0xFF) + (e[x] & 0xFF)) / 3) / 4 + 32;
                d[x] = grey << 16 | grey << 8 | grey;
            }
        }
    }
    // Until here this held only the pixels within the tolerance: 200 of them and 30 changed give
    // 230.
    result.touched += result.changed;
    // Tells cairo that the pixels were written behind its back, before the surface is saved.
    result.diff->mark_dirty();
    return result;
}

} // namespace

GoldenVerdict compareWithReference(const std::string &name, const std::string &actualPath,
                                   const std::string &referenceDir, const std::string &failureDir)
{
    GoldenVerdict verdict;
    const std::string referencePath = referenceDir + "/" + name + ".png";
    const std::string update = " (references change only with `make update-golden`)";
    const Image actual = load(actualPath);
    if (!actual) {
        verdict.message = "no picture was made at " + actualPath;
        return verdict;
    }
    const Image expected = load(referencePath);
    if (!expected) {
        verdict.message =
            "no reference " + referencePath + " to compare " + actualPath + " with" + update;
        return verdict;
    }

    std::filesystem::create_directories(failureDir);
    const std::string base = failureDir + "/" + name;
    // Done before the outcome is known, so a picture that matches again leaves no old failure
    // behind; a file that is not there is no error.
    for (const char *old : {".actual.png", ".expected.png", ".diff.png"})
        std::filesystem::remove(base + old);
    if (actual->get_width() != expected->get_width() ||
        actual->get_height() != expected->get_height()) {
        actual->write_to_png(base + ".actual.png");
        expected->write_to_png(base + ".expected.png");
        verdict.message = "the picture is " + std::to_string(actual->get_width()) + " x " +
                          std::to_string(actual->get_height()) + ", its reference " +
                          std::to_string(expected->get_width()) + " x " +
                          std::to_string(expected->get_height()) + "; see " + base +
                          ".actual.png and " + base + ".expected.png" + update;
        return verdict;
    }

    const Comparison c = compare(actual, expected);
    // The limit itself still passes: 40 changed pixels match, 41 do not.
    if (c.changed <= changedPixelsAllowed) {
        verdict.matches = true;
        return verdict;
    }
    actual->write_to_png(base + ".actual.png");
    expected->write_to_png(base + ".expected.png");
    c.diff->write_to_png(base + ".diff.png");
    verdict.message = std::to_string(c.changed) + " pixels changed by more than " +
                      std::to_string(channelTolerance) + " (at most " +
                      std::to_string(changedPixelsAllowed) + " may), " + std::to_string(c.touched) +
                      " differ at all, against " + referencePath + ". Look at " + base +
                      ".actual.png, " + base + ".expected.png and " + base + ".diff.png" + update;
    return verdict;
}

} // namespace painttest
