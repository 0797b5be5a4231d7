#pragma once
// Opening addresses, documents and folders, and starting programs. Programs start only with an argument
// list, never through a shell command string. Tests install TRecordingShell.
#include <QString>
#include <QStringList>

class IShellService {
public:
    virtual ~IShellService() = default;
    virtual bool OpenUrl(const QString& url) = 0;
    virtual bool OpenDocument(const QString& path) = 0;
    virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
    // Shows a file in the file manager (opens its folder).
    virtual bool RevealFile(const QString& path) = 0;
};

class TDesktopShell : public IShellService {
public:
    bool OpenUrl(const QString& url) override;
    bool OpenDocument(const QString& path) override;
    bool StartProgram(const QString& program, const QStringList& arguments) override;
    bool RevealFile(const QString& path) override;
};

class TRecordingShell : public IShellService {
public:
    QStringList Calls; // "url:<u>", "open:<p>", "start:<program> <args...>", "reveal:<p>"
    bool Succeed = true;
    bool OpenUrl(const QString& url) override { Calls << QStringLiteral("url:") + url; return Succeed; }
    bool OpenDocument(const QString& path) override { Calls << QStringLiteral("open:") + path; return Succeed; }
    bool StartProgram(const QString& program, const QStringList& arguments) override
    {
        Calls << (QStringList{QStringLiteral("start:") + program} + arguments).join(u' ');
        return Succeed;
    }
    bool RevealFile(const QString& path) override { Calls << QStringLiteral("reveal:") + path; return Succeed; }
};

IShellService& Shell();
void SetShell(IShellService* shell);
