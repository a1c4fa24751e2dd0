/*
 * Lays out the link scripts in /var with their interpreter pointed at busybox, starts fakemodem
 * and learns from its port file which pty to put in gprs.conf. After that a test steers the modem
 * through files in /var/modem and the scripts through gprs.conf. The destructor stops the scripts
 * while the modem still runs, then kills it.
 */
#include "modembox.h"

#include <glibmm/spawn.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <thread>

#include "boxhostprocess.h"
#include "sandboxfiles.h"
#include "waitscale.h"

namespace fs = std::filesystem;

namespace testsupport {

ModemBox::ModemBox()
{
    fs::create_directories("/var/bin");
    fs::create_symlink(GPRSLINK_LINK_DEBS "/bin/busybox", "/var/bin/sh");
    fs::create_symlink(GPRSLINK_SOURCE_DIR "/tests/link/stubpppd.sh", "/var/bin/pppd");
    m_path.emplace("PATH", "/var/bin:/usr/bin:/bin");
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "GPRS_LANGUAGE"})
        m_noLocale.emplace_back(name, std::nullopt);
    for (const auto &file : fs::directory_iterator(GPRSLINK_SOURCE_DIR "/scripts"))
        writeScript(
            "/var/script" / file.path().filename(),
            std::regex_replace(*readFile(file.path()), std::regex("^#!/bin"), "#!/var/bin"));
    fs::copy(GPRSLINK_SCRIPT_MESSAGES_DIR, "/var/script/messages");

    // fakemodem changes into /var/modem as it starts, so this comes before the spawn.
    modem("log", "");
    Glib::spawn_async("", std::vector<std::string>{GPRSLINK_FAKEMODEM},
                      Glib::SpawnFlags::DO_NOT_REAP_CHILD, {}, &m_modem);
    // The modem renames its finished file to port, so once the name exists the contents are
    // complete.
    for (int waited = 0; !fs::exists("/var/modem/port"); waited += 10) {
        if (waited > scaledMs(15000))
            throw std::runtime_error("fakemodem names no port in /var/modem/port");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_port = *readFile("/var/modem/port");
    configure("");
}

ModemBox::~ModemBox()
{
    runCommand({"/var/script/gprsdemand_script.sh", "stop"});
    runCommand({"/var/script/gprs_script.sh", "stop"});
    // A pid of 0 would make kill() signal this whole process group.
    if (m_modem) {
        kill(m_modem, SIGKILL);
        waitpid(m_modem, nullptr, 0);
    }
}

void ModemBox::configure(const std::string &extra) const
{
    writeFile("/var/etc/gprs.conf", "DEVICE=" + m_port + "\nAPN=internet.example\n" + extra);
    fs::permissions("/var/etc/gprs.conf", fs::perms::owner_read | fs::perms::owner_write);
}

// The rename swaps the file in whole, so the running modem cannot read half of it.
void ModemBox::modem(const std::string &file, const std::string &contents)
{
    writeFile("/var/modem/next", contents);
    fs::rename("/var/modem/next", "/var/modem/" + file);
}

} // namespace testsupport
