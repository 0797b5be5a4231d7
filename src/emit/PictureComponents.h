#pragma once
// The picture questions the generators ask of a component: its picture interfaces, its decoded picture,
// its EVE bitmap format, and the picture source of the resource file.
#include "emit/Resource.h"
#include "platform/picture/Picture.h"

#include <cstdint>

class TDiagramControl;
struct TImageInfo;
class IKvBounds;
class IKvPicture;
class IKvTransform;

// False when the component lacks IKvBounds or IKvPicture; otherwise true, with IKvTransform when it has
// one (else null). The outputs are null whenever the result is false.
bool GetPictureInterfaces(TDiagramControl* component, IKvBounds*& bounds, IKvPicture*& picture,
                          IKvTransform*& transform);
// The component's picture decoded from its stored bytes; null without IKvPicture or a picture.
TPicture PictureOfComponent(TDiagramControl* component);
// The EVE bitmap format of an image component: 0 without IKvPicture, 9 when its picture file is not a
// ".BMP", else 1 for 1-bit, 2 for 4-bit, 3 for 8-bit and 7 for any other depth.
uint8_t PictureFormatCode(TDiagramControl* component);
// The picture of an image-list entry for the generated code or the resource file. Throws TGenerationError
// naming the picture's file and its first user when the file is neither a BMP nor a JPEG one, or when its
// picture is missing and not held in the project (the generated code would name an array that is not there).
TPicture PictureForGeneration(const TImageInfo& entry);
// The resource file's picture source for image-list users that are components.
TResource::TPictureSource ComponentPictureSource();
