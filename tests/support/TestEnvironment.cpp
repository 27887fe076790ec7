/*
 * Builds a self-contained world for window tests: a private folder with app and Desktop
 * subfolders, and fake prompts, shell, connectivity, HTTP and a PDF printer, all wired into
 * services before start() creates the windows from them.
 */
#include "TestEnvironment.h"

#include "AtomicFile.h"
#include "FakeWebView.h"

#include <QDir>
#include <QFile>

namespace Cinvara::Test {

TestEnvironment::TestEnvironment()
    : now(QDate(2026, 12, 10), QTime(16, 38, 48))
{
    QDir(m_dir.path()).mkpath(QStringLiteral("app"));
    QDir(m_dir.path()).mkpath(QStringLiteral("Desktop"));
    printer = std::make_unique<PdfPrintTarget>(m_dir.filePath(QStringLiteral("printed.pdf")));
    shell.desktop = m_dir.filePath(QStringLiteral("Desktop"));
    services.prompts = &prompts;
    services.shell = &shell;
    services.connectivity = &connectivity;
    services.http = &http;
    services.printer = printer.get();
    // Given with a trailing slash, since iniPath() appends the file name straight onto the app
    // folder.
    services.useOneFolder(m_dir.filePath(QStringLiteral("app")) + QLatin1Char('/'));
    // The clock returns now at each call, so a test can move time by assigning to now.
    services.clock = [this] { return now; };
    // Windows that show pages get a recording browser; no test starts the web engine by accident.
    services.makeWebView = FakeWebView::factory(&webViews);
}

TestEnvironment::~TestEnvironment()
{
    // Runs before the members are destroyed, so the windows go while the fakes they were given
    // still exist.
    stop();
}

QString TestEnvironment::iniPath() const
{
    return appFolder() + QStringLiteral("Options.ini");
}

void TestEnvironment::writeIni(const QByteArray& content) const
{
    writeFileAtomically(iniPath(), content);
}

QByteArray TestEnvironment::readIni() const
{
    QFile file(iniPath());
    // A missing or unreadable file reads as empty, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

Forms& TestEnvironment::start()
{
    forms = createAllWindows(services);
    return *forms;
}

void TestEnvironment::stop()
{
    forms.reset();
}

} // namespace Cinvara::Test
