/*
 * Builds the configuration panel from widgets at fixed positions and moves its values between the
 * controls, configuration files and the shared Settings. The constructor places every control
 * inside GBDirectory, which sits in a holder widget inside a sideways-scrolling area. texts() and
 * setTexts() copy every control's value to and from a ConfigPanelTexts. CaricaConfigurazione
 * decodes a file through config::decodeLines and config::load into those texts and m_settings,
 * writing the defaults first when the file is missing. SalvaConfigurazione checks the numeric
 * fields before config::replaceFile writes anything. Resizes of the holder re-centre the group
 * box, and the panel's own height grows by the scroll bar when the window is narrower than the
 * group.
 */
#include "settings/ui/configpanel.h"

#include "settings/core/configwrite.h"
#include "settings/ui/fieldguard.h"
#include "settings/ui/radiogroup.h"
#include "widgets/messagebox_errors.h"
#include "widgets/messageboxes.h"
#include "widgets/messagelog.h"

#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Follows the reason when the defaults could not be written.
const QString DefaultsInUse = QStringLiteral("Il programma usa la configurazione di default.");
// Index i is both the label of the i-th layout field and its position in Sovrapposta and
// Affiancata, and numberFieldName looks labels up by that position, so this order must match the
// two name tables below and the file order of numberFields().
const char *const LayoutLabels[6] = {"X Partenza", "Y Partenza", "X Gap", "Y Gap", "Passo Y", "Larghezza "};
const char *const SovrappostaNames[6] = {"EditXPartenzaSovrapposta", "EditYPartenzaSovrapposta", "EditXGapSovrapposta",
                                         "EditYGapSovrapposta", "EditYStepSovrapposta", "EditLarghezzaSovrapposta"};
const char *const AffiancataNames[6] = {"EditXPartenzaAffiancata", "EditYPartenzaAffiancata", "EditXGapAffiancata",
                                        "EditYGapAffiancata", "EditYStepAffiancata", "EditLarghezzaAffiancata"};

QLabel *labelAt(QWidget *parent, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QLineEdit *editAt(QWidget *parent, const char *name, int x, int y, int w)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // Every edit has the same fixed height of 23; only position and width vary.
    e->setGeometry(x, y, w, 23);
    return e;
}

QPushButton *buttonAt(QWidget *parent, const QString &caption, const char *name, int x, int y, int w, int h = 25)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, w, h);
    return b;
}
} // namespace

