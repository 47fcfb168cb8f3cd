/*
 * Builds one group of controls per catalogue column and switches each between its offered and
 * chosen looks. A group is a title, a ValueBox, a range link, a "Canc" link and, in tablet aspect,
 * a tool button. Imposta creates the groups from SG's titles. layOut runs again whenever the
 * screen area resizes, sizing the panel and calling placeGroups, which flows the groups into
 * columns by Affiancato or Sovrapposto mode. Each control carries its column as a property, so its
 * handler finds its group through columnOf. Edits by the user pass through SelectItem or
 * ClearSelect and end in choiceChanged.
 */
#include "search/ui/parameterpanel.h"

#include "catalogue/core/applicaregole.h"
#include "search/ui/linklabel.h"
#include "search/ui/parametertitle.h"
#include "search/ui/valuebox.h"
#include "settings/core/settings.h"
#include "util/core/strfun.h"
#include "widgets/fingersizes.h"
#include "widgets/glyphs.h"
#include "widgets/screenarea.h"

#include <QApplication>
#include <QFontMetrics>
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
// Every control of a group carries its column under this property; columnOf reads it back.
const char *const ColumnProperty = "column";
// Records the tablet button's role as "list" or "clear"; tabletFace reads it.
const char *const FaceProperty = "Face";

template <typename W>
W *withColumn(W *w, int c)
{
    w->setProperty(ColumnProperty, c);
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

void Parameter::destroy()
{
    // Deleting a null pointer does nothing, so a group without a tablet button is destroyed the
    // same way; the reset leaves the slot with no dangling pointers.
    delete title;
    delete box;
    delete range;
    delete clear;
    delete tablet;
    *this = {};
}

int ParameterPanel::columnOf(const QObject *control)
{
    if (!control)
        return -1;
    bool ok = false;
    // A control without the property fails the conversion and gives -1, as null does.
    const int c = control->property(ColumnProperty).toInt(&ok);
    return ok ? c : -1;
}

bool ParameterPanel::affiancato() const
{
    return m_mode == Affiancato;
}

void ParameterPanel::discard()
{
    m_order.clear();
    for (Parameter &p : m_params)
        p.destroy();
}

void ParameterPanel::Imposta()
{
    discard();
    // Mode and aspect are read only here, so changed settings take effect at the next Imposta.
    m_mode = m_settings.DisplayMode;
    m_tablet = m_settings.TabletAspect;
    const FilteredGrid &SG = m_catalogue.SG;

    // Counts every column not marked NonConsiderare, blank titles and columns past MaxItems
    // included; Affiancato's height is derived from this count.
    m_titled = 0;
    for (int c = 0; c < SG.colCount(); ++c) {
        if (!SG.title(c).startsWith(NonConsiderare))
            ++m_titled;
    }

    // Cleared so the first placeGroups does not take titles left from the last catalogue as
    // narrowed.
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
    // Activating the layout first gives the area its real size before layOut reads it.
    window->layout()->activate();
    layOut();

    // The aligned panels lay themselves out anew.
    window->resize(window->width() + 1, window->height());
    window->resize(window->width() - 1, window->height());
}

void ParameterPanel::layOut()
{
    // Any other mode places nothing and emits no laidOut.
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
        // Rows per column round up: with 25 titled columns in 3 layout columns, (25 + 2) / 3 = 9
        // rows, height 9 * yStep + yStart + 20.
        const int height = (m_titled + numColumn - 1) / numColumn * yStep() + w.yStart + 20;
        const int minimum = 2 * w.xStart + (MinLabelWidth + w.ItemWidth + w.xGap) * numColumn;
        // The scroll bar's width is taken off only when the height overflows the area, since only
        // then does a vertical bar show.
        const int width = std::max(area.width() - (height > area.height() ? bar : 0), minimum);
        panel->resize(width, height);
        const int oldLabelWidth = m_settings.LabelWidth;
        // For example, width 900, xStart 10, ItemWidth 150, xGap 5 and 3 columns give (900 - 20 -
        // 465) / 3 = 138. The minimum width keeps the result at MinLabelWidth or more.
        m_settings.LabelWidth = (width - 2 * w.xStart - (w.ItemWidth + w.xGap) * numColumn) / numColumn;
        // The former width lets placeGroups recognise titles that setTitleWidth had narrowed.
        placeGroups(oldLabelWidth);
    } else {
        // As high as the area; a scroll bar takes its part when the columns run wider.
        panel->resize(panel->width(), area.height());
        // The first pass uses the full height. If the groups run past the area's width, a
        // horizontal bar will take height, so they are placed again at the lower height, which may
        // move them into other columns.
        int right = placeGroups(0);
        if (right > area.width()) {
            panel->resize(panel->width(), area.height() - bar);
            right = placeGroups(0);
        }
        // Never narrower than the area; wider only when it must scroll sideways.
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
            const bool narrow = m_laidOut && m_params[size_t(c)].title->width() < oldLabelWidth;
            layAffiancato(c, x, y);
            setTitleWidth(c, narrow);
            y += yStep();
            // A column ends 30 px short of the bottom; the next starts one title plus box plus 5
            // px to the right.
            if (y >= height - 30) {
                x += s.LabelWidth + w.ItemWidth + 5;
                y = w.yStart;
            }
        } else {
            laySovrapposto(c, x, y);
            y += yStep();
            // Sovrapposto columns end 80 px short of the bottom and step one box plus xGap to the
            // right.
            if (y >= height - 80) {
                x += w.ItemWidth + w.xGap;
                y = w.yStart;
            }
        }
        // Only the title, the box and the tablet button extend right; the links lie within their
        // span. The result adds xStart as a right margin.
        for (const QWidget *part : {static_cast<const QWidget *>(m_params[size_t(c)].title),
                                    static_cast<const QWidget *>(m_params[size_t(c)].box),
                                    static_cast<const QWidget *>(m_params[size_t(c)].tablet)})
            if (part)
                right = std::max(right, part->geometry().right() + 1);
    }
    return right + w.xStart;
}

