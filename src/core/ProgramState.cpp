/*
 * Holds the portable flag and its indicator text; setPortable always emits portableChanged.
 */
#include "ProgramState.h"

namespace Cinvara {

void ProgramState::setPortable(bool on)
{
    m_portable = on;
    emit portableChanged(on);
}

QString ProgramState::portableText(bool on)
{
    return on ? QStringLiteral("Portable mode on") : QStringLiteral("Portable mode off");
}

} // namespace Cinvara
