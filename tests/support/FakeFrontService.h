#pragma once

#include "FakeFrontPeer.h"
#include "TrustFakeHost.h"

#include <memory>
#include <string>

// The fake front service on a started, trusted host (its CA written into folder), knowing one
// account; null when the host does not start.
inline std::shared_ptr<fakes::FakeFrontPeer> StartFrontWithAccount(fakes::FakeServerHost& host,
                                                                   const QString& folder,
                                                                   const std::string& user,
                                                                   const std::string& password) {
    auto front = std::make_shared<fakes::FakeFrontPeer>();
    host.AddPeer(front);
    if (!StartTrustedHost(host, folder))
        return nullptr;
    front->Account().AddUser(user, password);
    return front;
}