void ParameterPanel::createGroup(int c, const QString &title)
{
    QWidget *panel = m_where.panel;
    const LayoutSet &w = m_settings.Working;
    auto *l = withColumn(new ParameterTitle(title, panel), c);
    // Every part starts hidden and disabled. The lay functions show the title, the box and the
    // tablet button; the links stay hidden until shown elsewhere.
    l->setEnabled(false);
    l->hide();
    m_params[size_t(c)].title = l;

    auto *box = withColumn(new ValueBox(m_tablet, panel), c);
    // On tablet the box leaves SpKeySpace for its tool button and takes the finger height.
    box->resize(m_tablet ? w.ItemWidth - SpKeySpace : w.ItemWidth, m_tablet ? fingers::Size : BoxHeight);
    if (m_tablet) {
        fingers::readable(box);
        fingers::readable(l);
    }
    box->setMaxVisibleItems(DropDownCount);
    box->setEnabled(false);
    box->setState(ValueState::Unique);
    box->setCountsShown(m_countsShown);
    box->hide();
    // The captured box lets SelectItem reject a signal from a box no longer in its slot.
    connect(box, &ValueBox::changedByUser, this, [this, box] { SelectItem(box); });
    m_params[size_t(c)].box = box;

    auto *r = withColumn(new LinkLabel(m_mode == Sovrapposto ? QStringLiteral("Range") : QStringLiteral("(R)"),
                                   Qt::blue, panel), c);
    r->setEnabled(false);
    r->hide();
    connect(r, &LinkLabel::clicked, this, [this, c] { Q_EMIT rangeLinkClicked(c); });
    m_params[size_t(c)].range = r;

    auto *x = withColumn(new LinkLabel(QStringLiteral("Canc"), Qt::red, panel), c);
    x->setEnabled(false);
    x->hide();
    connect(x, &LinkLabel::clicked, this, [this, x] { ClearSelect(x); });
    m_params[size_t(c)].clear = x;

    if (m_tablet) {
        auto *b = withColumn(new QToolButton(panel), c);
        b->resize(SpKeyB, SpKeyH);
        b->setIconSize(QSize(SpKeyB - 14, SpKeyH - 14));
        b->setAutoRaise(true);
        b->hide();
        // One button with two roles: its Face property decides which signal a click sends.
        connect(b, &QToolButton::clicked, this, [this, c] {
            if (tabletFace(c) == TabletFace::List)
                Q_EMIT tabletListClicked(c);
            else
                Q_EMIT tabletClearClicked(c);
        });
        m_params[size_t(c)].tablet = b;
        setTabletFace(c, TabletFace::List);
    }
    // Tab goes through a parameter as it reads: range link, value box, tablet button, "Canc".
    QWidget::setTabOrder(r, box);
    QWidget *beforeClear = box;
    if (QToolButton *b = m_params[size_t(c)].tablet) {
        QWidget::setTabOrder(box, b);
        beforeClear = b;
    }
    QWidget::setTabOrder(beforeClear, x);
}

