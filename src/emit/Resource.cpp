/*
 * Builds the binary resource file in memory together with the source lines that declare where its
 * entries start. SaveResourceFile registers fonts and then images through AddResource, which
 * parses font code at once and prepares a declaration without a value. It then writes the optional
 * directory, appends the data and goes back to fill in offsets and sizes. Setting an entry's
 * offset fires a callback that completes its declaration line, so the entries must be registered
 * first: the alignment width is the longest line known by then. Failures travel as exceptions up
 * to SaveResourceFile, which keeps the text and returns 1.
 */
#include "emit/Resource.h"

#include "platform/FileUtils.h"
#include "emit/PictureCode.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// One byte holds the header length, and with these two limits the longest header is 12 + 200 + 10
// = 222 bytes.
constexpr int MaxNameInFile = 200;
constexpr int MaxExtensionInFile = 10;

// Gives eight upper-case digits, so 31 becomes 0000001F. The callers put the 0x in front
// themselves, which keeps its x in lower case.
QString Hex8(quint32 value)
{
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

// Offsets and picture sizes are stored in 32 bits. The last position that passes is 4294967295;
// anything above it stops the save instead of wrapping round.
quint32 ToOffset(qint64 position)
{
    if (position > qint64(0xFFFFFFFFu))
        throw TResourceError("The resource file is larger than 4 GB.");
    return quint32(position);
}

} // namespace

void TByteStream::Write(const QByteArray& bytes)
{
    // Bytes that fall inside the existing data replace it and the rest is appended. With 20 bytes
    // held and the position at 18, a write of 5 replaces 2, appends 3 and leaves the position at
    // 23. This lets a header be patched without moving the data behind it.
    const qint64 overlap = std::min<qint64>(bytes.size(), FData.size() - FPosition);
    if (overlap > 0)
        FData.replace(FPosition, overlap, bytes.left(overlap));
    if (overlap < bytes.size())
        FData.append(bytes.mid(std::max<qint64>(overlap, 0)));
    FPosition += bytes.size();
}

void TByteStream::WriteLe16(quint16 value)
{
    // Low byte first whatever the byte order of the host: 0x1234 is written as 34 12.
    QByteArray b(2, '\0');
    b[0] = char(value & 0xFF);
    b[1] = char(value >> 8);
    Write(b);
}

void TByteStream::WriteLe32(quint32 value)
{
    // Same order as WriteLe16, so 0x00000107 becomes 07 01 00 00.
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((value >> (8 * i)) & 0xFF);
    Write(b);
}

// The callback runs even when the value is unchanged, and EntryOffsetChanged appends the value to
// the declaration line. A second call for the same entry would therefore give its line two values.
void TREntry::SetOffset(quint32 value)
{
    FOffset = value;
    if (OnOffsetChanged)
        OnOffsetChanged(*this);
}

void TREntry::WriteHeader(TByteStream& stream)
{
    // Kept so that SaveResourceFile can return here and fill in the offset and the size once the
    // data is written.
    HeaderPosition = stream.Position();
    const QByteArray name = Name.left(MaxNameInFile).toLatin1();
    const QByteArray extension = Extension.left(MaxExtensionInFile).toLatin1();
    // The 12 counts the fixed bytes: length 1, kind 1, offset 4, size 4 and one length byte each
    // for name and extension. A name of 5 and an extension of 3 characters give 20.
    HeaderLength = uint8_t(12 + name.size() + extension.size());
    stream.WriteByte(HeaderLength);
    stream.WriteByte(KindAndFlags);
    stream.WriteLe32(FOffset);
    stream.WriteLe32(Size);
    stream.WriteByte(uint8_t(name.size()));
    stream.Write(name);
    stream.WriteByte(uint8_t(extension.size()));
    stream.Write(extension);
}

