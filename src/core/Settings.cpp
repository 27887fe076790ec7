/*
 * Supplies the defaults of the settings file and the outside service addresses. The yes/no
 * defaults live in one ordered list that defaultFlag searches in turn. serviceAddress reads
 * [Services], falls back to the built-in address when the trimmed value is empty, and strips
 * trailing slashes from every key but the API key and the author address.
 */
#include "Settings.h"

#include "IniFile.h"

#include <QHash>

namespace Cinvara {

const QList<Ini::FlagDefault>& Ini::flagDefaults()
{
    static const QList<FlagDefault> defaults{
        {Tab1Save, false},    {Tab1ReadOnly, true},  {Tab2ReadOnly, true},
        {Tab3AutoPlay, true}, {Tab3VideoOnly, true}, {BackgroundImage, true},
        {BckTab1Used, false}, {BckTab2Used, false},  {PortableMode, false},
    };
    return defaults;
}

bool Ini::defaultFlag(const QString& key)
{
    for (const FlagDefault& flag : flagDefaults()) {
        if (flag.key == key)
            return flag.value;
    }
    return false;
}

QString Service::defaultAddress(const QString& key)
{
    static const QHash<QString, QString> defaults = {
        {OMDb, QStringLiteral("http://www.omdbapi.com")},
        {WebSearch, QStringLiteral("https://www.google.com")},
        {ReviewSite, QStringLiteral("http://www.rottentomatoes.com")},
        {TitlePages, QStringLiteral("https://www.imdb.com")},
        {VideoSite, QStringLiteral("https://www.youtube.com")},
        {DownloadSite, QStringLiteral("http://www.ssyoutube.com")},
        {UpdateSite, QStringLiteral("https://www.cinvara.org/update")},
        {AddressLookup, QStringLiteral("https://ipinfo.io")},
        {HelpDocument, QStringLiteral("https://www.cinvara.org/help/Cinvara.pdf")},
    };
    // value() gives an empty string for a key missing from the table, such as OMDbApiKey or
    // AuthorAddress.
    return defaults.value(key);
}

QString serviceAddress(const IniFile& ini, const QString& key)
{
    QString value = ini.readString(Ini::Services, key, QString()).trimmed();
    if (value.isEmpty())
        value = Service::defaultAddress(key);
    if (key != Service::OMDbApiKey && key != Service::AuthorAddress) {
        while (value.endsWith(QLatin1Char('/')))
            value.chop(1);
    }
    return value;
}

QString withTrailingSeparator(const QString& folder)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

} // namespace Cinvara
