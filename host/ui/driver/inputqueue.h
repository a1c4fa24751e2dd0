#pragma once

#include <sigc++/connection.h>
#include <sigc++/trackable.h>

#include <deque>
#include <functional>

namespace boxhost {

// Delivers one input per main-loop iteration, so that the effects of a key, such as a window
// closing, happen before the next key.
class InputQueue : public sigc::trackable {
public:
    // An input is dropped if deliverable returns false when its turn comes.
    explicit InputQueue(std::function<bool()> deliverable = {});
    ~InputQueue();
    InputQueue(const InputQueue &) = delete;
    InputQueue &operator=(const InputQueue &) = delete;

    // key is an eKey.
    void push(int key);
    // Queues other input, such as a click, in order with the keys.
    void push(std::function<void()> input);
    void clear();

private:
    void schedule();
    void deliver();

    std::function<bool()> m_deliverable;
    std::deque<std::function<void()>> m_pending;
    sigc::connection m_source;
};

} // namespace boxhost
