// A box in this test's private /var that runs our link scripts, as they are in scripts/ with the
// build's translations, against fakemodem on a pty: under busybox sh, with a stub for pppd. The
// link tests dial with it, and the golden pictures show what it prints. The scripts speak English
// unless LANGUAGE is set again, or boxhost runs with --lang.
#pragma once

#include <list>
#include <optional>
#include <string>

#include "scopedenv.h"

namespace testsupport {

class ModemBox {
public:
    // Lays out the scripts and gprs.conf in /var, starts the modem and puts the tools on PATH.
    // Throws std::runtime_error if the modem does not come up.
    ModemBox();
    // Ends a dial, a link and dial on demand, then the modem.
    ~ModemBox();
    ModemBox(const ModemBox &) = delete;
    ModemBox &operator=(const ModemBox &) = delete;

    // Writes gprs.conf: the modem's DEVICE, an APN, and then extra, which overrides them.
    void configure(const std::string &extra) const;
    // Writes one of the files that steer fakemodem (or the stub pppd: "pppd").
    static void modem(const std::string &file, const std::string &contents);

private:
    std::optional<ScopedEnv> m_path;
    std::list<ScopedEnv> m_noLocale;
    int m_modem = 0;
    std::string m_port;
};

} // namespace testsupport
