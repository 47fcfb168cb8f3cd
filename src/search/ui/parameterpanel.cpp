#include "search/ui/parameterpanel.h"

#include "catalogue/core/applicaregole.h"
#include "search/ui/linklabel.h"
#include "search/ui/parametertitle.h"
#include "search/ui/valuebox.h"
#include "settings/core/settings.h"
#include "util/core/strfun.h"
#include "widgets/glyphs.h"
#include "widgets/screenarea.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>

namespace {
constexpr int BoxHeight = 22;
constexpr int DropDownCount = 30;
// The narrowest a title gets side by side; a narrower area scrolls sideways.
constexpr int MinLabelWidth = 60;
const char *const TagProperty = "Tag";
const char *const FaceProperty = "Face";

template <typename W>
W *tagged(W *w, int c)
{
    w->setProperty(TagProperty, c);
    return w;
}
} // namespace

ParameterPanel::ParameterPanel(const Catalogue &catalogue, Settings &settings, const ParameterArea &where,
                               QObject *parent)
    : QObject(parent), m_catalogue(catalogue), m_settings(settings), m_where(where)
{
    setObjectName(QStringLiteral("parameterPanel"));
    // Built for the area it has when "Lettura" runs (the configuration panel may
    // take part of it), laid out again whenever the area changes size.
    connect(m_where.area, &ScreenArea::resized, this, &ParameterPanel::layOut);
}

int ParameterPanel::tagOf(const QObject *control)
{
    if (!control)
        return -1;
    bool ok = false;
    const int c = control->property(TagProperty).toInt(&ok);
    return ok ? c : -1;
}

bool ParameterPanel::affiancato() const
{
    return m_mode == Affiancato;
}

void ParameterPanel::discard()
{
    m_order.clear();
    for (size_t c = 0; c < ArC.size(); ++c) {
        delete ArL[c];
        delete ArC[c];
        delete ArR[c];
        delete ArX[c];
        delete ArB[c];
        ArL[c] = nullptr;
        ArC[c] = nullptr;
        ArR[c] = nullptr;
        ArX[c] = nullptr;
        ArB[c] = nullptr;
    }
}

void ParameterPanel::Imposta()
{
    discard();
    m_mode = m_settings.DisplayMode;
    m_tablet = m_settings.TabletAspect;
    const FilteredGrid &SG = m_catalogue.SG;

    m_titled = 0;
    for (int c = 0; c < SG.colCount(); ++c) {
        if (!SG.title(c).startsWith(NonConsiderare))
            ++m_titled;
    }

    m_laidOut = false;
    for (int c = 0; c < SG.colCount(); ++c) {
        const QString title = SG.title(c);
        // Columns beyond the arrays' last place get no parameter.
        if (util::Trim(title).isEmpty() || title.startsWith(NonConsiderare) || c > MaxItems)
            continue;
        createGroup(c, title);
        m_order.push_back(c);
    }
    // The panel spans the screen area as the window now is: it may have been built
    // before the window was first laid out.
    QWidget *window = m_where.panel->window();
    window->layout()->activate();
    layOut();

    // The aligned panels lay themselves out anew.
    window->resize(window->width() + 1, window->height());
    window->resize(window->width() - 1, window->height());
}

void ParameterPanel::layOut()
{
    if (m_mode != Affiancato && m_mode != Sovrapposto)
        return;
    const Settings &s = m_settings;
    const LayoutSet &w = s.Working;
    QWidget *panel = m_where.panel;
    const QSize area = m_where.area->size();
    const int bar = m_where.scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_where.scroll);
    if (m_mode == Affiancato) {
        // As many rows as the columns need, as wide as the area (less the scroll bar
        // when the rows do not fit its height), never so narrow that a title vanishes.
        const int numColumn = s.columnsForLayout();
        const int height = (m_titled + numColumn - 1) / numColumn * w.yStep + w.yStart + 20;
        const int minimum = 2 * w.xStart + (MinLabelWidth + w.ItemWidth + w.xGap) * numColumn;
        const int width = std::max(area.width() - (height > area.height() ? bar : 0), minimum);
        panel->resize(width, height);
        const int oldLabelWidth = m_settings.LabelWidth;
        m_settings.LabelWidth = (width - 2 * w.xStart - (w.ItemWidth + w.xGap) * numColumn) / numColumn;
        placeGroups(oldLabelWidth);
    } else {
        // As high as the area; a scroll bar takes its part when the columns run wider.
        panel->resize(panel->width(), area.height());
        int right = placeGroups(0);
        if (right > area.width()) {
            panel->resize(panel->width(), area.height() - bar);
            right = placeGroups(0);
        }
        panel->resize(std::max(area.width(), right), panel->height());
    }
    m_laidOut = true;
    Q_EMIT laidOut();
}

