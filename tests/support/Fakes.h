#pragma once

#include "Connectivity.h"
#include "PrintTarget.h"
#include "ReadOnlyFolder.h"
#include "Shell.h"

#include <QStringList>

#include <memory>

class QPrinter;

namespace Cinvara::Test {

// Opens nothing: records what the program handed to the desktop. Trash moves go to a folder of the
// test's own when one is set, and fail otherwise.
class RecordingShell : public Shell
{
public:
    bool openAddress(const QString& address) override;
    int lastErrorCode() const override { return failWith; }
    bool explore(const QString& folder) override;
    bool moveToTrash(const QString& path, QString* error) override;
    QString desktopFolder() const override { return desktop; }

    QStringList opened;
    QStringList explored;
    QStringList trashed;
    QString desktop;
    QString trashFolder;
    int failWith = 0; // when set, every open fails with this code (and is still recorded)
};

class FakeConnectivity : public Connectivity
{
public:
    bool isConnected() override
    {
        ++asked;
        return connected;
    }
    QString localIPv4Address() override { return localAddress; }
    bool connected = true;
    QString localAddress = QStringLiteral("192.168.1.20");
    int asked = 0;
};

// A printer that writes a PDF file instead of paper.
class PdfPrintTarget : public PrintTarget
{
public:
    explicit PdfPrintTarget(const QString& pdfPath);
    ~PdfPrintTarget() override;
    QPrinter* printer() override;

private:
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace Cinvara::Test
