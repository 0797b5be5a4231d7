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

#include <algorithm>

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
        Line(line);
        return *this;
    }
    void Empty() { EndLine(); }
    void Append(const QStringList& lines)
    {
        for (const QString& line : lines)
            *this << line;
    }
    // One line from its pieces, written in place with the line end: the text grows once per line.
    template <class... P>
    void Line(const P&... pieces)
    {
        Write(Piece(pieces)..., QLatin1String("\r\n"));
    }
    // Pieces of the line being built; EndLine closes it.
    template <class... P>
    void Add(const P&... pieces)
    {
        Write(Piece(pieces)...);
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
    void EndLine() { Write(QLatin1String("\r\n")); }

    // Puts the file into the output set; throws TGenerationError when a character cannot be encoded.
    void Commit(TOutputSet& output) const;

private:
    static QStringView Piece(const QString& text) { return text; }
    static QStringView Piece(QStringView text) { return text; }
    static QLatin1String Piece(QLatin1String text) { return text; }
    static QChar Piece(QChar c) { return c; }
    static QChar Piece(char16_t c) { return QChar(c); }
    static qsizetype Length(QStringView text) { return text.size(); }
    static qsizetype Length(QLatin1String text) { return text.size(); }
    static qsizetype Length(QChar) { return 1; }
    static QChar* Copy(QChar* to, QStringView text)
    {
        return std::copy(text.begin(), text.end(), to);
    }
    static QChar* Copy(QChar* to, QLatin1String text)
    {
        for (const char c : text)
            *to++ = QChar(uchar(c));
        return to;
    }
    static QChar* Copy(QChar* to, QChar c)
    {
        *to = c;
        return to + 1;
    }
    // The pieces appended at the end of the text, its size set once.
    template <class... V>
    void Write(const V&... views)
    {
        const qsizetype at = FText.size();
        FText.resize(at + (Length(views) + ... + 0));
        QChar* to = FText.data() + at;
        ((to = Copy(to, views)), ...);
    }

    QString FPath;
    QString FText;
};
