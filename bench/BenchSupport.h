#pragma once

// What the benchmarks share: the median of a run of measures, and a collection folder to time.

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>

namespace Cinvara::Bench {

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Fills folder with pairs of small records and posters, "Title 000000.txt" and ".jpg" onwards.
inline void makePairs(const QString& folder, int pairs)
{
    QDir().mkpath(folder);
    const QByteArray text = "Title\r\n\r\nTYPE\r\nmovie\r\n";
    for (int i = 0; i < pairs; ++i) {
        const QString base = folder + QStringLiteral("/Title %1").arg(i, 6, 10, QLatin1Char('0'));
        for (const char* ext : {".txt", ".jpg"}) {
            QFile file(base + QLatin1String(ext));
            file.open(QIODevice::WriteOnly);
            file.write(text);
        }
    }
}

} // namespace Cinvara::Bench
