// eWidget: a node of the host's widget tree. A widget owns its children (deleted with it), keeps
// its geometry, texts, shown state and focus, and runs a modal loop through exec()/accept().
#pragma once

#include <sigc++/trackable.h>

#include <vector>

#include "epoint.h"
#include "estring.h"
#include "ewidgetevent.h"
#include "hostapi.h"

class E_HOST_API eWidget : public virtual sigc::trackable {
public:
    // Creates a widget under parent (nullptr for a top-level window), which takes ownership.
    // takeFocus nonzero lets the widget receive the focus when it is shown.
    explicit eWidget(eWidget *parent = nullptr, int takeFocus = 0);
    eWidget(const eWidget &) = delete;
    eWidget &operator=(const eWidget &) = delete;

    // The virtual operations below form the binary interface plugins are built against: their
    // order and number are fixed. Host-only behaviour goes into non-virtual members.
    virtual ~eWidget();
    virtual void willShow();
    virtual void willHide();
    virtual void setPalette();
    // Sees every event before eventHandler; nonzero means consumed.
    virtual int eventFilter(const eWidgetEvent &event);
    virtual int keyDown(int key);
    virtual int keyUp(int key);
    virtual void gotFocus();
    virtual void lostFocus();
    virtual void recalcClientRect();
    // Handles an event; nonzero means handled.
    virtual int eventHandler(const eWidgetEvent &event);
    virtual void redrawWidget();
    virtual void eraseBackground();
    // Sets a named property from its text form; nonzero means the property is known.
    virtual int setProperty(const eString &property, const eString &value);

    void move(ePoint position);
    // Sets the outer size; the client area follows (see recalcClientRect).
    void resize(eSize size);
    // Sets the client-area size; the outer size follows.
    void cresize(eSize clientSize);
    // The widget's caption; on a window, its title.
    void setText(const eString &text);
    void setHelpText(const eString &text);
    // Names the remote key ("red", "green", ...) that activates this widget while it is shown.
    void setShortcut(const eString &keyName);
    void show();
    void hide();

    // Runs the modal loop: delivers execBegin, dispatches until accept() or close(), delivers
    // execDone and returns the result given to close() (0 for accept()).
    int exec();
    void accept();
    void close(int result);

    // Offers an event to eventFilter, then to eventHandler; returns the first nonzero answer.
    int event(const eWidgetEvent &event);

    const eString &getText() const { return m_text; }
    const eString &getHelpText() const { return m_helpText; }
    const eString &getShortcut() const { return m_shortcut; }
    ePoint getPosition() const { return m_position; }
    eSize getSize() const { return m_size; }
    // The client area in the widget's own coordinates, as (left, top, right, bottom).
    eRect getClientRect() const { return m_clientRect; }
    // The widget's own shown flag: set at creation and by show(), cleared by hide().
    bool isShown() const { return m_shown; }
    // Shown, and so are all its ancestors.
    bool isVisible() const;
    bool takesFocus() const { return m_focusTaker; }
    bool hasFocus() const;
    eWidget *getParent() const { return m_parent; }
    const std::vector<eWidget *> &getChildren() const { return m_children; }
    // The top-level widget this one belongs to.
    eWidget *getRoot();
    // The focused widget below this top-level widget, or nullptr.
    eWidget *getFocus() const { return m_focus; }
    // Moves the focus of this widget's root to target (a focus taker below it) or clears it.
    void setFocus(eWidget *target);

protected:
    // For recalcClientRect overrides: where the client area lies in the widget's coordinates.
    void setClientRect(eRect rect) { m_clientRect = rect; }
    // Tells the host that something a painter or observer sees has changed.
    void changed();

private:
    eWidget *m_parent;
    std::vector<eWidget *> m_children;
    ePoint m_position;
    eSize m_size;
    eRect m_clientRect;
    eString m_text;
    eString m_helpText;
    eString m_shortcut;
    bool m_shown = true;
    bool m_focusTaker;
    eWidget *m_focus = nullptr; // meaningful on the root only
    // The modal loop while exec() runs; opaque so that this header needs no main-loop library.
    struct ModalState;
    ModalState *m_modal = nullptr;
};