int TResource::AddResource(int kind, const QString& name, const QString& declaredName,
                           const QStringList* codeLines, const QString& extension)
{
    auto object = std::make_unique<TRObject>();
    TREntry& entry = object->Entry;
    // The top bit is left free because SaveResourceFile uses it to mark the last entry.
    entry.KindAndFlags = uint8_t(kind & 0x7F);
    entry.Name = name;
    entry.Extension = extension;
    if (codeLines) {
        ParseCodeBytes(object->Data, *codeLines, FContext.Language);
        entry.Size = quint32(object->Data.size());
    }

    // The identifier is the word before the separator in the first code line, so that the
    // declaration carries the font's own name. In C, "const char Font1[] = {" is cut at the "=",
    // blanks are skipped backwards, the word "Font1[]" is taken and its bracket dropped, which
    // leaves Font1.
    QString identifier;
    if (codeLines && !codeLines->isEmpty()) {
        const QString& line = codeLines->first();
        qsizetype separator = -1;
        if (FContext.IsPascal())
            separator = line.indexOf(u':');
        else if (FContext.IsBasic()) {
            separator = line.indexOf(QStringLiteral(" as "));
            if (separator >= 0)
                ++separator;
        } else
            separator = line.indexOf(u'=');
        if (separator >= 0) {
            qsizetype end = separator;
            while (end > 0 && line[end - 1] == u' ')
                --end;
            qsizetype start = end;
            while (start > 0 && line[start - 1] != u' ')
                --start;
            identifier = line.mid(start, end - start);
            const qsizetype bracket = identifier.indexOf(u'[');
            if (bracket >= 0)
                identifier.truncate(bracket);
        }
    }
    // Pictures come without code lines and end up here, as does a font whose first line has no
    // separator.
    if (identifier.isEmpty())
        identifier = declaredName.isEmpty() ? name : declaredName;
    entry.Name = identifier;

    QString declaration;
    if (FContext.IsPascal())
        declaration = QStringLiteral("const ") + identifier + QStringLiteral(": dword");
    else if (FContext.IsBasic())
        declaration = QStringLiteral("const ") + identifier + QStringLiteral(" as longword");
    else
        declaration = QStringLiteral("const unsigned long ") + identifier;
    // The line and its entry share one index in two parallel lists; EntryOffsetChanged relies on
    // that to find the line. The value is still missing at this point.
    FDeclarationLines.append(declaration);
    FDeclarationEntries.append(&entry);
    FDeclarationWidth = std::max(FDeclarationWidth, int(declaration.size()));
    if (FContext.IsC()) {
        const QString header = QStringLiteral("#define ") + identifier;
        FHeaderLines.append(header);
        FHeaderEntries.append(&entry);
        FHeaderWidth = std::max(FHeaderWidth, int(header.size()));
    }
    // The callback holds the address of this TResource, so the object must stay where it is once
    // it has entries.
    entry.OnOffsetChanged = [this](TREntry& e) { EntryOffsetChanged(e); };
    // The entry lives on the heap behind a unique_ptr, so the pointers kept in the entry lists
    // stay valid when this vector grows.
    FObjects.push_back(std::move(object));
    return int(FObjects.size()) - 1;
}

void TResource::ParseCodeBytes(QByteArray& data, const QStringList& lines, TLanguage language)
{
    // Without a line between the first and the last there are no values. The data stays empty,
    // which SaveResourceFile reports as an error for a font.
    if (lines.size() < 3)
        return;
    const QString comment = language == TLanguage::Basic ? QStringLiteral("'") : QStringLiteral("//");
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        QString line = lines[i];
        const qsizetype at = line.indexOf(comment);
        if (at >= 0)
            line.truncate(at);
        for (QChar& c : line)
            if (c == u'\r' || c == u'\n' || c == u'\t')
                c = u' ';
        // Empty pieces are skipped, so a comma followed by a blank, or one at the end of a line,
        // adds nothing. The line "0x1F, 12," gives the two bytes 1F 0C.
        for (const QString& piece : line.split(QRegularExpression(QStringLiteral("[, ]")), Qt::SkipEmptyParts)) {
            bool ok = false;
            qlonglong value = 0;
            if (piece.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
                value = piece.mid(2).toLongLong(&ok, 16);
            else
                value = piece.toLongLong(&ok, 10);
            if (!ok)
                throw TResourceError(
                    QCoreApplication::translate("Resource", "\"%1\" in a font's code is not a number.").arg(piece).toStdString());
            // The low eight bits are kept and a larger number is not refused: 0x1FF is stored as
            // FF.
            data.append(char(value & 0xFF));
        }
    }
}

