/*
 * Keeps a tree of widgets in which a parent deletes its children, and runs a window modally. The
 * focus of a whole tree is one pointer held by its root, so show(), hide(), setFocus() and the
 * destructor all go through getRoot() to change it. Events enter at event(), pass eventFilter()
 * and then reach eventHandler(), which hands keys to keyDown() and keyUp(). exec() blocks in a
 * nested main loop until accept() or close() ends it. Other code learns of changes through the
 * signals of hostsignals.h.
 */
#include "ewidget.h"

#include <algorithm>

#include "focusorder.h"
#include "hostsignals.h"
#include "modalscope.h"

// Lives on the stack of exec() for one run. close() reaches it through m_modal, which exec()
// resets to null before this is destroyed.
struct eWidget::ModalState {
    explicit ModalState(eWidget &window) : scope(window) {}
    boxhost::ModalScope scope;
    int result = 0;
};

eWidget::eWidget(eWidget *parentWidget, int takeFocus)
    : m_parent(parentWidget), m_focusTaker(takeFocus != 0)
{
    if (m_parent)
        m_parent->m_children.push_back(this);
}

eWidget::~eWidget()
{
    // Observers of the deletion must not find this widget on the modal stack.
    boxhost::forgetModalWindow(this);
    boxhost::widgetDestroyed().emit(this);
    // Children are deleted in reverse order of creation.
    while (!m_children.empty())
        delete m_children.back();
    if (m_parent) {
        eWidget *root = getRoot();
        // This test comes after the children are gone, because deleting a focused child can move
        // the focus to this widget. The search wraps around and returns this widget itself when no
        // other can take the focus.
        if (root->m_focus == this) {
            eWidget *next = boxhost::nextFocusCandidate(root, this, +1);
            root->setFocus(next == this ? nullptr : next);
        }
        auto &siblings = m_parent->m_children;
        // The loop in the parent's destructor relies on this removal to end.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        boxhost::treeChanged().emit(m_parent);
    }
}

void eWidget::willShow() {}
void eWidget::willHide() {}
void eWidget::setPalette() {}
int eWidget::eventFilter(const eWidgetEvent &)
{
    return 0;
}
int eWidget::keyDown(int)
{
    return 0;
}
int eWidget::keyUp(int)
{
    return 0;
}
void eWidget::gotFocus() {}
void eWidget::lostFocus() {}

void eWidget::recalcClientRect()
{
    m_clientRect = eRect(ePoint{0, 0}, m_size);
}

int eWidget::eventHandler(const eWidgetEvent &event)
{
    switch (event.type) {
    case eWidgetEvent::keyPressed:
        return keyDown(event.parameter);
    case eWidgetEvent::keyReleased:
        return keyUp(event.parameter);
    default:
        return 0;
    }
}

void eWidget::redrawWidget()
{
    changed();
}

void eWidget::eraseBackground() {}

int eWidget::setProperty(const eString &property, const eString &value)
{
    if (property == "text")
        setText(value);
    else if (property == "helptext")
        setHelpText(value);
    else if (property == "shortcut")
        setShortcut(value);
    else
        return 0;
    return 1;
}

void eWidget::move(ePoint position)
{
    m_position = position;
    changed();
}

void eWidget::resize(eSize size)
{
    m_size = size;
    recalcClientRect();
    changed();
}

void eWidget::cresize(eSize client)
{
    // The frame is whatever the current client rectangle leaves of the widget. With a frame of 8
    // by 36, a client size of 100 by 50 gives an outer size of 108 by 86.
    const int frameWidth = m_size.width - m_clientRect.width();
    const int frameHeight = m_size.height - m_clientRect.height();
    resize(eSize{client.width + frameWidth, client.height + frameHeight});
}

void eWidget::setText(const eString &newText)
{
    m_text = newText;
    changed();
}

void eWidget::setHelpText(const eString &newText)
{
    m_helpText = newText;
    if (hasFocus())
        boxhost::focusMoved().emit(getRoot());
    changed();
}

void eWidget::setShortcut(const eString &keyName)
{
    m_shortcut = keyName;
    changed();
}

void eWidget::show()
{
    if (m_shown)
        return;
    willShow();
    // Set before the search, which accepts only visible widgets. A widget shown inside a hidden
    // window gets no focus yet, but showing the window later finds it.
    m_shown = true;
    eWidget *root = getRoot();
    // Some widget must have the focus whenever one can take it.
    if (!root->m_focus)
        root->setFocus(boxhost::firstFocusCandidate(root));
    changed();
}

void eWidget::hide()
{
    if (!m_shown)
        return;
    willHide();
    // Cleared before the test below, so that a focused widget anywhere inside this one counts as
    // invisible and the search skips them all. Hiding the root leaves no candidate, and the focus
    // becomes null.
    m_shown = false;
    eWidget *root = getRoot();
    if (root->m_focus && !root->m_focus->isVisible())
        root->setFocus(boxhost::nextFocusCandidate(root, root->m_focus, +1));
    changed();
}

int eWidget::exec()
{
    int result = 0;
    {
        // The end of this block takes the window off the modal stack before modalEnded is emitted,
        // so the result is copied out first.
        ModalState state(*this);
        m_modal = &state;
        event(eWidgetEvent(eWidgetEvent::execBegin));
        if (!m_focus)
            setFocus(boxhost::firstFocusCandidate(this));
        boxhost::modalStarted().emit(this);
        // This returns at once if the execBegin handler called accept().
        state.scope.run();
        event(eWidgetEvent(eWidgetEvent::execDone));
        m_modal = nullptr;
        result = state.result;
    }
    boxhost::modalEnded().emit(this);
    return result;
}

void eWidget::accept()
{
    close(0);
}

void eWidget::close(int result)
{
    // The first result stands: after close(2), a call of accept() does not turn the 2 into 0.
    if (!m_modal || m_modal->scope.ended())
        return;
    m_modal->result = result;
    m_modal->scope.quit();
}

int eWidget::event(const eWidgetEvent &event)
{
    if (int answer = eventFilter(event))
        return answer;
    return eventHandler(event);
}

bool eWidget::isVisible() const
{
    for (const eWidget *w = this; w; w = w->m_parent)
        if (!w->m_shown)
            return false;
    return true;
}

bool eWidget::hasFocus() const
{
    const eWidget *root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root->m_focus == this;
}

eWidget *eWidget::getRoot()
{
    eWidget *root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root;
}

void eWidget::setFocus(eWidget *target)
{
    eWidget *root = getRoot();
    eWidget *old = root->m_focus;
    if (old == target)
        return;
    // Stored before the callbacks run, so hasFocus() is already false for the old widget in its
    // lostFocus().
    root->m_focus = target;
    if (old)
        old->lostFocus();
    if (target)
        target->gotFocus();
    boxhost::focusMoved().emit(root);
    if (old)
        boxhost::treeChanged().emit(old);
    if (target)
        boxhost::treeChanged().emit(target);
}

void eWidget::changed()
{
    boxhost::treeChanged().emit(this);
}
