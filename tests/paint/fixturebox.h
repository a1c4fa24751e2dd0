// The fixture boxes under tests/golden/fixtures: each a /var with the scripts (and the marker)
// that bring a window into one of its main states, the same for the golden pictures, the checks
// on them and docs/gallery.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "freshvarrun.h"

namespace painttest {

// Replaces the contents of this test's private /var with the fixture.
inline void layFixture(const std::string &name)
{
    namespace fs = std::filesystem;
    if (!boxhost::privateVarInPlace())
        throw std::runtime_error("/var is not this test's private directory");
    for (const auto &entry : fs::directory_iterator("/var"))
        fs::remove_all(entry.path());
    fs::copy(std::string(GOLDEN_FIXTURE_DIR) + "/" + name, "/var", fs::copy_options::recursive);
}

} // namespace painttest