void TResource::CallImageFormat(const QString& extension) const
{
    // The setters clear the other form, so at most one of the two is set and the order of the
    // tests does not matter. With neither set the call does nothing.
    if (FImageFormatProc)
        FImageFormatProc(extension);
    else if (FImageFormatMethod)
        FImageFormatMethod(extension);
}

int TResource::WritePicture(TByteStream& stream, TImageUser user, TRObject& object)
{
    TPicture picture;
    QString path;
    // The result is 0 here too, although nothing was written. SaveResourceFile notices this by the
    // unchanged size of the stream.
    if (!FPictureSource || !FPictureSource(user, picture, path))
        return 0;
    if (path.isEmpty() && object.Image)
        path = object.Image->Path;
    const QString extension = ExtensionOfPath(path);
    CallImageFormat(QString(extension).remove(u'.'));
    // The path's extension decides, not the entry's: a JPEG that is to be converted has an entry
    // extension of bmp but still goes to WriteJpeg, which passes it on.
    if (extension.compare(u".bmp", Qt::CaseInsensitive) == 0)
        WriteBitmap(stream, picture, object);
    else if (extension.compare(u".jpg", Qt::CaseInsensitive) == 0 ||
             extension.compare(u".jpeg", Qt::CaseInsensitive) == 0)
        WriteJpeg(stream, picture, object);
    return 0;
}

int TResource::WriteBitmap(TByteStream& stream, const TPicture& picture, TRObject& object)
{
    if (picture.IsNull())
        throw TResourceError(QCoreApplication::translate("Resource", "The picture of \"%1\" cannot be read: %2")
                                 .arg(object.Entry.Name, picture.Error()).toStdString());
    // The bitmap's own palette; in an EVE project a coloured entry makes the picture 16 bits without one.
    int bitsPerPixel = picture.Depth();
    QStringList entries;
    ReadBitmapPalette(FContext, picture, bitsPerPixel, &entries);
    std::vector<uint16_t> palette;
    for (const QString& entry : entries)
        palette.push_back(uint16_t(entry.toUInt()));
    // Pixels of 16 bits and more start their record at an even position. At position 1235 one zero
    // byte is written and the offset becomes 1236, so the padding must come before SetOffset.
    if (bitsPerPixel >= 16 && stream.Position() % 2 == 1)
        stream.WriteByte(0);
    object.Entry.SetOffset(ToOffset(stream.Position()));
    TBitmapRecord record;
    if (FContext.IsFT800Project)
        record.Format = bitsPerPixel == 1 ? 1 : bitsPerPixel == 4 ? 2 : bitsPerPixel == 8 ? 3 : 7;
    else
        record.Format = uint8_t(bitsPerPixel >= 24 ? 16 : bitsPerPixel);
    // Depths above 16 are stored with 16 bits per pixel, so a 24-bit picture gets Depth 16. Pixels
    // are packed with this reduced depth, not with the one the picture came with.
    record.Width = picture.Width();
    record.Height = picture.Height();
    record.Depth = bitsPerPixel >= 16 ? 16 : bitsPerPixel;
    record.Palette = palette;
    record.Pixels = PackBitmapPixels(picture, record.Depth, palette);
    stream.Write(record.Bytes());
    // Measured from the entry's offset, so a padding byte in front is not counted.
    object.Entry.Size = ToOffset(stream.Position() - object.Entry.Offset());
    return 0;
}

