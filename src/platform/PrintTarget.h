#pragma once

#include <memory>

class QPrinter;

namespace Cinvara {

// The one printer every window prints on; "Printer Setup" changes it for all printing. Tests hand
// out a printer that writes a PDF file.
class PrintTarget
{
public:
    virtual ~PrintTarget() = default;
    virtual QPrinter* printer() = 0;
};

class SystemPrintTarget : public PrintTarget
{
public:
    SystemPrintTarget();
    ~SystemPrintTarget() override;
    QPrinter* printer() override;

private:
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace Cinvara
