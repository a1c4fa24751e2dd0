// The fixture boxes under tests/golden/fixtures: each a /var with stand-in scripts (and the
// marker) that bring a window into one of its states at once, for the checks on the pictures
// and the windows. The gallery's connect and disconnect pictures run our real scripts instead.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "freshvarrun.h"

namespace painttest {

// Empties this test's private /var.
inline void emptyVar()
{
    namespace fs = std::filesystem;
    if (!boxhost::privateVarInPlace())
        throw std::runtime_error("/var is not this test's private directory");
    for (const auto &entry : fs::directory_iterator("/var"))
        fs::remove_all(entry.path());
}

// Replaces the contents of this test's private /var with the fixture.
inline void layFixture(const std::string &name)
{
    namespace fs = std::filesystem;
    emptyVar();
    fs::copy(std::string(GOLDEN_FIXTURE_DIR) + "/" + name, "/var", fs::copy_options::recursive);
}

} // namespace painttest