void ParameterPanel::layAffiancato(int c, int x, int y)
{
    const LayoutSet &w = m_settings.Working;
    const int LabelWidth = m_settings.LabelWidth;
    // The title is right-aligned in LabelWidth, with the box after xGap. The range link sits at
    // the title's right end and "Canc" at the box's right end.
    QLabel *l = m_params[size_t(c)].title;
    ValueBox *box = m_params[size_t(c)].box;
    LinkLabel *r = m_params[size_t(c)].range;
    LinkLabel *xl = m_params[size_t(c)].clear;
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    l->setGeometry(x, y + 5, LabelWidth, l->sizeHint().height());
    box->move(x + LabelWidth + w.xGap, y);
    xl->move(x + LabelWidth + w.xGap + w.ItemWidth - xl->width(), y + 5);
    r->move(x + LabelWidth - r->width(), y + 5);
    if (QToolButton *b = m_params[size_t(c)].tablet) {
        // The title in the middle of the taller box.
        l->move(x, y + (box->height() - l->height()) / 2);
        r->move(r->x(), y + (box->height() - r->height()) / 2);
        b->move(x + LabelWidth + w.xGap + box->width() + 1, y);
        xl->move(b->x() + b->width() + 3, y + 5);
        b->show();
    }
    l->show();
    box->show();
}

void ParameterPanel::laySovrapposto(int c, int x, int y)
{
    QLabel *l = m_params[size_t(c)].title;
    ValueBox *box = m_params[size_t(c)].box;
    LinkLabel *r = m_params[size_t(c)].range;
    LinkLabel *xl = m_params[size_t(c)].clear;
    // The title sits above its box, which is yGap lower; the range link follows the title and
    // "Canc" sits over the box's right end.
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->adjustSize();
    // A long title ends in "…" within its column, its range link still beside it: the
    // next column's titles start right after.
    const int room = m_settings.Working.ItemWidth - r->width() - 5;
    if (l->width() > room)
        l->resize(std::max(room, 0), l->height());
    l->move(x, y);
    box->move(x, y + yGap());
    xl->move(x + box->width() - xl->width(), y);
    r->move(x + l->width() + 5, y);
    if (QToolButton *b = m_params[size_t(c)].tablet) {
        b->move(x + box->width() + 1, y + yGap());
        xl->move(b->x(), y);
        b->show();
    }
    l->show();
    box->show();
}

int ParameterPanel::yStep() const
{
    const LayoutSet &w = m_settings.Working;
    if (!m_tablet)
        return w.yStep;
    // A tablet step fits a finger-sized box plus 6 px, and in Sovrapposto also the title above it.
    return std::max(w.yStep, m_mode == Sovrapposto ? yGap() + fingers::Size + 6 : fingers::Size + 6);
}

int ParameterPanel::yGap() const
{
    const LayoutSet &w = m_settings.Working;
    // On tablet the gap is at least one line of the enlarged font plus 2 px.
    return m_tablet ? std::max(w.yGap, QFontMetrics(fingers::atLeast(m_where.panel->font())).height() + 2) : w.yGap;
}

void ParameterPanel::Azzera()
{
    const LayoutSet &w = m_settings.Working;
    // Widths are restored only in Affiancato, the only mode where setTitleWidth and
    // setValueBoxWidth change them.
    for (int c = 0; c <= MaxItems; ++c) {
        if (!hasParameter(c))
            continue;
        ValueBox *box = m_params[size_t(c)].box;
        box->clearItems();
        box->setText(QString());
        box->setState(ValueState::Unique);
        m_params[size_t(c)].title->setEnabled(false);
        m_params[size_t(c)].range->hide();
        m_params[size_t(c)].clear->hide();
        if (affiancato()) {
            m_params[size_t(c)].title->resize(m_settings.LabelWidth, m_params[size_t(c)].title->height());
            box->resize(m_tablet ? w.ItemWidth - SpKeySpace : w.ItemWidth, box->height());
            if (m_params[size_t(c)].tablet)
                m_params[size_t(c)].tablet->setEnabled(false);
        }
        if (m_tablet)
            setTabletFace(c, TabletFace::List);
    }
}