ConfigPanel::ConfigPanel(Settings &settings, MessageLog &log, QWidget *parent)
    : QFrame(parent), m_settings(settings), m_log(log)
{
    setObjectName(QStringLiteral("PanelDirectory"));
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(PanelHeight);

    // In a window narrower than the group box the panel scrolls sideways instead of
    // cutting its fields off.
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_holder = new QWidget;
    // The minimum size stops the resizable scroll area from shrinking the holder below the group
    // box, so a narrower window scrolls instead of clipping.
    m_holder->setMinimumSize(GroupWidth, PanelHeight);
    // Lets eventFilter see the holder's resizes and re-centre GBDirectory.
    m_holder->installEventFilter(this);
    m_scroll->setWidget(m_holder);
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_scroll);

    GBDirectory = new QGroupBox(m_holder);
    GBDirectory->setObjectName(QStringLiteral("GBDirectory"));
    // The x of 0 is only a starting point; PanelDirectoryResize moves the box to the centre on
    // each holder resize, keeping y at 8.
    GBDirectory->setGeometry(0, 8, GroupWidth, 333);
    QWidget *g = GBDirectory;

    LabelFile1 = labelAt(g, QStringLiteral("File database"), 16, 24);
    FilenameEdit1 = editAt(g, "FilenameEdit1", 110, 20, 713);
    labelAt(g, QStringLiteral("Foglio (*)"), 836, 24);
    EditSheet1 = editAt(g, "EditSheet1", 905, 20, 170);
    btnApriCatalogo = buttonAt(g, QStringLiteral("..."), "btnApriCatalogo", 1085, 19, 30);
    btnSfogliaCatalogo = buttonAt(g, QStringLiteral("Sfoglia"), "btnSfogliaCatalogo", 1121, 19, 80);

    LabelFile2 = labelAt(g, QStringLiteral("Regole"), 16, 56);
    FilenameEdit2 = editAt(g, "FilenameEdit2", 110, 52, 713);
    LabelFoglio2 = labelAt(g, QStringLiteral("Foglio (*)"), 836, 56);
    EditSheet2 = editAt(g, "EditSheet2", 905, 52, 170);
    btnApriRegole = buttonAt(g, QStringLiteral("..."), "btnApriRegole", 1085, 51, 30);
    btnSfogliaRegole = buttonAt(g, QStringLiteral("Sfoglia"), "btnSfogliaRegole", 1121, 51, 80);

    LabelPrimoFoglio = labelAt(g, QStringLiteral("(*) Se non indicato utilizza il primo foglio"), 905, 82);

    QGroupBox *sovr = layoutGroup(QStringLiteral("Impostazioni per la modalità sovrapposta"), Sovrapposta,
                                  btnRipristinaSovrapposta);
    sovr->setGeometry(16, 108, 330, 210);
    // layoutGroup gives its edits empty object names, so the real names are set here, in
    // LayoutLabels order.
    for (int i = 0; i < 6; ++i)
        Sovrapposta[size_t(i)]->setObjectName(QString::fromLatin1(SovrappostaNames[i]));
    QGroupBox *aff = layoutGroup(QStringLiteral("Impostazioni per la modalità affiancata"), Affiancata,
                                 btnRipristinaAffiancata);
    aff->setGeometry(360, 108, 330, 210);
    for (int i = 0; i < 6; ++i)
        Affiancata[size_t(i)]->setObjectName(QString::fromLatin1(AffiancataNames[i]));
    btnRipristinaSovrapposta->setObjectName(QStringLiteral("btnRipristinaSovrapposta"));
    btnRipristinaAffiancata->setObjectName(QStringLiteral("btnRipristinaAffiancata"));

    labelAt(g, QStringLiteral("Larghezza Check"), 710, 122);
    EditLarghezza = editAt(g, "EditLarghezza", 820, 118, 60);
    labelAt(g, QStringLiteral("Numero colonne"), 710, 154);
    EditNumeroColonne = editAt(g, "EditNumeroColonne", 820, 150, 60);

    rgTipoInterfaccia = new RadioGroup(QStringLiteral("Tipo di interfaccia"),
                                       {QStringLiteral("Tablet"), QStringLiteral("Desktop")}, g);
    rgTipoInterfaccia->setObjectName(QStringLiteral("rgTipoInterfaccia"));
    rgTipoInterfaccia->setGeometry(710, 190, 170, 70);
    rgVisualizzazione =
        new RadioGroup(QStringLiteral("Visualizzazione"),
                       {QStringLiteral("Dato e valore affiancato"), QStringLiteral("Dato e valore sovrapposto")}, g);
    rgVisualizzazione->setObjectName(QStringLiteral("rgVisualizzazione"));
    rgVisualizzazione->setGeometry(900, 108, 220, 70);
    rgSchedaTecnica =
        new RadioGroup(QStringLiteral("Scheda tecnica"),
                       {QStringLiteral("Dato e valore affiancato"), QStringLiteral("Dato e valore sovrapposto")}, g);
    rgSchedaTecnica->setObjectName(QStringLiteral("rgSchedaTecnica"));
    rgSchedaTecnica->setGeometry(900, 190, 220, 70);

    GBKeys = new QGroupBox(QStringLiteral("Configurazioni"), g);
    GBKeys->setObjectName(QStringLiteral("GBKeys"));
    GBKeys->setGeometry(1140, 108, 150, 170);
    btnSalva = buttonAt(GBKeys, QStringLiteral("Salva"), "btnSalva", 10, 24, 130, 28);
    btnCarica = buttonAt(GBKeys, QStringLiteral("Carica"), "btnCarica", 10, 58, 130, 28);
    btnSalvaConNome = buttonAt(GBKeys, QStringLiteral("Salva con nome..."), "btnSalvaConNome", 10, 92, 130, 28);
    btnCaricaConNome = buttonAt(GBKeys, QStringLiteral("Carica con nome..."), "btnCaricaConNome", 10, 126, 130, 28);
    btnChiudiVisualizzazione = buttonAt(g, QStringLiteral("Chiudi"), "btnChiudiVisualizzazione", 1190, 288, 100, 28);

    connect(btnRipristinaSovrapposta, &QPushButton::clicked, this, &ConfigPanel::btnRipristinaSovrappostaClick);
    connect(btnRipristinaAffiancata, &QPushButton::clicked, this, &ConfigPanel::btnRipristinaAffiancataClick);

    for (QLineEdit *e : {FilenameEdit1, EditSheet1, FilenameEdit2, EditSheet2})
        guardTextField(e);
    // The field's text as the guard left it, not the text it was handed.
    connect(FilenameEdit1, &QLineEdit::textChanged, this,
            [this] { m_settings.CatalogueWorkbook = FilenameEdit1->text(); });
    connect(FilenameEdit2, &QLineEdit::textChanged, this, [this] { m_settings.RulesWorkbook = FilenameEdit2->text(); });
    // The numeric guard goes on all fields numberFields() returns, the same set
    // SalvaConfigurazione checks.
    for (QLineEdit *e : numberFields())
        guardNumberField(e);
    // Until a configuration is read, and whatever a failed read leaves unread.
    setTexts(ConfigPanelTexts());
}

