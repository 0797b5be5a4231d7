#pragma once
// The image component: a picture (bitmap or JPEG, kept as its original bytes) with, in EVE projects, a blend
// colour, a rotation and scale factors against the picture's original size.
#include "components/DgrComponent.h"

class TDgrImage : public TDgrComponent {
public:
    using TDgrComponent::TDgrComponent;

    void StreamProperties(TPropertyWriter& writer) const override;
    void ReadProperties(TPropertyReader& reader) override;
    // The picture decoded by our own readers (the platform's decoders only when ours refuse it).
    QImage DisplayImage() const override;

    // --- IKvTransform
    // The rotation centre in display pixels, rounded; writing moves it along one axis unless the block may
    // not rotate.
    int GetRotationCenterLeft() override;
    int GetRotationCenterTop() override;
    void SetRotationCenterLeft(int value) override;
    void SetRotationCenterTop(int value) override;
    // --- IKvPicture
    int GetPictureWidth() override;
    int GetPictureHeight() override;
    // Loads a bitmap or JPEG file (by its extension); a file that cannot be read or decoded leaves the picture
    // as it was and answers false.
    bool LoadPictureFromFile(const QString& fileName) override;

    // The rotation centre in display pixels (not rounded).
    QPointF RotationCentre() const;
};

// The placeholder picture of a new image: the file "Images/no_image_TFT.bmp" of the program folder (the
// given one, or the program's own when empty), else the copy built into the program.
TPictureData PlaceholderPictureData(const QString& programFolder);
