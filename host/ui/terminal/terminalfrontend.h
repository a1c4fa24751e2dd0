#pragma once

#include <sigc++/connection.h>
#include <sigc++/trackable.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cursesscreen.h"
#include "frontend.h"
#include "frontenddriver.h"
#include "outputlog.h"
#include "signalwatch.h"
#include "terminalpainter.h"

class eWidget;

namespace boxhost {

class PicturePainter;

// Shows the box screen on the terminal of standard input and output.
class TerminalFrontEnd final : public FrontEnd,
                               private FrontEndDriver::Screen,
                               public sigc::trackable {
public:
    // Throws std::runtime_error, with the terminal restored, when it or the log cannot be used.
    explicit TerminalFrontEnd(Settings settings);
    ~TerminalFrontEnd() override;
    TerminalFrontEnd(const TerminalFrontEnd &) = delete;
    TerminalFrontEnd &operator=(const TerminalFrontEnd &) = delete;

private:
    // FrontEndDriver::Screen
    void onTreeChanged() override { scheduleRedraw(); }
    // Draws at once what the user's key brings.
    void showKeyHelp() override { redrawForUser(); }
    void redrawAll() override;
    bool showsWindows() const override { return m_windowsVisible; }
    const PicturePainter &picturePainter() override;
    void closeScreen(int signum) override;

    void close(bool noteTheLog = true);
    std::string logNote() const;
    void scheduleRedraw();
    // Draws at once what the user's key or resize brings, and all else within the next frame.
    void redrawForUser();
    void redraw();
    bool onInput(int condition);
    void hintAtCharset(const std::vector<ScreenItem> &items);
    void onResize();

    Settings m_settings;
    std::unique_ptr<SignalWatch> m_resizeWatch;
    std::unique_ptr<CursesScreen> m_screen;
    std::unique_ptr<OutputLog> m_log;
    std::unique_ptr<TerminalPainter> m_painter;
    std::unique_ptr<PicturePainter> m_picturePainter;
    bool m_windowsVisible = false; // False while the terminal is too small.
    bool m_charsetHinted = false;
    sigc::connection m_inputWatch, m_pendingRedraw;
    std::chrono::steady_clock::time_point m_lastDrawn, m_lastUserAction;
    FrontEndDriver m_driver{*this, m_settings.onEnd};
};

} // namespace boxhost
