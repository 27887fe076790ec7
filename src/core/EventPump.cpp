#include "EventPump.h"

#include <QCoreApplication>

namespace Cinvara {

EventPump::EventPump(UserInput input, int intervalMs)
    : m_input(input)
    , m_intervalMs(intervalMs)
{
    m_sinceLast.start();
}

void EventPump::keepLive()
{
    if (m_sinceLast.elapsed() >= m_intervalMs)
        flush();
}

void EventPump::flush()
{
    QCoreApplication::processEvents(m_input == UserInput::Deferred ? QEventLoop::ExcludeUserInputEvents
                                                                   : QEventLoop::AllEvents);
    m_sinceLast.restart();
}

} // namespace Cinvara
