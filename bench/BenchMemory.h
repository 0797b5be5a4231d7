#pragma once
// Memory figures of the benchmark process (Linux).
#include <QFile>
#include <cstring>

// A "VmRSS:" or "VmHWM:" line of the process status, in MB.
inline double StatusMb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}
