/*
 * Limits runs of the Qt event loop: the timer started in the constructor measures time since the
 * last run and flush restarts it, so keepLive runs the loop at most once per interval.
 */
#include "EventPump.h"

#include <QCoreApplication>

namespace Cinvara {

EventPump::EventPump(UserInput input, int intervalMs)
    : m_input(input)
    , m_intervalMs(intervalMs)
{
    m_sinceLast.start();
}

bool EventPump::due() const
{
    return m_sinceLast.elapsed() >= m_intervalMs;
}

void EventPump::keepLive()
{
    if (due())
        flush();
}

void EventPump::flush()
{
    // When input is deferred, user input events stay queued.
    QCoreApplication::processEvents(m_input == UserInput::Deferred ? QEventLoop::ExcludeUserInputEvents
                                                                   : QEventLoop::AllEvents);
    m_sinceLast.restart();
}

} // namespace Cinvara
