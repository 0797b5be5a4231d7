/*
 * Converts between JPEG bytes and pixel colours through libjpeg. The outer functions own the
 * buffers and check or complete the data, while the two inner ones make the library calls. A fatal
 * libjpeg error jumps back into the inner function that set the jump point, which cleans up and
 * returns false. Because the buffers belong to the outer functions, they are still released in the
 * normal way after such a jump.
 */
#include "platform/picture/JpegCodec.h"

#include <QCoreApplication>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: we jump back to the caller.
struct TJpegError {
    // Must stay the first member: OnJpegError receives a pointer to the manager and casts it to
    // the whole record.
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info)
{
    auto* err = reinterpret_cast<TJpegError*>(info->err);
    (*info->err->format_message)(info, err->Message);
    std::longjmp(err->Jump, 1);
}

// Silences warnings and trace output; a picture that libjpeg can carry on with after a warning is
// still decoded.
void OnJpegMessage(j_common_ptr, int) {}

// Runs the decoding; every libjpeg call that may fail lies inside this function and no object with a
// destructor is created between setjmp and the calls.
bool DecodeInto(const QByteArray& bytes, TPicture::TData& data, QString& error, std::vector<uchar>& rgb)
{
    jpeg_decompress_struct info;
    TJpegError err;
    info.err = jpeg_std_error(&err.Manager);
    err.Manager.error_exit = OnJpegError;
    err.Manager.emit_message = OnJpegMessage;
    err.Message[0] = '\0';
    // setjmp gives 0 at first and 1 when OnJpegError jumps here, with the message already
    // formatted. It has to be set before the first library call that can fail.
    if (setjmp(err.Jump)) {
        jpeg_destroy_decompress(&info);
        error = QCoreApplication::translate("Picture", "The JPEG picture is damaged: %1")
                    .arg(QString::fromLatin1(err.Message));
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), (unsigned long)bytes.size());
    jpeg_read_header(&info, TRUE);
    // Tested as soon as the header is read, before jpeg_start_decompress and the resize, so an
    // oversized picture costs no pixel memory.
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > unsigned(MaxPictureSide) ||
        info.image_height > unsigned(MaxPictureSide) ||
        qint64(info.image_width) * info.image_height > MaxPicturePixels) {
        jpeg_destroy_decompress(&info);
        error = QCoreApplication::translate("Picture", "The JPEG picture is too large.");
        return false;
    }
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        error = QCoreApplication::translate("Picture", "CMYK JPEG pictures are not supported.");
        return false;
    }
    // Makes libjpeg convert greyscale and YCbCr to three bytes per pixel, the layout that the
    // buffer size and row offsets below count on.
    info.out_color_space = JCS_RGB;
    // libjpeg keeps its own working memory within this bound.
    info.mem->max_memory_to_use = 512l * 1024 * 1024;
    jpeg_start_decompress(&info);
    const size_t w = info.output_width, h = info.output_height;
    if (info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        error = QCoreApplication::translate("Picture", "The JPEG picture has an unsupported colour layout.");
        return false;
    }
    rgb.resize(w * h * 3);
    while (info.output_scanline < info.output_height) {
        // output_scanline advances with the rows read: at width 10, scanline 2 starts at byte 60.
        JSAMPROW row = rgb.data() + size_t(info.output_scanline) * w * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    data.Width = int(w);
    data.Height = int(h);
    return true;
}

struct TJpegBuffer {
    unsigned char* Data = nullptr;
    unsigned long Size = 0;
    // jpeg_mem_dest allocates with malloc and leaves the buffer to its caller, hence free and not
    // delete.
    ~TJpegBuffer() { std::free(Data); }
};

bool EncodeInto(int width, int height, const std::vector<uchar>& rgb, int quality, bool progressive,
                TJpegBuffer& out)
{
    jpeg_compress_struct info;
    TJpegError err;
    info.err = jpeg_std_error(&err.Manager);
    err.Manager.error_exit = OnJpegError;
    err.Manager.emit_message = OnJpegMessage;
    if (setjmp(err.Jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out.Data, &out.Size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space set above and overwrite quality and scan
    // settings, so the calls for those must follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uchar*>(rgb.data()) + size_t(info.next_scanline) * size_t(width) * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool DecodeJpeg(const QByteArray& bytes, TPicture::TData& data, QString& error)
{
    std::vector<uchar> rgb;
    if (!DecodeInto(bytes, data, error, rgb))
        return false;
    data.Depth = 24;
    data.BottomUp = false;
    data.Palette.clear();
    // The result has colours only, so indices that data held before must not stay beside them.
    data.Indices.clear();
    const size_t pixels = size_t(data.Width) * size_t(data.Height);
    data.Colors.resize(pixels);
    for (size_t i = 0; i < pixels; ++i)
        data.Colors[i] = qRgb(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
    return true;
}

QByteArray EncodeJpeg(int width, int height, const std::vector<QRgb>& colors, int quality, bool progressive)
{
    // EncodeInto works out row addresses from width and height alone, so the number of colours has
    // to match here.
    if (width <= 0 || height <= 0 || colors.size() != size_t(width) * size_t(height))
        return {};
    std::vector<uchar> rgb(colors.size() * 3);
    for (size_t i = 0; i < colors.size(); ++i) {
        rgb[i * 3] = uchar(qRed(colors[i]));
        rgb[i * 3 + 1] = uchar(qGreen(colors[i]));
        rgb[i * 3 + 2] = uchar(qBlue(colors[i]));
    }
    TJpegBuffer out;
    if (!EncodeInto(width, height, rgb, quality, progressive, out) || !out.Data)
        return {};
    // Copies the bytes, because out frees its buffer when this function returns.
    return QByteArray(reinterpret_cast<const char*>(out.Data), qsizetype(out.Size));
}
