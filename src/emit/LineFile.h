#pragma once
// A generated text file being built: its path and lines. The generator appends lines and commits the file
// into the generation's output set at the end; a character the file's encoding cannot hold stops the
// generation with an error naming the file.
#include <QString>
#include <QStringList>

class TOutputSet;

class TLineFile {
public:
    explicit TLineFile(QString path) : FPath(std::move(path)) {}
    const QString& Path() const { return FPath; }
    const QStringList& Lines() const { return FLines; }

    TLineFile& operator<<(const QString& line)
    {
        FLines << line;
        return *this;
    }
    void Empty() { FLines << QString(); }
    void Append(const QStringList& lines) { FLines << lines; }

    // Puts the file into the output set; throws TGenerationError when a character cannot be encoded.
    void Commit(TOutputSet& output) const;

private:
    QString FPath;
    QStringList FLines;
};
