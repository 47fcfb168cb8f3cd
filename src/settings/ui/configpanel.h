#pragma once
// The configuration panel: the two workbooks, the layout values, the interface
// choices, and the loading and saving of configuration files.
#include "settings/core/configfile.h"
#include "settings/core/settings.h"

#include <QFrame>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class RadioGroup;
class MessageLog;

class ConfigPanel : public QFrame
{
    Q_OBJECT
public:
    ConfigPanel(Settings &settings, MessageLog &log, QWidget *parent = nullptr);

    ConfigPanelTexts texts() const;
    void setTexts(const ConfigPanelTexts &t);

    // Loads Nome into the panel and the settings, writing the defaults there first
    // when it does not exist. Failures end in the status text. When the missing file
    // cannot be written, every field and setting takes its default and the failure
    // is thrown to the caller, which says so once.
    void CaricaConfigurazione(const QString &Nome);
    // Writes the panel's texts to Nome; throws on a write error or on a numeric
    // field the loader could not read back, leaving the file as it was.
    void SalvaConfigurazione(const QString &Nome);
    // Writes the default configuration to Nome and puts the defaults in the layout fields.
    void WriteDefault(const QString &Nome);

    // The controls, by the names the rest of the program knows them by.
    QGroupBox *GBDirectory;
    QLabel *LabelFile1;
    QLineEdit *FilenameEdit1;
    QLineEdit *EditSheet1;
    QPushButton *btnApriCatalogo;
    QPushButton *btnSfogliaCatalogo;
    QLabel *LabelFile2;
    QLineEdit *FilenameEdit2;
    QLabel *LabelFoglio2;
    QLineEdit *EditSheet2;
    QPushButton *btnApriRegole;
    QPushButton *btnSfogliaRegole;
    QLabel *LabelPrimoFoglio;
    std::array<QLineEdit *, 6> Sovrapposta;  // EditXPartenzaSovrapposta .. EditLarghezzaSovrapposta
    std::array<QLineEdit *, 6> Affiancata;   // EditXPartenzaAffiancata .. EditLarghezzaAffiancata
    QPushButton *btnRipristinaSovrapposta;
    QPushButton *btnRipristinaAffiancata;
    QLineEdit *EditLarghezza;
    QLineEdit *EditNumeroColonne;
    RadioGroup *rgTipoInterfaccia;
    RadioGroup *rgVisualizzazione;
    RadioGroup *rgSchedaTecnica;
    QGroupBox *GBKeys;
    QPushButton *btnSalva;
    QPushButton *btnCarica;
    QPushButton *btnSalvaConNome;
    QPushButton *btnCaricaConNome;
    QPushButton *btnChiudiVisualizzazione;

    void btnRipristinaSovrappostaClick();
    void btnRipristinaAffiancataClick();

    // The numeric fields in file order (config::numberText).
    std::array<QLineEdit *, config::NumberFields> numberFields() const;

    // Keeps GBDirectory horizontally centred in the panel.
    void PanelDirectoryResize();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QString numberFieldName(int field);
    void useDefaults();
    QGroupBox *layoutGroup(const QString &caption, std::array<QLineEdit *, 6> &edits, QPushButton *&restore);
    void restoreGroup(std::array<QLineEdit *, 6> &edits, const std::array<const char *, 6> &defaults);

    static constexpr int PanelHeight = 350;
    static constexpr int GroupWidth = 1305;
    QScrollArea *m_scroll;
    QWidget *m_holder;
    Settings &m_settings;
    MessageLog &m_log;
};
