#pragma once

#include <QElapsedTimer>

namespace Cinvara {

// Keeps a window live during long work on its own thread: the event loop runs at most once every
// interval (about 30 ms), so the window repaints, timers fire and progress shows, without a pass
// for every item slowing the work down.
//
// User input is deferred by default: it waits in the queue until the work is over, because a click
// during a loop could start the same work again or change the very data the loop walks (the list
// being filtered, the record being filled in). A loop made to be interrupted (one with a Cancel
// button that it checks) asks for UserInput::Allowed.
class EventPump
{
public:
    enum class UserInput { Deferred, Allowed };

    explicit EventPump(UserInput input = UserInput::Deferred, int intervalMs = 30);

    // True when the interval has passed since the last run.
    bool due() const;
    // Runs the event loop when it is due.
    void keepLive();
    // Runs the event loop now (before a step that blocks, such as a network request).
    void flush();

private:
    QElapsedTimer m_sinceLast;
    UserInput m_input;
    int m_intervalMs;
};

} // namespace Cinvara
