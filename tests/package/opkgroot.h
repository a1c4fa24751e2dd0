// An image root managed by the opkg on PATH, as an offline root.
#pragma once

#include <vector>

#include "imageroot.h"

namespace box {

class OpkgRoot : public ImageRoot {
public:
    explicit OpkgRoot(const std::string &architecture);

    CommandOutcome addFeed(const std::filesystem::path &index) const override;

private:
    CommandOutcome run(Operation operation, const std::string &argument) const override;
    CommandOutcome opkg(std::vector<std::string> args) const;

    // Initialised after the base, which supplies path(), and before the constructor's body, which
    // writes this file.
    const std::filesystem::path m_config = path() / "etc/opkg/opkg.conf";
};

} // namespace box
