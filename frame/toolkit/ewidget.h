#pragma once

#include <sigc++/trackable.h>

#include <vector>

#include "epoint.h"
#include "estring.h"
#include "ewidgetevent.h"
#include "hostapi.h"

// A node of the host's widget tree. A widget owns its children.
class E_HOST_API eWidget : public virtual sigc::trackable {
public:
    // A top-level window has no parent. With takeFocus nonzero, the widget can get the focus.
    explicit eWidget(eWidget *parent = nullptr, int takeFocus = 0);
    eWidget(const eWidget &) = delete;
    eWidget &operator=(const eWidget &) = delete;

    // Plugins are compiled against this vtable. Do not add, remove or reorder virtual functions.
    virtual ~eWidget();
    virtual void willShow();
    virtual void willHide();
    virtual void setPalette();
    // Sees every event before eventHandler. Returns nonzero to consume it.
    virtual int eventFilter(const eWidgetEvent &event);
    virtual int keyDown(int key);
    virtual int keyUp(int key);
    virtual void gotFocus();
    virtual void lostFocus();
    virtual void recalcClientRect();
    // Returns nonzero if the event was handled.
    virtual int eventHandler(const eWidgetEvent &event);
    virtual void redrawWidget();
    virtual void eraseBackground();
    // Returns nonzero if the property is known.
    virtual int setProperty(const eString &property, const eString &value);

    void move(ePoint position);
    // Sets the outer size. The client area follows.
    void resize(eSize size);
    // Sets the size of the client area. The outer size follows.
    void cresize(eSize clientSize);
    // On a window, this sets the title.
    void setText(const eString &text);
    void setHelpText(const eString &text);
    // Names the remote key ("red", "green", ...) that activates this widget while it is shown.
    void setShortcut(const eString &keyName);
    void show();
    void hide();

    // Delivers execBegin, runs a modal loop until accept() or close(), then delivers execDone.
    // Returns the result given to close(), or 0 after accept().
    int exec();
    void accept();
    void close(int result);

    // Offers an event to eventFilter, then to eventHandler. Returns the first nonzero result.
    int event(const eWidgetEvent &event);

    const eString &getText() const { return m_text; }
    const eString &getHelpText() const { return m_helpText; }
    const eString &getShortcut() const { return m_shortcut; }
    ePoint getPosition() const { return m_position; }
    eSize getSize() const { return m_size; }
    // The rectangle is in the widget's own coordinates.
    eRect getClientRect() const { return m_clientRect; }
    // A widget is shown from its creation until hide(), whatever its ancestors are.
    bool isShown() const { return m_shown; }
    // A widget is visible if it and all its ancestors are shown.
    bool isVisible() const;
    bool takesFocus() const { return m_focusTaker; }
    bool hasFocus() const;
    eWidget *getParent() const { return m_parent; }
    const std::vector<eWidget *> &getChildren() const { return m_children; }
    eWidget *getRoot();
    // Only a top-level widget tracks the focus. Any other returns nullptr.
    eWidget *getFocus() const { return m_focus; }
    // Moves the focus within this widget's window. A null target clears it.
    void setFocus(eWidget *target);

protected:
    void setClientRect(eRect rect) { m_clientRect = rect; }
    // Tells the host that the widget needs repainting.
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
    eWidget *m_focus = nullptr;
    // This is opaque so that the header needs no main-loop library. It is set while exec() runs.
    struct ModalState;
    ModalState *m_modal = nullptr;
};
