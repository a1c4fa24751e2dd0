#include "keyqueue.h"

#include <sigc++/functors/mem_fun.h>

#include "keys.h"
#include "soon.h"

namespace boxhost {

keyQueue::keyQueue(std::function<bool()> deliverable) : m_deliverable(std::move(deliverable)) {}

keyQueue::~keyQueue()
{
    clear();
}

void keyQueue::push(int key)
{
    m_keys.push_back(key);
    schedule();
}

void keyQueue::clear()
{
    m_source.disconnect();
    m_keys.clear();
}

void keyQueue::schedule()
{
    if (m_keys.empty() || m_source.connected())
        return;
    m_source = soon(sigc::mem_fun(*this, &keyQueue::deliver));
}

void keyQueue::deliver()
{
    if (m_keys.empty())
        return;
    const int key = m_keys.front();
    m_keys.pop_front();
    // A key that opens another modal window runs its loop in here: the next key must get a
    // source of its own, not wait for this one.
    m_source.disconnect();
    if (!m_deliverable || m_deliverable())
        pressKey(key);
    schedule();
}

} // namespace boxhost
