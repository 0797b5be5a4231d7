#pragma once
// A generated text file being built: its path and text. The generator appends lines and commits the file
// into the generation's output set at the end; a character the file's encoding cannot hold stops the
// generation with an error naming the file.
//
// The lines go straight into one text buffer, each followed by CR LF, as the file will hold them: a large
// driver file is built without a string per line, and the commit encodes the buffer as it stands.
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QStringView>

class TOutputSet;

class TLineFile {
public:
    explicit TLineFile(QString path) : FPath(std::move(path)) {}
    const QString& Path() const { return FPath; }
    // The lines written so far (made from the text: for the few emitters that look back at what they wrote).
    QStringList Lines() const;
    // The text written so far, CR LF after every line.
    const QString& Text() const { return FText; }

    TLineFile& operator<<(const QString& line)
    {
        FText += line;
        EndLine();
        return *this;
    }
    void Empty() { EndLine(); }
    void Append(const QStringList& lines)
    {
        for (const QString& line : lines)
            *this << line;
    }
    // One line from its pieces, each appended in place.
    template <class... P>
    void Line(const P&... pieces)
    {
        Add(pieces...);
        EndLine();
    }
    // Pieces of the line being built; EndLine closes it.
    template <class... P>
    void Add(const P&... pieces)
    {
        (Put(pieces), ...);
    }
    void Put(QStringView text) { FText.append(text.data(), text.size()); }
    void Put(const QString& text) { FText += text; }
    void Put(QLatin1String text) { FText += text; }
    void Put(QChar c) { FText += c; }
    void Put(char16_t c) { FText += QChar(c); }
    // `count` spaces.
    void Pad(qsizetype count)
    {
        if (count > 0)
            FText.resize(FText.size() + count, u' ');
    }
    void EndLine() { FText += QLatin1String("\r\n"); }

    // Puts the file into the output set; throws TGenerationError when a character cannot be encoded.
    void Commit(TOutputSet& output) const;

private:
    QString FPath;
    QString FText;
};
