// Comparing a picture with its reference under tests/golden, within a stated tolerance, and
// leaving the actual, expected and difference pictures in the build tree when they differ.
#pragma once

#include <string>

namespace painttest {

// A pixel counts as changed when one of its channels moves by more than this (of 255): what
// antialiasing may do at the edge of a glyph between two builds of the font libraries.
constexpr int channelTolerance = 16;
// A picture matches when no more pixels than this changed: fewer than one letter's worth.
constexpr int changedPixelsAllowed = 40;

struct GoldenVerdict {
    bool matches = false;
    std::string message; // why not, naming the pictures left to look at
};

// Compares the picture at actualPath with the reference NAME.png under referenceDir; when they
// differ, writes NAME.actual.png, NAME.expected.png and NAME.diff.png (changed pixels in
// magenta, pixels within the tolerance in orange, over a faded expected) into failureDir.
GoldenVerdict compareWithReference(const std::string &name, const std::string &actualPath,
                                   const std::string &referenceDir, const std::string &failureDir);

} // namespace painttest
