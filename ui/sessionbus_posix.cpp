// SPDX-License-Identifier: MIT
#include "sessionbus.h"

#include <QByteArray>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace blattwart {

namespace {

// A path as a D-Bus address value: the bytes D-Bus leaves as they are, every other one as %XX.
QByteArray addressValue(const QByteArray &path)
{
    static const char hex[] = "0123456789abcdef";
    QByteArray value;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z')
            || (byte >= 'A' && byte <= 'Z') || byte == '-' || byte == '_' || byte == '/' || byte == '.'
            || byte == '\\' || byte == '*';
        if (plain) {
            value += c;
        } else {
            value += '%';
            value += hex[byte >> 4];
            value += hex[byte & 0xf];
        }
    }
    return value;
}

} // namespace

void avoidSessionBusAutolaunch()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return; // the session says where its bus is
    // Where libdbus looks before it autolaunches: the user's bus in the runtime folder.
    const QByteArray runtimeGiven = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray runtime = runtimeGiven.isEmpty()
        ? QByteArrayLiteral("/run/user/").append(QByteArray::number(static_cast<qulonglong>(getuid())))
        : runtimeGiven;
    const QByteArray socket = QByteArray(runtime).append("/bus");
    struct stat status {};
    if (!runtimeGiven.isEmpty() && stat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode))
        return; // libdbus finds it there itself
    // Either the user's socket (found without the runtime variable) or a path where no bus
    // listens: a connection there fails at once, and nothing is forked.
    const QByteArray address = QByteArrayLiteral("unix:path=").append(addressValue(socket));
    setenv("DBUS_SESSION_BUS_ADDRESS", address.constData(), 1);
}

} // namespace blattwart
