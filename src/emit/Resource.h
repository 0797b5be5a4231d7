#pragma once
// The external resource file: fonts and pictures of a project in one binary file for the board's memory
// card ("RSC" 01 00 00 00, an optional directory, then the data of every entry), with a declaration file
// that gives the program each resource's offset. Everything is built in memory and handed to the
// generation's output set only when all of it succeeded.
#include "emit/EmitContext.h"
#include "emit/ImageList.h"
#include "emit/OutputSet.h"
#include "platform/picture/Picture.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// A failure while building the resource file (a font's code that is not numbers, a picture that cannot be
// had); SaveResourceFile turns it into its result 1.
class TResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A growable byte stream with a position, as the resource file is written (headers are patched).
class TByteStream {
public:
    qint64 Position() const { return FPosition; }
    qint64 Size() const { return FData.size(); }
    void Seek(qint64 position) { FPosition = std::clamp<qint64>(position, 0, FData.size()); }
    void SeekEnd() { FPosition = FData.size(); }
    void Write(const QByteArray& bytes);
    void WriteByte(uint8_t value) { Write(QByteArray(1, char(value))); }
    void WriteLe16(quint16 value);
    void WriteLe32(quint32 value);
    const QByteArray& Data() const { return FData; }

private:
    QByteArray FData;
    qint64 FPosition = 0;
};

class TREntry {
public:
    // Called every time the offset is set.
    std::function<void(TREntry&)> OnOffsetChanged;
    quint32 Offset() const { return FOffset; }
    void SetOffset(quint32 value);
    qint64 HeaderPosition = 0;
    uint8_t HeaderLength = 0;
    uint8_t KindAndFlags = 0;   // kind in bits 0-6, 0x80 on the last entry
    quint32 Size = 0;
    QString Name;
    QString Extension;

    // Records the position and writes the directory header (name cut to 200, extension to 10 characters).
    void WriteHeader(TByteStream& stream);

private:
    quint32 FOffset = 0;
};

struct TRObject {
    TREntry Entry;
    QByteArray Data;                       // a font's bytes
    std::shared_ptr<TImageInfo> Image;     // the image-list entry of a picture
};

// What a font item hands the font-code callback (for example the component that shows the font).
using TFontObject = TDiagramControl*;

class TResource {
public:
    using TFontCodeProc = std::function<void(TFontObject font, QStringList& lines, QString& name)>;
    using TFontCodeMethod = std::function<void(TFontObject font, QStringList& lines, QString& name, TLanguage language)>;
    using TTextProc = std::function<void(const QString&)>;
    // The picture of a component of the image list and the path of its file; false when it has none.
    using TPictureSource = std::function<bool(TImageUser user, TPicture& picture, QString& path)>;

    explicit TResource(const TEmitContext& context) : FContext(context) {}

    // One form of each callback at a time: setting one clears the other.
    void SetFontCodeProc(TFontCodeProc proc) { FFontCodeProc = std::move(proc); FFontCodeMethod = nullptr; }
    void SetFontCodeMethod(TFontCodeMethod method) { FFontCodeMethod = std::move(method); FFontCodeProc = nullptr; }
    void SetImageFormatProc(TTextProc proc) { FImageFormatProc = std::move(proc); FImageFormatMethod = nullptr; }
    void SetImageFormatMethod(TTextProc method) { FImageFormatMethod = std::move(method); FImageFormatProc = nullptr; }
    void SetSavedProc(TTextProc proc) { FSavedProc = std::move(proc); FSavedMethod = nullptr; }
    void SetSavedMethod(TTextProc method) { FSavedMethod = std::move(method); FSavedProc = nullptr; }
    void SetPictureSource(TPictureSource source) { FPictureSource = std::move(source); }

    // The fonts to write (text and object per font) and the images (copied from the generator's list).
    QList<QPair<QString, TFontObject>> Fonts;
    TMyImageList Images;

    int AddResource(int kind, const QString& name, const QString& declaredName, const QStringList* codeLines,
                    const QString& extension);
    int AddEntry(const QString& name, const QString& extension, const QString& declaredName,
                 const QStringList* codeLines)
    {
        return AddResource(0, name, declaredName, codeLines, extension);
    }
    // The bytes of a font's code: every line but the first and the last, values split at commas and
    // blanks (CR, LF and TAB count as blanks), comments cut. A piece that is not a number throws.
    static void ParseCodeBytes(QByteArray& data, const QStringList& lines, TLanguage language);

    int WritePicture(TByteStream& stream, TImageUser user, TRObject& object);
    int WriteBitmap(TByteStream& stream, const TPicture& picture, TRObject& object);
    int WriteJpeg(TByteStream& stream, const TPicture& picture, TRObject& object);
    QString ResourceImageExtension(const QString& path) const;
    void EntryOffsetChanged(TREntry& entry);

    // Builds the resource file and the declaration files for the base path and adds them to output.
    // 0 on success; 1 when anything failed: nothing is added and the saved callback is not called.
    int SaveResourceFile(const QString& basePath, TOutputSet& output);
    QString LastError() const { return FLastError; }

    // The resource file's name: the base path's folder, the first eight characters of its file name cut
    // before its first ".", then ".RES".
    static QString ResourceFileName(const QString& basePath);

    int Count() const { return int(FObjects.size()); }
    const TRObject& Object(int index) const { return *FObjects.at(size_t(index)); }
    const QStringList& DeclarationLines() const { return FDeclarationLines; }
    const QStringList& HeaderLines() const { return FHeaderLines; }

private:
    void CallImageFormat(const QString& extension) const;

    TEmitContext FContext;
    TFontCodeProc FFontCodeProc;
    TFontCodeMethod FFontCodeMethod;
    TTextProc FImageFormatProc, FImageFormatMethod, FSavedProc, FSavedMethod;
    TPictureSource FPictureSource;
    std::vector<std::unique_ptr<TRObject>> FObjects;
    QStringList FDeclarationLines;
    QList<const TREntry*> FDeclarationEntries;
    QStringList FHeaderLines;
    QList<const TREntry*> FHeaderEntries;
    int FDeclarationWidth = 0;
    int FHeaderWidth = 0;
    QString FLastError;
};