std::array<QLineEdit *, config::NumberFields> ConfigPanel::numberFields() const
{
    // File order: index 0 is Larghezza Check, 1 Numero colonne, 2 to 7 the stacked layout fields
    // and 8 to 13 the side-by-side ones, so NumberFields must leave room for at least 14.
    std::array<QLineEdit *, config::NumberFields> f{EditLarghezza, EditNumeroColonne};
    std::copy(Sovrapposta.begin(), Sovrapposta.end(), f.begin() + 2);
    std::copy(Affiancata.begin(), Affiancata.end(), f.begin() + 8);
    return f;
}

// Turns a numberFields() index into the name shown in the save error. Field 10 gives
// LayoutLabels[(10-2)%6], "X Gap", so "[X Gap] della modalità affiancata"; field 7 gives
// "Larghezza " trimmed, so "[Larghezza] della modalità sovrapposta".
QString ConfigPanel::numberFieldName(int field)
{
    if (field == 0)
        return QStringLiteral("[Larghezza Check]");
    if (field == 1)
        return QStringLiteral("[Numero colonne]");
    const bool stacked = field < 8;
    return QLatin1Char('[') + QString::fromLatin1(LayoutLabels[(field - 2) % 6]).trimmed() + QLatin1Char(']')
           + (stacked ? QStringLiteral(" della modalità sovrapposta") : QStringLiteral(" della modalità affiancata"));
}

QGroupBox *ConfigPanel::layoutGroup(const QString &caption, std::array<QLineEdit *, 6> &edits, QPushButton *&restore)
{
    auto *box = new QGroupBox(caption, GBDirectory);
    for (int i = 0; i < 6; ++i) {
        // Three rows in each of two columns: i = 4 gives column 1, row 1, so its label lands at
        // (172, 74) and its edit at (252, 70).
        const int col = i / 3, row = i % 3;
        labelAt(box, QString::fromLatin1(LayoutLabels[i]), 12 + col * 160, 36 + row * 38);
        edits[size_t(i)] = editAt(box, "", 92 + col * 160, 32 + row * 38, 60);
    }
    // restore is a reference, so the caller's button member receives the new button for its later
    // connect and object name.
    restore = buttonAt(box, QStringLiteral("Ripristina i valori di default"), "", 12, 160, 300, 28);
    return box;
}

ConfigPanelTexts ConfigPanel::texts() const
{
    ConfigPanelTexts t;
    t.FilenameEdit1 = FilenameEdit1->text();
    t.EditSheet1 = EditSheet1->text();
    t.FilenameEdit2 = FilenameEdit2->text();
    t.EditSheet2 = EditSheet2->text();
    t.rgTipoInterfaccia = rgTipoInterfaccia->itemIndex();
    t.rgVisualizzazione = rgVisualizzazione->itemIndex();
    t.rgSchedaTecnica = rgSchedaTecnica->itemIndex();
    t.EditLarghezza = EditLarghezza->text();
    t.EditNumeroColonne = EditNumeroColonne->text();
    for (size_t i = 0; i < 6; ++i) {
        t.Sovrapposta[i] = Sovrapposta[i]->text();
        t.Affiancata[i] = Affiancata[i]->text();
    }
    return t;
}

void ConfigPanel::setTexts(const ConfigPanelTexts &t)
{
    FilenameEdit1->setText(t.FilenameEdit1);
    EditSheet1->setText(t.EditSheet1);
    FilenameEdit2->setText(t.FilenameEdit2);
    EditSheet2->setText(t.EditSheet2);
    rgTipoInterfaccia->setItemIndex(t.rgTipoInterfaccia);
    rgVisualizzazione->setItemIndex(t.rgVisualizzazione);
    rgSchedaTecnica->setItemIndex(t.rgSchedaTecnica);
    EditLarghezza->setText(t.EditLarghezza);
    EditNumeroColonne->setText(t.EditNumeroColonne);
    for (size_t i = 0; i < 6; ++i) {
        Sovrapposta[i]->setText(t.Sovrapposta[i]);
        Affiancata[i]->setText(t.Affiancata[i]);
    }
}

