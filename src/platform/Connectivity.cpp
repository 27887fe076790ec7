/*
 * Answers whether the computer is online from what the system reports, never by sending a request:
 * Qt's network information backend is asked first, and only when it is missing or unsure are the
 * interfaces and their addresses inspected. The local address comes from resolving the computer's
 * own host name.
 */
#include "Connectivity.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInformation>
#include <QNetworkInterface>

namespace Cinvara {

namespace {

bool routable(const QHostAddress& address)
{
    // Loopback and link-local addresses exist without any network, so they prove no connection.
    if (address.isLoopback() || address.isNull())
        return false;
    if (address.isLinkLocal())
        return false;
    return true;
}

bool anInterfaceIsConnected()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        const auto entries = iface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            if (routable(entry.ip()))
                return true;
        }
    }
    return false;
}

} // namespace

bool SystemConnectivity::isConnected()
{
    // Loading is tried once per process; later calls reuse whatever backend, if any, was loaded.
    static bool triedBackend = false;
    if (!triedBackend) {
        triedBackend = true;
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    }
    if (QNetworkInformation* info = QNetworkInformation::instance()) {
        switch (info->reachability()) {
        // Site and Local count too, so a local network alone is treated as a connection.
        case QNetworkInformation::Reachability::Online:
        case QNetworkInformation::Reachability::Site:
        case QNetworkInformation::Reachability::Local:
            return true;
        case QNetworkInformation::Reachability::Disconnected:
            return false;
        // Unknown falls through to the interface scan, as does the absence of a backend.
        case QNetworkInformation::Reachability::Unknown:
            break;
        }
    }
    return anInterfaceIsConnected();
}

QString SystemConnectivity::localIPv4Address()
{
    // The system's resolver answers for its own name from its hosts file, without the network.
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    for (const QHostAddress& address : info.addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return QString();
}

} // namespace Cinvara
