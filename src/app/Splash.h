#pragma once
// What the splash and About windows draw, without a window: the version text, the fade-in steps, the texts
// drawn onto the picture and the premultiplication of its colours by its alpha.
#include <QImage>
#include <QPoint>
#include <QString>
#include <vector>

class TWebAddresses;

// The program version as shown to the user; set by the splash window (empty until then).
QString& ProgramVersionText();
// Key "Version" of section "UPDATE_VERSION" of that INI file without its last two characters; empty when the
// file or the key is missing; a text shorter than two characters stays as it is.
QString ReadProgramVersionText(const QString& iniPath);

// The next constant alpha of the fade-in: alpha + ((255 - alpha) div 32) + 1.
int NextSplashAlpha(int alpha);
// Every constant alpha of the fade-in from 0 up to 255.
std::vector<int> SplashAlphaSteps();

// Multiplies the colour channels of every pixel by its alpha: (a x c) div 255. The picture must be 32 bits
// per pixel with alpha; the result is in the premultiplied format with the same bytes of alpha.
bool PremultiplyAlpha(QImage& picture);

// Draws the version (and for "TfrmAbout" the credit lines) onto the picture.
void DrawSplashTexts(const QString& formClassName, QImage& picture);

// The About window's links in order (web page, e-mail address, forum): the text shown, the address opened (the
// e-mail one as "mailto:") and where the text stands on the picture.
struct TAboutLinkInfo {
    QString Text;
    QString Address;
    QPoint Position;
};
std::vector<TAboutLinkInfo> AboutLinks(const TWebAddresses& addresses);
// The pixel size of the texts the About window writes on its picture.
constexpr int AboutTextPixelSize = 11;

// Registers the pictures embedded in the program (safe to call more than once).
void InitEmbeddedResources();
// Loads an embedded picture ("SPLASH_SCREEN", "ABOUT_SCREEN"); a null image when it is missing.
QImage LoadPictureResource(const QString& resourceName);
