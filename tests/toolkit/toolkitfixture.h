// A window on a real main loop, for tests that need the modal loop running.
#pragma once

#include <gtest/gtest.h>

#include <glibmm/main.h>

#include <functional>

#include "eapplication.h"
#include "ewindow.h"
#include "hostsignals.h"
#include "waitscale.h"

class ToolkitTest : public ::testing::Test {
protected:
    // Runs window's modal loop, calls inside from the loop once it has started, and returns
    // exec()'s result. inside must close the window; a bounded wait fails the test otherwise.
    int runModal(eWidget &window, const std::function<void()> &inside)
    {
        auto started = boxhost::modalStarted().connect([&](eWidget *w) {
            if (w != &window)
                return;
            Glib::signal_idle().connect_once(inside);
        });
        auto guard = Glib::signal_timeout().connect(
            [&] {
                ADD_FAILURE() << "the modal loop did not end";
                window.accept();
                return false;
            },
            testsupport::scaledMs(5000));
        const int result = window.exec();
        guard.disconnect();
        started.disconnect();
        return result;
    }

    eApplication m_app;
};