void ConfigPanel::WriteDefault(const QString &Nome)
{
    // A default-constructed ConfigPanelTexts supplies the layout defaults; only the twelve layout
    // fields change in the panel, while the file receives the whole default configuration.
    const ConfigPanelTexts defaults;
    for (size_t i = 0; i < 6; ++i) {
        Sovrapposta[i]->setText(defaults.Sovrapposta[i]);
        Affiancata[i]->setText(defaults.Affiancata[i]);
    }
    // replaceFile returns a reason only on failure; the throw comes before the status line, so a
    // failed write leaves the status text as it was.
    if (const std::optional<QString> failure = config::replaceFile(Nome, config::encodeDefault()))
        throw FileError(Nome, *failure);
    m_log.setStatus(QStringLiteral("Impostata la configurazione di default."));
}

void ConfigPanel::useDefaults()
{
    ConfigPanelTexts t;
    // The defaults take the same encode, decode and load path as a file written and read back, so
    // the settings end up exactly as a successful WriteDefault followed by a load would leave
    // them.
    config::load(config::decodeLines(config::encodeDefault()), t, m_settings);
    setTexts(t);
}

void ConfigPanel::CaricaConfigurazione(const QString &Nome)
{
    if (!QFile::exists(Nome)) {
        try {
            WriteDefault(Nome);
        } catch (const FileError &e) {
            // The program goes on exactly as if the file had been written and read
            // back; the caller says once that it could not be written.
            useDefaults();
            // Only FileError is caught here; the panel is reset to the defaults first, then one
            // runtime_error joins the write reason and DefaultsInUse for the caller to show.
            throw std::runtime_error((e.text() + QLatin1Char('\n') + DefaultsInUse).toStdString());
        }
    }
    QFile f(Nome);
    // Starts from the panel's current values, so anything load does not set keeps what it showed
    // before.
    ConfigPanelTexts t = texts();
    bool ok = f.open(QIODevice::ReadOnly);
    if (ok) {
        const QStringList lines = config::decodeLines(f.readAll());
        // A read error after readAll counts as a failed load, yet setTexts still shows whatever
        // load managed to fill in.
        ok = f.error() == QFileDevice::NoError && config::load(lines, t, m_settings);
        setTexts(t);
    }
    // When the file cannot be opened, no field changes and only this status tells the user.
    m_log.setStatus(ok ? QStringLiteral("La configurazione è stata caricata.")
                       : QStringLiteral("Problemi nel caricamento della configurazione."));
}

void ConfigPanel::SalvaConfigurazione(const QString &Nome)
{
    const ConfigPanelTexts t = texts();
    // A number the loader refuses would stop every later start at its line.
    if (const int bad = config::firstUnloadableNumber(t); bad >= 0) {
        // Focus goes to the offending field so the user lands on the value to correct.
        numberFields().at(size_t(bad))->setFocus();
        throw std::runtime_error(
            (QStringLiteral("Il campo ") + numberFieldName(bad)
             + QStringLiteral(" non contiene un numero intero: la configurazione non è stata salvata."))
                .toStdString());
    }
    if (const std::optional<QString> failure = config::replaceFile(Nome, config::encode(t)))
        throw FileError(Nome, *failure);
    m_log.setStatus(QStringLiteral("La configurazione è stata salvata."));
}

void ConfigPanel::restoreGroup(std::array<QLineEdit *, 6> &edits, const std::array<const char *, 6> &defaults)
{
    // Declining the question leaves all six fields unchanged.
    if (!msg::confirm(this, QStringLiteral("Attenzione: Procedo con il ripristino dei valori di default?")))
        return;
    for (size_t i = 0; i < 6; ++i)
        edits[i]->setText(QString::fromLatin1(defaults[i]));
}

void ConfigPanel::btnRipristinaSovrappostaClick()
{
    restoreGroup(Sovrapposta, DefaultSovrapposto);
}

void ConfigPanel::btnRipristinaAffiancataClick()
{
    restoreGroup(Affiancata, DefaultAffiancato);
}

void ConfigPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // Room for the sideways scroll bar below the group box when it shows.
    const int bar = width() < GroupWidth ? m_scroll->horizontalScrollBar()->sizeHint().height() : 0;
    setFixedHeight(PanelHeight + bar);
}

bool ConfigPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_holder && event->type() == QEvent::Resize)
        PanelDirectoryResize();
    // Events are always passed on to the base class, so the holder still resizes normally.
    return QFrame::eventFilter(watched, event);
}

void ConfigPanel::PanelDirectoryResize()
{
    // A holder 1500 wide with the 1305-wide box gives x = 97; at the holder's minimum width the
    // box sits at x = 0.
    GBDirectory->move((m_holder->width() - GBDirectory->width()) / 2, GBDirectory->y());
}
