// Cinvara as an installed desktop program: what cmake --install puts where, checked by the desktop's
// own validators, and where an installed program (its folder read-only) keeps its files.
#include "Main.h"
#include "ProgramFolders.h"
#include "ReadOnlyFolder.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Cinvara;
using namespace Cinvara::Test;

Q_DECLARE_METATYPE(Cinvara::Button)

namespace {

const QString kAppId = QStringLiteral("org.cinvara.Cinvara");

// Runs a program to its end; its exit code, or -1 when it could not start. Output goes to *output.
int run(const QString& program, const QStringList& arguments, QString* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return -1;
    process.waitForFinished(120000);
    *output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The value of a key of a desktop entry's [Desktop Entry] group.
QString desktopValue(const QByteArray& entry, const QString& key)
{
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(entry)).captured(1).trimmed();
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void installedFilesValidate();
    void filesOfAnInstalledProgram_data();
    void filesOfAnInstalledProgram();

private:
    QTemporaryDir m_prefix;
    QTemporaryDir m_home;
};

void TestInstall::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    QVERIFY(m_home.isValid());
    // The user's folders of this run, open to the unprivileged user the read-only rows become.
    QVERIFY(QFile::setPermissions(m_home.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
    ::chmod(QFile::encodeName(m_home.path()).constData(), 01777);
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path() + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path() + QStringLiteral("/data")));
}

void TestInstall::installedFilesValidate()
{
    QString output;
    QCOMPARE(run(QStringLiteral(CINVARA_CMAKE),
                 {QStringLiteral("--install"), QStringLiteral(CINVARA_BUILD_DIR), QStringLiteral("--prefix"),
                  m_prefix.path()},
                 &output),
             0);
    const QDir prefix(m_prefix.path());
    const QString binary = prefix.filePath(QStringLiteral("bin/cinvara"));
    const QString entry = prefix.filePath(QStringLiteral("share/applications/%1.desktop").arg(kAppId));
    const QString metainfo = prefix.filePath(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId));
    QVERIFY2(QFileInfo(binary).isExecutable(), qPrintable(output));

    // The desktop's own validators accept both files as installed.
    QVERIFY2(run(QStringLiteral("desktop-file-validate"), {entry}, &output) == 0, qPrintable(output));
    QVERIFY2(run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo},
                 &output) == 0,
             qPrintable(output));

    // They name each other, the program and the icon consistently.
    const QByteArray desktop = fileBytes(entry);
    QCOMPARE(desktopValue(desktop, QStringLiteral("Exec")), QStringLiteral("cinvara"));
    QCOMPARE(desktopValue(desktop, QStringLiteral("Icon")), kAppId);
    const QByteArray component = fileBytes(metainfo);
    QVERIFY(component.contains("<id>" + kAppId.toUtf8() + "</id>"));
    QVERIFY(component.contains("<launchable type=\"desktop-id\">" + kAppId.toUtf8() + ".desktop</launchable>"));
    QVERIFY(component.contains("<release version=\"1.7.1.1\""));
    const QString icon = prefix.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(kAppId));
    QSvgRenderer renderer(icon);
    QVERIFY2(renderer.isValid(), qPrintable(icon));
    QCOMPARE(renderer.defaultSize(), QSize(64, 64));
}

void TestInstall::filesOfAnInstalledProgram_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("run from its own folder: everything beside it") << false;
    QTest::newRow("installed, folder read-only: the user's folders") << true;
}

void TestInstall::filesOfAnInstalledProgram()
{
    QFETCH(bool, readOnly);
    TestEnvironment env;
    const QString program = env.appFolder();
    const QString config = m_home.path() + QStringLiteral("/config/Cinvara/");
    const QString data = m_home.path() + QStringLiteral("/data/Cinvara/");
    QDir(m_home.path() + QStringLiteral("/config")).removeRecursively();
    QDir(m_home.path() + QStringLiteral("/data")).removeRecursively();
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QLatin1Char('/');
    // Only this run's own home is ever cleared.
    QVERIFY2(pictures.startsWith(m_home.path() + QLatin1Char('/')), qPrintable(pictures));
    QDir(pictures).removeRecursively();

    ProgramFolders folders;
    {
        std::unique_ptr<ReadOnlyFolder> locked;
        if (readOnly) {
            locked = std::make_unique<ReadOnlyFolder>(program);
            if (!locked->effective())
                QSKIP("The program folder cannot be made read-only here");
        }
        folders = locateProgramFolders(program);
    }
    QCOMPARE(folders.installed, readOnly);
    QCOMPARE(folders.program, program);
    QCOMPARE(folders.settings, readOnly ? config : program);
    QCOMPARE(folders.application, readOnly ? data : program);
    QCOMPARE(folders.screenshots, readOnly ? pictures : program);
    for (const QString& folder : {folders.settings, folders.application, folders.screenshots})
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
    useProgramFolders(env.services, folders);

    // First start: no settings yet, every option at its default; Save puts them where they belong.
    TForm1* w = env.start().Form1;
    QVERIFY(env.prompts.calls.isEmpty());
    QCOMPARE(w->collectionFolder(), folders.application);
    QVERIFY(!w->CheckBox4->isChecked());
    w->CheckBox4->setChecked(true);
    env.prompts.answer(PromptType::Plain);
    w->Button16Click();
    QCOMPARE(env.prompts.texts().last(), QStringLiteral("Options are saved."));
    QVERIFY(QFileInfo::exists(folders.settings + QStringLiteral("Options.ini")));
    QCOMPARE(QFileInfo::exists(program + QStringLiteral("Options.ini")), !readOnly);
    QCOMPARE(QFileInfo::exists(config), readOnly);

    // A screenshot goes to the pictures folder of an installed program, and says so.
    env.prompts.answer(PromptType::Titled, Button::Yes).answer(PromptType::Plain);
    w->Panel2DblClick();
    const QStringList shots = QDir(folders.screenshots).entryList({QStringLiteral("Screenshot_*.bmp")});
    QCOMPARE(shots.size(), 1);
    QVERIFY(env.prompts.texts().last().endsWith(readOnly ? QStringLiteral(" saved to ") + folders.screenshots
                                                         : QStringLiteral(" saved to the application folder")));
    if (readOnly)
        QVERIFY(QDir(program).entryList({QStringLiteral("Screenshot_*.bmp")}).isEmpty());

    // The next start reads them back from there, asking nothing.
    env.stop();
    env.prompts.clear();
    w = env.start().Form1;
    QVERIFY(env.prompts.calls.isEmpty());
    QVERIFY(w->CheckBox4->isChecked());
    QCOMPARE(env.prompts.pending(), 0);
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