int TResource::WriteJpeg(TByteStream& stream, const TPicture& picture, TRObject& object)
{
    // ResourceImageExtension looks at the same flag, which keeps the extension in the directory in
    // step with the data written here. Without the flag the picture's original bytes go into the
    // file unchanged.
    if (FContext.Jpeg2Bmp)
        return WriteBitmap(stream, picture, object);
    const QByteArray& bytes = picture.OriginalBytes();
    if (bytes.isEmpty())
        throw TResourceError(QCoreApplication::translate("Resource", "The picture of \"%1\" has no data.")
                                 .arg(object.Entry.Name).toStdString());
    object.Entry.SetOffset(ToOffset(stream.Position()));
    stream.Write(bytes);
    object.Entry.Size = quint32(bytes.size());
    return 0;
}

QString TResource::ResourceImageExtension(const QString& path) const
{
    QString extension = ExtensionOfPath(path);
    extension.remove(u'.');
    if (FContext.Jpeg2Bmp && (extension.compare(u"jpg", Qt::CaseInsensitive) == 0 ||
                              extension.compare(u"jpeg", Qt::CaseInsensitive) == 0))
        return QStringLiteral("bmp");
    return extension;
}

void TResource::EntryOffsetChanged(TREntry& entry)
{
    // Completes the declaration prepared by AddResource. In C, with a longest line of 26
    // characters, the 24 of "const unsigned long Logo" are padded with two blanks and then get " =
    // 0x0000001F;" for offset 31.
    const qsizetype i = FDeclarationEntries.indexOf(&entry);
    if (i < 0)
        return;
    QString& line = FDeclarationLines[i];
    const QString value = Hex8(entry.Offset());
    if (FContext.IsC()) {
        line = line.leftJustified(FDeclarationWidth, u' ');
        const qsizetype h = FHeaderEntries.indexOf(&entry);
        if (h >= 0)
            FHeaderLines[h] = FHeaderLines[h].leftJustified(FHeaderWidth, u' ') + QStringLiteral(" 0x") + value;
    } else {
        // Here the padding goes in front of the type instead of the end, so the types line up as
        // well as the values.
        const QString marker = FContext.IsPascal() ? QStringLiteral(": ") : QStringLiteral(" as ");
        const qsizetype at = line.indexOf(marker);
        if (at >= 0 && line.size() < FDeclarationWidth)
            line.insert(at, QString(FDeclarationWidth - line.size(), u' '));
    }
    line += QStringLiteral(" = 0x") + value;
    if (!FContext.IsBasic())
        line += u';';
}

QString TResource::ResourceFileName(const QString& basePath)
{
    return FolderOfPath(basePath) + ExtractFileNameWithoutExt(basePath).left(8) + QStringLiteral(".RES");
}

