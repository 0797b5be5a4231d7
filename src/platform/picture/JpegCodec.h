#pragma once
// JPEG pictures through libjpeg, called directly.
#include "platform/picture/Picture.h"

// Decodes a JPEG file to 24-bit RGB (greyscale pictures become grey RGB). Damaged files give false and a
// reason; pictures beyond MaxPicturePixels are refused before any pixel memory is taken.
bool DecodeJpeg(const QByteArray& bytes, TPicture::TData& data, QString& error);

// Encodes pixels (rows top to bottom, width x height colours) as a baseline JPEG file; progressive when
// asked. Empty on failure.
QByteArray EncodeJpeg(int width, int height, const std::vector<QRgb>& colors, int quality = 90,
                      bool progressive = false);
