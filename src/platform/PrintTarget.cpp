#include "PrintTarget.h"

#include <QPrinter>

namespace Cinvara {

SystemPrintTarget::SystemPrintTarget() = default;
SystemPrintTarget::~SystemPrintTarget() = default;

QPrinter* SystemPrintTarget::printer()
{
    // Created on first use: looking up the system's printers can take a moment.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return m_printer.get();
    }
    // Between jobs a printer should be idle. One whose job could not start (no printer chosen yet)
    // can stay "active" or "in error" for good and then refuses every later choice and job; a fresh
    // printer with the same choices takes its place.
    const QPrinter::PrinterState state = m_printer->printerState();
    if (state == QPrinter::Active || state == QPrinter::Error || state == QPrinter::Aborted) {
        const QPrinter& old = *m_printer;
        auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
        fresh->setOutputFormat(old.outputFormat());
        if (old.outputFormat() == QPrinter::NativeFormat && !old.printerName().isEmpty())
            fresh->setPrinterName(old.printerName());
        fresh->setOutputFileName(old.outputFileName());
        fresh->setPageLayout(old.pageLayout());
        fresh->setCopyCount(old.copyCount());
        fresh->setColorMode(old.colorMode());
        fresh->setDuplex(old.duplex());
        fresh->setDocName(old.docName());
        m_printer = std::move(fresh);
    }
    return m_printer.get();
}

} // namespace Cinvara
