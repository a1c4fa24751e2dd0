#include "inputqueue.h"

#include <sigc++/functors/mem_fun.h>

#include "deferredinvoke.h"
#include "keys.h"

namespace boxhost {

InputQueue::InputQueue(std::function<bool()> deliverable) : m_deliverable(std::move(deliverable)) {}

InputQueue::~InputQueue()
{
    clear();
}

void InputQueue::push(int key)
{
    push([key] { pressKey(key); });
}

void InputQueue::push(std::function<void()> input)
{
    m_pending.push_back(std::move(input));
    schedule();
}

void InputQueue::clear()
{
    m_source.disconnect();
    m_pending.clear();
}

void InputQueue::schedule()
{
    if (m_pending.empty() || m_source.connected())
        return;
    m_source = deferredInvoke(sigc::mem_fun(*this, &InputQueue::deliver));
}

void InputQueue::deliver()
{
    if (m_pending.empty())
        return;
    const auto input = std::move(m_pending.front());
    m_pending.pop_front();
    // A key may open a modal window, whose loop then runs inside this call. The next key needs a
    // source of its own.
    m_source.disconnect();
    if (!m_deliverable || m_deliverable())
        input();
    schedule();
}

} // namespace boxhost
