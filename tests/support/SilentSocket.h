#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

// A Unix socket that is listened on and never read: the kernel takes each
// connection, and nothing ever answers, as from a server that hangs. With its
// backlog filled, as a frozen server's fills, the kernel takes no more, and a
// blocking connect() waits for ever.
class TSilentSocket
{
public:
    explicit TSilentSocket(const QString& path) : Fd(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        Address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        Listening = Fd >= 0 && name.size() < qsizetype(sizeof(Address.sun_path));
        if (Listening) {
            std::copy(name.begin(), name.end(), Address.sun_path);
            Listening = bind(Fd, AddressOf(), sizeof(Address)) == 0 && listen(Fd, 4) == 0;
        }
    }
    ~TSilentSocket()
    {
        for (const int client : Waiting) {
            close(client);
        }
        if (Fd >= 0) {
            close(Fd);
        }
    }
    TSilentSocket(const TSilentSocket&) = delete;
    TSilentSocket& operator=(const TSilentSocket&) = delete;

    bool IsListening() const { return Listening; }

    // Connects until the kernel takes no more; false if it does not stop.
    bool FillBacklog()
    {
        if (listen(Fd, 0) != 0) {
            return false;
        }
        while (Waiting.size() < 64) {
            const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (connect(client, AddressOf(), sizeof(Address)) != 0) {
                const bool full = errno == EAGAIN;
                close(client);
                return full;
            }
            Waiting.push_back(client);
        }
        return false;
    }

private:
    sockaddr* AddressOf() { return reinterpret_cast<sockaddr*>(&Address); }

    int Fd;
    sockaddr_un Address{};
    bool Listening = false;
    std::vector<int> Waiting;
};