void ParameterPanel::setTitleWidth(int c, bool narrow)
{
    // In Sovrapposto a title keeps the width laySovrapposto gave it.
    if (!affiancato() || !hasParameter(c))
        return;
    const Settings &s = m_settings;
    QLabel *l = m_params[size_t(c)].title;
    // Narrowed: LabelWidth 138, a 30 px range link and xGap 5 give 103.
    const int width = narrow ? s.LabelWidth - m_params[size_t(c)].range->width() - s.Working.xGap : s.LabelWidth;
    l->resize(width, l->height());
}

void ParameterPanel::setValueBoxWidth(int c, bool clearShown)
{
    if (!affiancato() || !hasParameter(c))
        return;
    const LayoutSet &w = m_settings.Working;
    ValueBox *box = m_params[size_t(c)].box;
    int width = w.ItemWidth;
    // On tablet the box always leaves room for its button; off tablet it shrinks for "Canc" only
    // when that link shows.
    if (m_tablet)
        width = w.ItemWidth - SpKeySpace;
    else if (clearShown)
        width = w.ItemWidth - m_params[size_t(c)].clear->width() - w.xGap;
    box->resize(width, box->height());
}

void ParameterPanel::setTabletFace(int c, TabletFace face)
{
    // Out-of-range columns and groups without a tablet button are ignored.
    QToolButton *b = c >= 0 && c <= MaxItems ? m_params[size_t(c)].tablet : nullptr;
    if (!b)
        return;
    b->setIcon(face == TabletFace::List ? glyphs::list() : glyphs::clear());
    b->setProperty(FaceProperty, face == TabletFace::List ? QStringLiteral("list") : QStringLiteral("clear"));
}

ParameterPanel::TabletFace ParameterPanel::tabletFace(int c) const
{
    const QToolButton *b = c >= 0 && c <= MaxItems ? m_params[size_t(c)].tablet : nullptr;
    // Any value but "clear", an absent property included, reads as List.
    return b && b->property(FaceProperty).toString() == QLatin1String("clear") ? TabletFace::Clear : TabletFace::List;
}

void ParameterPanel::showClearRole(int c)
{
    // On tablet the button takes the clear role, and the "Canc" link stays hidden.
    if (m_tablet && m_params[size_t(c)].tablet) {
        setTabletFace(c, TabletFace::Clear);
        return;
    }
    m_params[size_t(c)].clear->setEnabled(true);
    m_params[size_t(c)].clear->show();
}

void ParameterPanel::showPickRole(int c)
{
    if (m_tablet && m_params[size_t(c)].tablet) {
        setTabletFace(c, TabletFace::List);
        return;
    }
    m_params[size_t(c)].clear->setEnabled(false);
    m_params[size_t(c)].clear->hide();
}

void ParameterPanel::hideRangeLink(int c)
{
    m_params[size_t(c)].range->setEnabled(false);
    m_params[size_t(c)].range->hide();
}

void ParameterPanel::setCountsShown(bool shown)
{
    m_countsShown = shown;
    // Only columns that have a group are reached.
    for (const int c : m_order)
        m_params[size_t(c)].box->setCountsShown(shown);
}

void ParameterPanel::SelectItem(ValueBox *box)
{
    const int c = columnOf(box);
    // A column without a group, or a box that is no longer in its slot, is ignored.
    if (!hasParameter(c) || m_params[size_t(c)].box != box)
        return;
    // Emptying the text counts as clearing the choice.
    if (box->text().isEmpty()) {
        ClearSelect(m_params[size_t(c)].clear);
        return;
    }
    // The signal comes last, so listeners see the group in its finished chosen state.
    box->setState(ValueState::Chosen);
    hideRangeLink(c);
    setTitleWidth(c, true);
    showClearRole(c);
    setValueBoxWidth(c, !m_tablet);
    box->setEnabled(true);
    afterChange();
}

void ParameterPanel::ClearSelect(LinkLabel *link)
{
    const int c = columnOf(link);
    if (!hasParameter(c))
        return;
    // Emptying the box by typing lands here: the user keeps the focus where it was.
    // "Canc" pressed from the keyboard hides itself: the focus goes to its value box.
    QWidget *focus = QApplication::focusWidget();
    if (focus == link)
        focus = m_params[size_t(c)].box;
    // While the area is disabled the focus leaves it. It is set back afterwards only if the widget
    // is still visible and enabled.
    m_where.area->setEnabled(false);
    m_params[size_t(c)].box->setState(ValueState::Offered);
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
    // Every edit by the user ends here, in one choiceChanged.
    Q_EMIT choiceChanged();
}
