// A backup of N records (a text of about 1 KB and a real JPEG poster of about 30 KB each) into a new
// ZIP archive, as the backup window makes it (the folder listed, the archive written aside, synced
// and renamed), against "zip -1 -q -r" of the same folder, measured in the same run. Prints the
// medians and their ratio for 200, 2,000 and 10,000 records, and what the check of the archive takes.
// Arguments: [records...] [xRUNS], for example "200 2000 x5".
#include "BenchSupport.h"
#include "ZipArchive.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Cinvara;
using Cinvara::Bench::median;

namespace {

// Posters differ in their pixels: a gradient under grain, so that they neither compress to nothing
// nor are pure noise, as photographs are. Returns about 30 KB of JPEG.
QByteArray makePoster(int seed)
{
    QImage image(240, 360, QImage::Format_RGB32);
    QRandomGenerator random(quint32(seed) + 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(random.bounded(56)) - 28;
            line[x] = qRgb(qBound(0, (x + seed * 13) % 256 + grain, 255), qBound(0, (y + seed * 7) % 256 + grain, 255),
                           qBound(0, ((x + y) / 2 + seed) % 256 + grain, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

QByteArray makeRecord(int i)
{
    return "Title & Co #" + QByteArray::number(i) + "\r\n\r\nTYPE\r\nmovie\r\n\r\nYEAR\r\n" +
        QByteArray::number(1950 + i % 70) +
        "\r\n\r\nGENRE\r\nCrime, Drama\r\n\r\nRATED\r\nR\r\n\r\nRELEASED\r\n15 Dec 1995\r\n\r\nRUNTIME\r\n" +
        QByteArray::number(80 + i % 100) +
        " min\r\n\r\nDIRECTOR\r\nSomeone Else\r\n\r\nWRITER\r\nSomeone Else\r\n\r\nACTORS\r\nOne Actor, Two "
        "Actor, Three Actor\r\n\r\nLANGUAGE\r\nEnglish, Spanish\r\n\r\nCOUNTRY\r\nUnited States\r\n\r\nAWARDS\r\n14 "
        "wins & 16 nominations\r\n\r\nMETASCORE\r\n76\r\n\r\nIMDB RATING\r\n8.3\r\n\r\nIMDB VOTES\r\n700,000\r\n\r\n"
        "IMDB ID\r\ntt" +
        QByteArray::number(1000000 + i) +
        "\r\n\r\nPLOT\r\nA group of high-end professional thieves start to feel the heat from the LAPD when "
        "they unknowingly leave a clue at their latest heist, while a detective walks the streets at night "
        "and the city sleeps on, unaware of what is about to happen.\r\n\r\nANY\r\n\r\n";
}

void makeCollection(const QString& folder, int records, const QList<QByteArray>& posters)
{
    QDir().mkpath(folder);
    for (int i = 0; i < records; ++i) {
        const QString base = folder + QStringLiteral("/Title & Co #%1").arg(i, 6, 10, QLatin1Char('0'));
        QFile text(base + QStringLiteral(".txt"));
        text.open(QIODevice::WriteOnly);
        text.write(makeRecord(i));
        QFile poster(base + QStringLiteral(".jpg"));
        poster.open(QIODevice::WriteOnly);
        poster.write(posters.at(i % posters.size()));
    }
}

// What the window hands over: every file of the folder, by name.
QList<ZipEntry> listCollection(const QString& folder)
{
    QList<ZipEntry> entries;
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    entries.reserve(names.size());
    for (const QString& name : names)
        entries.append(ZipEntry{folder + QLatin1Char('/') + name, name});
    return entries;
}

double mebibytes(const QString& path)
{
    return double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    int runs = 3;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args.at(i).startsWith(QLatin1Char('x')))
            runs = qMax(1, args.at(i).mid(1).toInt());
        else
            sizes << qMax(1, args.at(i).toInt());
    }
    if (sizes.isEmpty())
        sizes = {200, 2000, 10000};

    QList<QByteArray> posters;
    for (int i = 0; i < 64; ++i)
        posters << makePoster(i);
    qint64 posterBytes = 0;
    for (const QByteArray& poster : posters)
        posterBytes += poster.size();

    QTextStream out(stdout);
    out << "posters of " << posterBytes / posters.size() / 1024 << " KB on average; " << runs << " runs\n";
    out << "records\tzip -1 ms\tbackup ms\tratio\tcheck ms\tzip MiB\tbackup MiB\n";
    for (int records : sizes) {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/films");
        const QString zipped = dir.path() + QStringLiteral("/zip.zip");
        const QString backup = dir.path() + QStringLiteral("/backup.zip");
        makeCollection(folder, records, posters);

        QList<double> zipMs, backupMs, checkMs;
        for (int run = 0; run < runs; ++run) {
            QFile::remove(zipped);
            QFile::remove(backup);
            const auto timeZip = [&] {
                QElapsedTimer timer;
                timer.start();
                QProcess zip;
                zip.setWorkingDirectory(folder);
                zip.start(
                    QStringLiteral("zip"),
                    {QStringLiteral("-1"), QStringLiteral("-q"), QStringLiteral("-r"), zipped, QStringLiteral(".")});
                zip.waitForFinished(-1);
                zipMs << timer.nsecsElapsed() / 1e6;
                if (zip.exitCode() != 0)
                    out << "zip failed: " << zip.readAllStandardError() << '\n';
            };
            const auto timeBackup = [&] {
                QElapsedTimer timer;
                timer.start();
                const QList<ZipEntry> entries = listCollection(folder);
                ZipProgress progress;
                QString error;
                if (!writeZipArchive(backup, entries, &progress, &error))
                    out << error << '\n';
                backupMs << timer.nsecsElapsed() / 1e6;
                timer.restart();
                if (!verifyZipArchive(backup, entries, &progress, &error))
                    out << error << '\n';
                checkMs << timer.nsecsElapsed() / 1e6;
            };
            // Taking turns first, so that neither always finds the other's writes still being flushed.
            if (run % 2 == 0) {
                timeZip();
                timeBackup();
            } else {
                timeBackup();
                timeZip();
            }
        }
        const double z = median(zipMs);
        const double b = median(backupMs);
        out << records << '\t' << QString::number(z, 'f', 1) << '\t' << QString::number(b, 'f', 1) << '\t'
            << QString::number(b / z, 'f', 2) << '\t' << QString::number(median(checkMs), 'f', 1) << '\t'
            << QString::number(mebibytes(zipped), 'f', 1) << '\t' << QString::number(mebibytes(backup), 'f', 1) << '\n';
        out.flush();
    }
    out << "target: a backup within 0.5x of zip -1 -q -r\n";
    return 0;
}
