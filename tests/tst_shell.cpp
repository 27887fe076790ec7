/*
 * Checks createDesktopShortcut against a RecordingShell whose desktop field points into a
 * temporary folder. The data-driven test makes a target file, executable or not, and writes a
 * launcher for it. It then reads the .desktop text back for its Type, Comment and Path lines and
 * its executable bit, and calls again to see the existing launcher kept as it was. A second test
 * points the desktop at a folder that does not exist and expects a failure with a message and no
 * folder created.
 */
#include "Fakes.h"
#include "Shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Cinvara;

class TestShell : public QObject
{
    Q_OBJECT
private slots:
    void shortcutWrittenOnce_data();
    void shortcutWrittenOnce();
    void shortcutNeedsADesktop();
};

// Each row ties the target to a launcher type: the executable program is expected to give
// Type=Application, the plain page Type=Link.
void TestShell::shortcutWrittenOnce_data()
{
    QTest::addColumn<QString>("targetName");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<QString>("typeLine");
    QTest::newRow("the program") << QStringLiteral("cinvara") << true << QStringLiteral("Type=Application");
    QTest::newRow("an album page") << QStringLiteral("index.html") << false << QStringLiteral("Type=Link");
}

void TestShell::shortcutWrittenOnce()
{
    QFETCH(QString, targetName);
    QFETCH(bool, executable);
    QFETCH(QString, typeLine);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Both folders must exist before the call. The space in the program folder name is kept as is
    // in the expected Path line.
    QDir(dir.path()).mkpath(QStringLiteral("Desktop"));
    QDir(dir.path()).mkpath(QStringLiteral("program folder"));
    const QString target = dir.filePath(QStringLiteral("program folder/") + targetName);
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    if (executable)
        QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner);

    Test::RecordingShell shell;
    shell.desktop = dir.filePath(QStringLiteral("Desktop"));
    QVERIFY(createDesktopShortcut(shell, target));

    // The launcher is named after the target's file name with .desktop added, so index.html gives
    // index.html.desktop.
    const QString link = shell.desktop + QLatin1Char('/') + targetName + QStringLiteral(".desktop");
    QFile written(link);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    written.close();
    QVERIFY(text.contains(typeLine));
    QVERIFY(text.contains(QStringLiteral("Comment=Description ...\n")));
    QVERIFY(
        text.contains(QStringLiteral("Path=") + dir.filePath(QStringLiteral("program folder")) + QLatin1Char('\n')));
    QVERIFY(QFileInfo(link).isExecutable());

    // A second press finds the launcher and leaves it alone.
    QVERIFY(QFile::setPermissions(link, QFile::ReadOwner | QFile::WriteOwner));
    // Overwriting the launcher by hand makes any rewrite visible. The second call must fail with
    // an "already exists" error, leave "mine" in place and leave exactly one file on the desktop,
    // hidden files counted.
    QFile edited(link);
    QVERIFY(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
    edited.write("mine");
    edited.close();
    QString error;
    QVERIFY(!createDesktopShortcut(shell, target, &error));
    QVERIFY(error.contains(QStringLiteral("already exists")));
    QVERIFY(edited.open(QIODevice::ReadOnly));
    QCOMPARE(edited.readAll(), QByteArray("mine"));
    QCOMPARE(QDir(shell.desktop).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestShell::shortcutNeedsADesktop()
{
    QTemporaryDir dir;
    Test::RecordingShell shell;
    shell.desktop = dir.filePath(QStringLiteral("no such Desktop"));
    QString error;
    QVERIFY(!createDesktopShortcut(shell, QStringLiteral("/usr/bin/true"), &error));
    QVERIFY(!error.isEmpty());
    // The failed call must not create the missing desktop folder.
    QVERIFY(!QFileInfo::exists(shell.desktop));
}

QTEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"
