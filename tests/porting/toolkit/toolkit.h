// A second host's toolkit. It declares only what docs/porting.md asks for. Its class sizes, member
// offsets and vtable order all differ from boxhost's on purpose.
#pragma once

#include <sigc++/sigc++.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using eString = std::string;

struct ePoint {
    long x, y;
};

struct eSize {
    long width, height;
};

// The origin is fixed at 0,0, so right() and bottom() equal the size: a width of 400 gives 400,
// not 399.
struct eRect {
    int left() const { return 0; }
    int top() const { return 0; }
    int right() const { return size.width; }
    int bottom() const { return size.height; }

    eSize size;
};

// An aggregate with a single field, which lets the host write {eWidgetEvent::execBegin} where an
// event is expected.
struct eWidgetEvent {
    enum { execBegin = 3, execDone = 4 };
    int type;
};

// The sigc::trackable base lets slots made with sigc::mem_fun on a widget disconnect themselves
// when it is destroyed.
struct eWidget : virtual sigc::trackable {
    explicit eWidget(eWidget *parent);
    // Declared ahead of the destructor, which settles its place in the vtable; host and plugins
    // must be rebuilt together if the order changes.
    virtual int eventHandler(const eWidgetEvent &event);
    virtual ~eWidget();

    void move(ePoint position);
    void resize(eSize size);
    void cresize(eSize size);
    void setText(const eString &text);
    void setHelpText(const eString &text);
    void setShortcut(const eString &keyName);
    void show();
    void hide();
    int exec();
    void accept();
    const eString &getText() const { return m_text; }
    eRect getClientRect() const { return {m_size}; }

    // Never read; it only shifts the offsets of the members after it.
    char m_padding[200] = {};
    eString m_shortcut;
    eString m_text;
    eSize m_size{};
    ePoint m_position{};
    // Widgets start out shown, so one that is never hidden appears in the host's printout.
    bool m_shown = true;
    bool m_accepted = false;
    // Owns the children, which are destroyed along with their parent.
    std::vector<std::unique_ptr<eWidget>> m_children;
};

struct eWindow : eWidget {
    explicit eWindow(int);
};

struct eDecoWidget : eWidget {
    using eWidget::eWidget;
    void loadDeco();
};

struct eLabel : eDecoWidget {
    eLabel(eWidget *parent, int, int, const char *deco);
    void setFlags(int flags);
    void setShortcutPixmap(const eString &keyName);
};

struct eButton : eLabel {
    eButton(eWidget *parent, eLabel *, int, const char *deco);
    // Returned by reference, so that a plugin connects to the very signal the host emits for the
    // green key.
    sigc::signal<void()> &signalSelected() { return m_selected; }

    sigc::signal<void()> m_selected;
};

struct eCheckbox : eButton {
    eCheckbox(eWidget *parent, int checked, int, bool, const char *deco);
    void setCheck(int checked);
    int isChecked() const { return m_checked; }

    int m_checked;
};

struct eStatusBar : eDecoWidget {
    eStatusBar(eWidget *parent, const char *deco);
};

// Left incomplete, since it is only passed around as a pointer; the host defines eApp as nullptr.
struct eMainLoop;
extern eMainLoop *eApp;

struct eTimer {
    explicit eTimer(eMainLoop *loop);
    void start(long msec, bool singleShot);
    void stop();
    bool isActive() const { return m_active; }
    sigc::signal<void()> &signalTimeout() { return m_timeout; }

    char m_padding[100] = {};
    sigc::signal<void()> m_timeout;
    // Set by start() and cleared by stop(), with no clock behind it: the host never emits
    // m_timeout.
    bool m_active = false;
};

struct eConsoleAppContainer {
    explicit eConsoleAppContainer(const eString &command);
    virtual ~eConsoleAppContainer();
    bool running() const { return m_pipe != nullptr; }
    void kill();
    sigc::signal<void(int)> &signalAppClosed() { return m_appClosed; }
    sigc::signal<void(eString)> &signalDataAvail() { return m_dataAvail; }

    sigc::signal<void(int)> m_appClosed;
    sigc::signal<void(eString)> m_dataAvail;
    // Opened by popen in the constructor and closed by pclose once the host's modal loop has read
    // it to the end.
    std::FILE *m_pipe;
};
