// An image root managed by dpkg, with apt for feeds.
#pragma once

#include <vector>

#include "imageroot.h"

namespace box {

class dpkgRoot : public imageRoot {
public:
    explicit dpkgRoot(const std::string &architecture);

    commandOutcome installFile(const std::string &ipk) const override;
    commandOutcome installFromFeed(const std::string &package) const override;
    commandOutcome remove(const std::string &package) const override;
    commandOutcome purge(const std::string &package) const override;
    commandOutcome addFeed(const std::filesystem::path &index) const override;
    stanza status(const std::string &package) const override;
    bool isInstalled(const std::string &package) const override;
    std::set<std::string> listedPaths(const std::string &package) const override;

private:
    std::vector<std::string> dpkgOptions() const;
    commandOutcome dpkg(const std::vector<std::string> &args) const;
    commandOutcome apt(std::vector<std::string> args) const;

    const std::filesystem::path m_aptConfig = path() / "etc/apt/apt.conf";
};

} // namespace box
