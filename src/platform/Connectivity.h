#pragma once

#include <QString>

namespace Cinvara {

// Whether the system reports a network connection. No request is sent.
class Connectivity
{
public:
    virtual ~Connectivity() = default;
    virtual bool isConnected() = 0;
    // The first IPv4 address registered for this computer's own host name, dotted; empty when there
    // is none.
    virtual QString localIPv4Address() = 0;
};

// Asks the system's network information backend (NetworkManager, GLib) where one is available;
// otherwise looks for an interface that is up, running, not loopback and has a routable address.
class SystemConnectivity : public Connectivity
{
public:
    bool isConnected() override;
    QString localIPv4Address() override;
};

} // namespace Cinvara
