/*
 * Shows the About picture with three clickable links and closes on Esc or on a click. Each link is
 * a label of its own that emits Clicked with its address, which the window passes to the shell.
 * The mouse press decides between the two: a left press accepted by a link ends there, while one
 * on the picture reaches the window and closes it.
 */
#include "app/ui/AboutWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "app/Splash.h"
#include "app/WebAddresses.h"
#include "platform/Shell.h"

namespace {
// The links stand on the dark picture in its own text colour and light up while the mouse is over them.
// (A style sheet, as the colour theme styles labels through the application's style sheet.)
const char* const LinkStyle = "QLabel { color: #ffffff; background: transparent; }";
const char* const HotLinkStyle = "QLabel { color: #ffff00; background: transparent; }";
} // namespace

TAboutLink::TAboutLink(const QString& text, const QString& address, QWidget* parent)
    : QLabel(text, parent), FAddress(address)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(text);
    setToolTip(address);
    QFont f(QStringLiteral("Lucida Sans Unicode"));
    f.setPixelSize(AboutTextPixelSize);
    f.setUnderline(true);
    setFont(f);
    // Sets the style sheet for the first time; adjustSize then measures the label with its final
    // font and style.
    SetHot(false);
    adjustSize();
}

void TAboutLink::SetHot(bool hot)
{
    FHot = hot;
    setStyleSheet(QLatin1String(hot ? HotLinkStyle : LinkStyle));
}

void TAboutLink::enterEvent(QEnterEvent* event)
{
    SetHot(true);
    QLabel::enterEvent(event);
}

void TAboutLink::leaveEvent(QEvent* event)
{
    SetHot(false);
    QLabel::leaveEvent(event);
}

void TAboutLink::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit Clicked(FAddress);
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

TfrmAbout::TfrmAbout(QWidget* parent) : TLayeredForm(QStringLiteral("TfrmAbout"), parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    // A window of its own (not a splash screen), so that it takes the keyboard for Esc.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Closing frees the window, so it must be made with new, and a plain pointer to it is no
    // longer valid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Lumidesk"));
    setAccessibleName(QStringLiteral("About Lumidesk"));
    setFocusPolicy(Qt::StrongFocus);
    const std::vector<TAboutLinkInfo> links = AboutLinks(TWebAddresses::Program());
    // Pairs the links with the members by position: AboutLinks must give web, mail and forum in
    // this order, as the names below are set through all three pointers.
    TAboutLink** labels[] = {&WebLink, &MailLink, &ForumLink};
    for (size_t i = 0; i < links.size(); ++i) {
        auto* link = new TAboutLink(links[i].Text, links[i].Address, this);
        link->move(links[i].Position);
        connect(link, &TAboutLink::Clicked, this, &TfrmAbout::LinkClick);
        *labels[i] = link;
    }
    WebLink->setObjectName(QStringLiteral("WebLink"));
    MailLink->setObjectName(QStringLiteral("MailLink"));
    ForumLink->setObjectName(QStringLiteral("ForumLink"));
}

void TfrmAbout::ShowAboutScreen()
{
    TAlphaBlendForm blend;
    blend.ShowLayeredSplash(*this, QStringLiteral("ABOUT_SCREEN"));
    raise();
    // The window needs the focus, not just the top place, for keyPressEvent to see Esc.
    activateWindow();
    setFocus();
}

void TfrmAbout::LinkClick(const QString& address)
{
    Shell().OpenUrl(address);
}

void TfrmAbout::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TLayeredForm::keyPressEvent(event);
}

void TfrmAbout::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    close();
}
