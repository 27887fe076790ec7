#include "PrintTarget.h"

#include <QPrinter>

namespace Cinvara {

SystemPrintTarget::SystemPrintTarget() = default;
SystemPrintTarget::~SystemPrintTarget() = default;

QPrinter* SystemPrintTarget::printer()
{
    // Created on first use: looking up the system's printers can take a moment.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

} // namespace Cinvara