int ParameterPanel::placeGroups(int oldLabelWidth)
{
    const Settings &s = m_settings;
    const LayoutSet &w = s.Working;
    const int height = m_where.panel->height();
    int x = w.xStart;
    int y = w.yStart;
    int right = 0;
    for (int c : m_order) {
        if (m_mode == Affiancato) {
            // A title narrowed for its range link or a pick stays narrowed.
            const bool narrow = m_laidOut && ArL[size_t(c)]->width() < oldLabelWidth;
            layAffiancato(c, x, y);
            setTitleWidth(c, narrow);
            y += w.yStep;
            if (y >= height - 30) {
                x += s.LabelWidth + w.ItemWidth + 5;
                y = w.yStart;
            }
        } else {
            laySovrapposto(c, x, y);
            y += w.yStep;
            if (y >= height - 80) {
                x += w.ItemWidth + w.xGap;
                y = w.yStart;
            }
        }
        for (const QWidget *part : {static_cast<const QWidget *>(ArL[size_t(c)]),
                                    static_cast<const QWidget *>(ArC[size_t(c)]),
                                    static_cast<const QWidget *>(ArB[size_t(c)])})
            if (part)
                right = std::max(right, part->geometry().right() + 1);
    }
    return right + w.xStart;
}

void ParameterPanel::createGroup(int c, const QString &title)
{
    QWidget *panel = m_where.panel;
    const LayoutSet &w = m_settings.Working;
    auto *l = tagged(new ParameterTitle(util::AltoBasso(title), panel), c);
    l->setEnabled(false);
    l->hide();
    ArL[size_t(c)] = l;

    auto *box = tagged(new ValueBox(m_tablet, panel), c);
    box->resize(m_tablet ? w.ItemWidth - SpKeySpace : w.ItemWidth, BoxHeight);
    box->setMaxVisibleItems(DropDownCount);
    box->setEnabled(false);
    box->setColor(ColorUnique());
    box->hide();
    connect(box, &ValueBox::changedByUser, this, [this, box] { SelectItem(box); });
    ArC[size_t(c)] = box;

    auto *r = tagged(new LinkLabel(m_mode == Sovrapposto ? QStringLiteral("Range") : QStringLiteral("(R)"),
                                   Qt::blue, panel), c);
    r->setEnabled(false);
    r->hide();
    connect(r, &LinkLabel::clicked, this, [this, c] { Q_EMIT rangeLinkClicked(c); });
    ArR[size_t(c)] = r;

    auto *x = tagged(new LinkLabel(QStringLiteral("Canc"), Qt::red, panel), c);
    x->setEnabled(false);
    x->hide();
    connect(x, &LinkLabel::clicked, this, [this, x] { ClearSelect(x); });
    ArX[size_t(c)] = x;

    if (m_tablet) {
        auto *b = tagged(new QToolButton(panel), c);
        b->resize(SpKeyB, SpKeyH);
        b->setIconSize(QSize(SpKeyB - 10, SpKeyH - 10));
        b->setAutoRaise(true);
        b->hide();
        connect(b, &QToolButton::clicked, this, [this, c] {
            if (tabletFace(c) == TabletFace::List)
                Q_EMIT tabletListClicked(c);
            else
                Q_EMIT tabletClearClicked(c);
        });
        ArB[size_t(c)] = b;
        setTabletFace(c, TabletFace::List);
    }
    // Tab goes through a parameter as it reads: range link, value box, tablet button, "Canc".
    QWidget::setTabOrder(r, box);
    QWidget *beforeClear = box;
    if (QToolButton *b = ArB[size_t(c)]) {
        QWidget::setTabOrder(box, b);
        beforeClear = b;
    }
    QWidget::setTabOrder(beforeClear, x);
}

void ParameterPanel::layAffiancato(int c, int x, int y)
{
    const LayoutSet &w = m_settings.Working;
    const int LabelWidth = m_settings.LabelWidth;
    QLabel *l = ArL[size_t(c)];
    ValueBox *box = ArC[size_t(c)];
    LinkLabel *r = ArR[size_t(c)];
    LinkLabel *xl = ArX[size_t(c)];
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    l->setGeometry(x, y + 5, LabelWidth, l->sizeHint().height());
    box->move(x + LabelWidth + w.xGap, y);
    xl->move(x + LabelWidth + w.xGap + w.ItemWidth - xl->width(), y + 5);
    r->move(x + LabelWidth - r->width(), y + 5);
    if (QToolButton *b = ArB[size_t(c)]) {
        b->move(x + LabelWidth + w.xGap + box->width() + 1, y - 2);
        xl->move(b->x() + b->width() + 3, y + 5);
        b->show();
    }
    l->show();
    box->show();
}

void ParameterPanel::laySovrapposto(int c, int x, int y)
{
    const LayoutSet &w = m_settings.Working;
    QLabel *l = ArL[size_t(c)];
    ValueBox *box = ArC[size_t(c)];
    LinkLabel *r = ArR[size_t(c)];
    LinkLabel *xl = ArX[size_t(c)];
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->adjustSize();
    l->move(x, y);
    box->move(x, y + w.yGap);
    xl->move(x + box->width() - xl->width(), y);
    r->move(x + l->width() + 5, y);
    if (QToolButton *b = ArB[size_t(c)]) {
        b->move(x + box->width() + 1, y + w.yGap - 2);
        xl->move(b->x(), y);
        b->show();
    }
    l->show();
    box->show();
}

