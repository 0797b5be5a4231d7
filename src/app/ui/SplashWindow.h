#pragma once
// The splash window: frameless and translucent, painted from a 32-bit picture with alpha, faded in.
#include <QImage>
#include <QWidget>

class QTimer;

// Turns a frameless translucent form into a per-pixel transparent window painted from a picture resource
// and fades it in. Used by the splash and About windows.
class TAlphaBlendForm {
public:
    // The form must be a TLayeredForm. Returns when the form is fully opaque.
    void ShowLayeredSplash(class TLayeredForm& form, const QString& resourceName);
};

// A form painted from a premultiplied picture.
class TLayeredForm : public QWidget {
    Q_OBJECT
public:
    TLayeredForm(const QString& formClassName, QWidget* parent = nullptr);
    const QString& FormClassName() const { return FFormClassName; }
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return FPicture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FFormClassName;
    QImage FPicture;
};

class TfrmSplash : public TLayeredForm {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);
    void Execute();
    void Timer1Timer();

private:
    QTimer* Timer1;
    bool FFading = false;
};
