#pragma once
// The About window: the "ABOUT_SCREEN" picture with the version and credits drawn as the splash draws its
// texts, shown frameless and always on top, with the links to the maker's web page, e-mail address and forum.
// A click anywhere else or Esc closes it; closing frees it.
#include <QLabel>

#include "app/ui/SplashWindow.h"

// A link label: the address's text, a hand cursor, another colour while the mouse is over it.
class TAboutLink : public QLabel {
    Q_OBJECT
public:
    TAboutLink(const QString& text, const QString& address, QWidget* parent);
    const QString& Address() const { return FAddress; }
    bool Hot() const { return FHot; }

signals:
    void Clicked(const QString& address);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SetHot(bool hot);
    QString FAddress;
    bool FHot = false;
};

class TfrmAbout : public TLayeredForm {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);
    // Shows the window and fades it in.
    void ShowAboutScreen();

    TAboutLink* WebLink;
    TAboutLink* MailLink;
    TAboutLink* ForumLink;

    // A link's address opened through the shell.
    void LinkClick(const QString& address);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
