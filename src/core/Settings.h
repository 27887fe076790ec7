#pragma once

#include <QList>
#include <QString>

namespace Cinvara {

class IniFile;

// Names of the settings file, its sections and keys.
namespace Ini {
inline const QString FileName = QStringLiteral("Options.ini");
inline const QString Settings = QStringLiteral("Settings");
inline const QString Html = QStringLiteral("HTML");
inline const QString Services = QStringLiteral("Services");

inline const QString SavingPath = QStringLiteral("SavingPath");
inline const QString SavingFavPath = QStringLiteral("SavingFavPath");
inline const QString Tab1Save = QStringLiteral("Tab1_Save");
inline const QString Tab1ReadOnly = QStringLiteral("Tab1_ReadOnly");
inline const QString Tab2ReadOnly = QStringLiteral("Tab2_ReadOnly");
inline const QString Tab3AutoPlay = QStringLiteral("Tab3_AutoPlay");
inline const QString Tab3VideoOnly = QStringLiteral("Tab3_VideoOnly");
inline const QString BackgroundImage = QStringLiteral("Background Image");
inline const QString BckTab1Used = QStringLiteral("BckTab1Used");
inline const QString BckTab2Used = QStringLiteral("BckTab2Used");
inline const QString Theme = QStringLiteral("Theme");
inline const QString BckTab1 = QStringLiteral("BckTab1");
inline const QString BckTab2 = QStringLiteral("BckTab2");
inline const QString BckTab1P = QStringLiteral("BckTab1P");
inline const QString BckTab2P = QStringLiteral("BckTab2P");
inline const QString PortableMode = QStringLiteral("Portable Mode");

// The one table of defaults, for a key that is absent and for a settings file made anew (the paths
// default to the application folder, the background paths to nothing).
struct FlagDefault
{
    QString key;
    bool value;
};
// The yes/no settings in the order a new settings file holds them.
const QList<FlagDefault>& flagDefaults();
// The default of one yes/no setting; false for a key that is not one.
bool defaultFlag(const QString& key);
constexpr int DefaultTheme = 3;
} // namespace Ini

// Addresses of the outside services, in the [Services] section. Each is a full address with its
// scheme; an absent or empty key gives the built-in default. Users (and tests) add them by hand.
namespace Service {
inline const QString OMDb = QStringLiteral("OMDb");
inline const QString OMDbApiKey = QStringLiteral("OMDbApiKey");
inline const QString WebSearch = QStringLiteral("WebSearch");
inline const QString ReviewSite = QStringLiteral("ReviewSite");
inline const QString TitlePages = QStringLiteral("TitlePages");
inline const QString VideoSite = QStringLiteral("VideoSite");
inline const QString DownloadSite = QStringLiteral("DownloadSite");
inline const QString UpdateSite = QStringLiteral("UpdateSite");
inline const QString AddressLookup = QStringLiteral("AddressLookup");
inline const QString HelpDocument = QStringLiteral("HelpDocument");
inline const QString AuthorAddress = QStringLiteral("AuthorAddress");

// The built-in address for a key of [Services]; empty for the API key and the author address.
QString defaultAddress(const QString& key);
} // namespace Service

// The configured address for key (without a trailing "/", since the program appends paths that
// start with one), or the built-in default.
QString serviceAddress(const IniFile& ini, const QString& key);

// The application folder always ends with "/".
QString withTrailingSeparator(const QString& folder);

} // namespace Cinvara
