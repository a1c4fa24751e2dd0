// An image root managed by the opkg on PATH, as an offline root.
#pragma once

#include <vector>

#include "imageroot.h"

namespace box {

class opkgRoot : public imageRoot {
public:
    explicit opkgRoot(const std::string &architecture);

    commandOutcome addFeed(const std::filesystem::path &index) const override;

private:
    commandOutcome run(Operation operation, const std::string &argument) const override;
    commandOutcome opkg(std::vector<std::string> args) const;

    const std::filesystem::path m_config = path() / "etc/opkg/opkg.conf";
};

} // namespace box
