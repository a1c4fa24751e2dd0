// The keys of the remote a front end has read and not yet delivered: each goes to the window the
// viewer sees in a round of the main loop of its own, so that what a key sets off (a window
// closing, output) comes before the next key. Owns the keys waiting and its main-loop source.
#pragma once

#include <sigc++/connection.h>
#include <sigc++/trackable.h>

#include <deque>
#include <functional>

#include "hostapi.h"

namespace boxhost {

class E_HOST_API keyQueue : public sigc::trackable {
public:
    // deliverable is asked as each key's turn comes; a key it answers false for is dropped (a
    // window the viewer cannot see takes no keys). Without it, every key is delivered.
    explicit keyQueue(std::function<bool()> deliverable = {});
    ~keyQueue();
    keyQueue(const keyQueue &) = delete;
    keyQueue &operator=(const keyQueue &) = delete;

    // key (an eKey) waits behind the ones pushed before it.
    void push(int key);
    // Queues other input, such as a click, in order with the keys.
    void push(std::function<void()> input);
    // Every key still waiting is dropped.
    void clear();

private:
    void schedule();
    void deliver();

    std::function<bool()> m_deliverable;
    std::deque<std::function<void()>> m_pending;
    sigc::connection m_source;
};

} // namespace boxhost