void ParameterPanel::Azzera()
{
    const LayoutSet &w = m_settings.Working;
    for (int c = 0; c <= MaxItems; ++c) {
        if (!hasParameter(c))
            continue;
        ValueBox *box = ArC[size_t(c)];
        box->clearItems();
        box->setText(QString());
        box->setColor(ColorUnique());
        ArL[size_t(c)]->setEnabled(false);
        ArR[size_t(c)]->hide();
        ArX[size_t(c)]->hide();
        if (affiancato()) {
            ArL[size_t(c)]->resize(m_settings.LabelWidth, ArL[size_t(c)]->height());
            box->resize(m_tablet ? w.ItemWidth - SpKeySpace : w.ItemWidth, box->height());
            if (ArB[size_t(c)])
                ArB[size_t(c)]->setEnabled(false);
        }
        if (m_tablet)
            setTabletFace(c, TabletFace::List);
    }
}

void ParameterPanel::setTitleWidth(int c, bool narrow)
{
    if (!affiancato() || !hasParameter(c))
        return;
    const Settings &s = m_settings;
    QLabel *l = ArL[size_t(c)];
    const int width = narrow ? s.LabelWidth - ArR[size_t(c)]->width() - s.Working.xGap : s.LabelWidth;
    l->resize(width, l->height());
}

void ParameterPanel::setValueBoxWidth(int c, bool clearShown)
{
    if (!affiancato() || !hasParameter(c))
        return;
    const LayoutSet &w = m_settings.Working;
    ValueBox *box = ArC[size_t(c)];
    int width = w.ItemWidth;
    if (m_tablet)
        width = w.ItemWidth - SpKeySpace;
    else if (clearShown)
        width = w.ItemWidth - ArX[size_t(c)]->width() - w.xGap;
    box->resize(width, box->height());
}

void ParameterPanel::setTabletFace(int c, TabletFace face)
{
    QToolButton *b = c >= 0 && c <= MaxItems ? ArB[size_t(c)] : nullptr;
    if (!b)
        return;
    b->setIcon(face == TabletFace::List ? glyphs::list() : glyphs::clear());
    b->setProperty(FaceProperty, face == TabletFace::List ? QStringLiteral("list") : QStringLiteral("clear"));
}

ParameterPanel::TabletFace ParameterPanel::tabletFace(int c) const
{
    const QToolButton *b = c >= 0 && c <= MaxItems ? ArB[size_t(c)] : nullptr;
    return b && b->property(FaceProperty).toString() == QLatin1String("clear") ? TabletFace::Clear : TabletFace::List;
}

void ParameterPanel::showClearRole(int c)
{
    if (m_tablet && ArB[size_t(c)]) {
        setTabletFace(c, TabletFace::Clear);
        return;
    }
    ArX[size_t(c)]->setEnabled(true);
    ArX[size_t(c)]->show();
}

void ParameterPanel::showPickRole(int c)
{
    if (m_tablet && ArB[size_t(c)]) {
        setTabletFace(c, TabletFace::List);
        return;
    }
    ArX[size_t(c)]->setEnabled(false);
    ArX[size_t(c)]->hide();
}

void ParameterPanel::hideRangeLink(int c)
{
    ArR[size_t(c)]->setEnabled(false);
    ArR[size_t(c)]->hide();
}

void ParameterPanel::SelectItem(ValueBox *box)
{
    const int c = tagOf(box);
    if (!hasParameter(c) || ArC[size_t(c)] != box)
        return;
    if (box->text().isEmpty()) {
        ClearSelect(ArX[size_t(c)]);
        return;
    }
    box->setColor(ColorChoose);
    hideRangeLink(c);
    setTitleWidth(c, true);
    showClearRole(c);
    setValueBoxWidth(c, !m_tablet);
    box->setEnabled(true);
    afterChange();
}

void ParameterPanel::ClearSelect(LinkLabel *link)
{
    const int c = tagOf(link);
    if (!hasParameter(c))
        return;
    // Emptying the box by typing lands here: the user keeps the focus where it was.
    // "Canc" pressed from the keyboard hides itself: the focus goes to its value box.
    QWidget *focus = QApplication::focusWidget();
    if (focus == link)
        focus = ArC[size_t(c)];
    m_where.area->setEnabled(false);
    ArC[size_t(c)]->setColor(ColorWindow());
    hideRangeLink(c);
    setTitleWidth(c, false);
    showPickRole(c);
    setValueBoxWidth(c, false);
    m_where.area->setEnabled(true);
    if (focus && focus->isVisible() && focus->isEnabled())
        focus->setFocus();
    afterChange();
}

void ParameterPanel::afterChange()
{
    Q_EMIT choiceChanged();
}
