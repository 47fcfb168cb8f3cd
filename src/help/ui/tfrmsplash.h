#pragma once
// The about window. It serves twice: as the modal about box of the Help menu and
// the tool-bar logo, and as the start-up splash, which has no close button, shows
// no web address and closes itself three seconds after it appears.
#include <QDialog>
#include <QTimer>

class QLabel;

class TfrmSplash : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    // True when shown as the start-up splash; false from creation.
    bool ShowSplash = false;
    // The address that the web label shows and opens (the setting SitoProduttore).
    void setWebAddress(const QString &address);
    QString webAddress() const { return m_web; }

    QLabel *ImageSplash;
    QWidget *PanelInformazioni;
    QLabel *cPrg1;
    QLabel *lblPlatform;
    QLabel *cPrg2;
    QLabel *LabelVersion;
    QLabel *Version;
    QLabel *LabelBuilds;
    QLabel *Build;
    QLabel *LabelDate;
    QLabel *Date;
    QLabel *LabelProduttore;
    QLabel *LabelWeb;
    QTimer TimerCloseSplash;

    // Places lblPlatform 5 pixels after the end of the program name.
    void placePlatform();

    void setVisible(bool visible) override;
    void reject() override;

private:
    void FormShow();
    void TimerCloseSplashTimer();
    void LabelWebClick();
    bool eventFilter(QObject *watched, QEvent *event) override;

    QString m_web;
};