int TResource::SaveResourceFile(const QString& basePath, TOutputSet& output)
{
    // Entries and declaration lines are not emptied here, so one TResource serves one save.
    FLastError.clear();
    try {
        TByteStream stream;
        // The length is given because the signature contains zero bytes; without it the array
        // would end at the first of them.
        stream.Write(QByteArray("RSC\x01\x00\x00\x00", 7));

        QStringList lines;
        for (const auto& font : Fonts) {
            lines.clear();
            QString name = font.first;
            if (FFontCodeProc)
                FFontCodeProc(font.second, lines, name);
            else if (FFontCodeMethod)
                FFontCodeMethod(font.second, lines, name, FContext.Language);
            AddEntry(name, QStringLiteral("fnt"), QString(), &lines);
            // An entry without data would match neither branch of the data loop below and would
            // keep a declaration without a value.
            if (FObjects.back()->Data.isEmpty())
                throw TResourceError(
                    QCoreApplication::translate("Resource", "The font \"%1\" gave no data.").arg(name).toStdString());
        }
        for (int i = 0; i < Images.Count(); ++i) {
            const std::shared_ptr<TImageInfo> image = Images.Entry(i);
            const QString extension = ExtensionOfPath(image->Path).toLower();
            // Only bitmaps and JPEG pictures have data; any other entry would get a declaration without
            // a value.
            if (extension != u".bmp" && extension != u".jpg" && extension != u".jpeg")
                continue;
            AddEntry(ExtractFileNameWithoutExt(image->Path), ResourceImageExtension(image->Path),
                     image->Identifier, nullptr);
            FObjects.back()->Image = image;
        }

        // This has to wait until the last entry is known and must precede the headers, since the
        // later patch rewrites the offset and the size but not this byte.
        if (!FObjects.empty())
            FObjects.back()->Entry.KindAndFlags |= 0x80;
        // The whole directory comes before the first data byte, so the positions taken below are
        // final. Offsets are still zero in it.
        if (FContext.FileSystem)
            for (auto& object : FObjects)
                object->Entry.WriteHeader(stream);

        for (auto& object : FObjects) {
            TREntry& entry = object->Entry;
            if (!object->Data.isEmpty()) {
                entry.SetOffset(ToOffset(stream.Position()));
                entry.Size = quint32(object->Data.size());
                stream.Write(object->Data);
            } else if (const QString ext = entry.Extension.toLower(); ext == u"bmp" || ext == u"jpg" || ext == u"jpeg") {
                const TImageUser user =
                    object->Image && !object->Image->Users.isEmpty() ? object->Image->Users.first() : nullptr;
                const qint64 sizeBefore = stream.Size();
                WritePicture(stream, user, *object);
                // A picture that wrote nothing would leave a declaration without a value.
                if (stream.Size() == sizeBefore)
                    throw TResourceError(QCoreApplication::translate("Resource", "The picture \"%1\" could not be written.")
                                             .arg(object->Image ? object->Image->Path : entry.Name).toStdString());
            }
            if (FContext.FileSystem) {
                // Skips the length byte and the kind byte to reach the offset, which the size
                // follows directly.
                stream.Seek(entry.HeaderPosition + 2);
                stream.WriteLe32(entry.Offset());
                stream.WriteLe32(entry.Size);
                // Without this the next entry's data would overwrite the directory.
                stream.SeekEnd();
            }
        }

        // The files are gathered in a set of their own, so an error in any of the texts leaves the
        // caller's output as it was.
        TOutputSet files;
        QStringList declarations = FDeclarationLines;
        const QString unitName = ExtractFileNameWithoutExt(basePath);
        if (FContext.IsPascal()) {
            declarations.prepend(QStringLiteral("unit ") + unitName + u';');
            declarations << QStringLiteral("implementation") << QString() << QStringLiteral("end.");
        } else if (FContext.IsBasic()) {
            declarations.prepend(QStringLiteral("module ") + unitName);
            declarations << QStringLiteral("implements") << QString() << QStringLiteral("end.");
        }
        QString error;
        if (!files.SetLines(basePath + FContext.SourceFileExt, declarations, &error) ||
            (FContext.IsC() && !files.SetLines(basePath + QStringLiteral(".h"), FHeaderLines, &error)))
            throw TResourceError(error.toStdString());
        const QString resourceFile = ResourceFileName(basePath);
        files.SetBytes(resourceFile, stream.Data());

        for (const QString& path : files.Paths())
            output.SetBytes(path, files.Bytes(path));
        const QString fileName = FileNameOfPath(resourceFile);
        if (FSavedProc)
            FSavedProc(fileName);
        else if (FSavedMethod)
            FSavedMethod(fileName);
        return 0;
    } catch (const std::exception& e) {
        // The messages were turned into UTF-8 by toStdString, and fromStdString reads them back as
        // such.
        FLastError = QString::fromStdString(e.what());
        return 1;
    }
}
