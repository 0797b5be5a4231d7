#pragma once
// Makes a folder refuse new files for the lifetime of the object: by its permissions, or for root (whom
// permissions do not stop) by the immutable attribute where the file system has one.
#include <QFile>
#include <QProcess>
#include <QString>
#include <unistd.h>

class TReadOnlyFolder {
public:
    explicit TReadOnlyFolder(const QString& folder) : FFolder(folder)
    {
        if (::geteuid() == 0) {
            FImmutable = QProcess::execute("chattr", {"+i", folder}) == 0;
            FActive = FImmutable;
        } else {
            FActive = QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
    }
    ~TReadOnlyFolder()
    {
        if (FImmutable)
            QProcess::execute("chattr", {"-i", FFolder});
        else
            QFile::setPermissions(FFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    TReadOnlyFolder(const TReadOnlyFolder&) = delete;
    TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;
    bool Active() const { return FActive; }

private:
    QString FFolder;
    bool FImmutable = false;
    bool FActive = false;
};
