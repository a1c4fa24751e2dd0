// An image root managed by dpkg, with apt for feeds.
#pragma once

#include <vector>

#include "imageroot.h"

namespace box {

class dpkgRoot : public imageRoot {
public:
    explicit dpkgRoot(const std::string &architecture);

    commandOutcome addFeed(const std::filesystem::path &index) const override;

private:
    commandOutcome run(Operation operation, const std::string &argument) const override;
    std::vector<std::string> dpkgOptions() const;
    commandOutcome dpkg(const std::vector<std::string> &args) const;
    commandOutcome apt(std::vector<std::string> args) const;

    const std::filesystem::path m_aptConfig = path() / "etc/apt/apt.conf";
};

} // namespace box
