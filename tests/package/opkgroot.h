// An image root managed by the opkg on PATH, as an offline root.
#pragma once

#include <vector>

#include "imageroot.h"

namespace box {

class opkgRoot : public imageRoot {
public:
    explicit opkgRoot(const std::string &architecture);

    commandOutcome installFile(const std::string &ipk) const override;
    commandOutcome installFromFeed(const std::string &package) const override;
    commandOutcome remove(const std::string &package) const override;
    commandOutcome purge(const std::string &package) const override;
    commandOutcome addFeed(const std::filesystem::path &index) const override;
    stanza status(const std::string &package) const override;
    bool isInstalled(const std::string &package) const override;
    std::set<std::string> listedPaths(const std::string &package) const override;

private:
    commandOutcome opkg(std::vector<std::string> args) const;

    const std::filesystem::path m_config = path() / "etc/opkg/opkg.conf";
};

} // namespace box
