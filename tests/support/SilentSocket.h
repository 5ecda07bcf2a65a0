#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// A Unix socket that is listened on and never read: the kernel takes each
// connection, and nothing ever answers, as from a server that hangs.
class TSilentSocket
{
public:
    explicit TSilentSocket(const QString& path) : Fd(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        Listening = Fd >= 0 && name.size() < qsizetype(sizeof(address.sun_path));
        if (Listening) {
            std::copy(name.begin(), name.end(), address.sun_path);
            Listening = bind(Fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                        listen(Fd, 4) == 0;
        }
    }
    ~TSilentSocket()
    {
        if (Fd >= 0) {
            close(Fd);
        }
    }
    TSilentSocket(const TSilentSocket&) = delete;
    TSilentSocket& operator=(const TSilentSocket&) = delete;

    bool IsListening() const { return Listening; }

private:
    int Fd;
    bool Listening = false;
};
