// An image root managed by dpkg, with apt for feeds.
#pragma once

#include <vector>

#include "imageroot.h"

namespace box {

class DpkgRoot : public ImageRoot {
public:
    explicit DpkgRoot(const std::string &architecture);

    CommandOutcome addFeed(const std::filesystem::path &index) const override;

private:
    CommandOutcome run(Operation operation, const std::string &argument) const override;
    std::vector<std::string> dpkgOptions() const;
    CommandOutcome dpkg(const std::vector<std::string> &args) const;
    CommandOutcome apt(std::vector<std::string> args) const;

    // Initialised after the ImageRoot base, so path() is valid here, and before the body of the
    // constructor, which writes the file. Each apt() call then hands its name over in APT_CONFIG.
    const std::filesystem::path m_aptConfig = path() / "etc/apt/apt.conf";
};

} // namespace box
