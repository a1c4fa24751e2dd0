// A box in the test's private /var: the installed scripts with their translations under busybox
// sh, and fakemodem on a pty. Only pppd is a stub; the guest's cases cover the real one. The
// scripts speak English unless a case calls speak().
#pragma once

#include <gtest/gtest.h>

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "eventually.h"
#include "modembox.h"
#include "testsupport.h"

// How long a script under busybox sh and the modem may take to get somewhere, in ms.
constexpr int scriptBoundMs = 15000;

class SimulatedBox : public testing::Test {
protected:
    using Lines = std::vector<std::string>;

    void SetUp() override;
    void TearDown() override;

    // Writes gprs.conf: the modem's DEVICE, an APN, and then extra, which overrides them.
    void configure(const std::string &extra);
    // Writes one of the files that steer fakemodem.
    static void modem(const std::string &file, const std::string &contents);
    // The commands that the modem has received which begin with prefix.
    static Lines commands(const std::string &prefix = "");

    // Each opens the plugin's window, closes it when the script has finished, and returns the
    // script's messages as the window showed them.
    Lines connect();
    Lines disconnect();
    // The same with the steps given.
    Lines window(const std::string &plugin, const Lines &steps);
    testsupport::ProcessResult script(const std::string &name, const std::string &action) const;
    // From now on the windows run with --lang language, and the scripts run directly get it in
    // LANGUAGE, as a host gives it to its children.
    void speak(const std::string &language) { m_language = language; }

    // The caption id in the language that the windows speak.
    std::string caption(const std::string &id) const;
    static int runningPppds();

private:
    std::optional<testsupport::ModemBox> m_box;
    std::string m_language;
    std::string m_windows;
};
