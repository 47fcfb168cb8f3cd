#pragma once
// The search parameters on ScreenPanel: for every titled catalogue column a title,
// a value box, a range link, a clear link and, in the tablet aspect, a tablet
// button. Built anew at every load (Imposta), reset by "Ripristina" (Azzera).
// The panel holds no search logic: the refresh and the selection handlers set
// what each parameter offers, its colour and which links show.
#include "catalogue/core/catalogue.h"
#include "search/ui/parametertitle.h"

#include <QObject>
#include <array>
#include <vector>

class LinkLabel;
class QLabel;
class QScrollArea;
class QToolButton;
class QWidget;
class ScreenArea;
struct Settings;
class ValueBox;

// Where the parameters live: the screen area, the scroll area that fills it, and the
// panel it scrolls (ScreenPanel), which holds the parameters.
struct ParameterArea
{
    ScreenArea *area = nullptr;
    QScrollArea *scroll = nullptr;
    QWidget *panel = nullptr;
};

// The controls of one search parameter; all null where the column has none.
struct Parameter
{
    ParameterTitle *title = nullptr; // the column's title
    ValueBox *box = nullptr;        // the values offered, and the choice
    LinkLabel *range = nullptr;     // "(R)" or "Range": a range of a "+" column
    LinkLabel *clear = nullptr;     // "Canc": drops the choice
    QToolButton *tablet = nullptr;  // the list or clear button, tablet aspect only

    // Deletes the controls.
    void destroy();
};

// Tablet button: width, height, and how much narrower the value box gets for it. The
// tablet aspect is for fingers: the button is a finger wide and high (fingers::Size).
constexpr int SpKeyB = 40;
constexpr int SpKeyH = 40;
constexpr int SpKeySpace = SpKeyB + 5;

class ParameterPanel : public QObject
{
    Q_OBJECT
public:
    ParameterPanel(const Catalogue &catalogue, Settings &settings, const ParameterArea &where, QObject *parent);

    // The parameter of catalogue column c (0..MaxItems). Every control carries its
    // column as the dynamic property "column".
    const Parameter &parameter(int c) const { return m_params[size_t(c)]; }

    // The column a control stands for; -1 for anything else.
    static int columnOf(const QObject *control);

    void Imposta();
    void Azzera();
    // Places the built parameters for the screen area as it now is.
    void layOut();

    bool hasParameter(int c) const { return c >= 0 && c <= MaxItems && m_params[size_t(c)].box; }
    // The display mode and aspect of the last build: the handlers follow them until
    // the next load, so that they never reach for a control the build did not make.
    int displayMode() const { return m_mode; }
    bool tabletAspect() const { return m_tablet; }
    bool affiancato() const;

    // The width rules (side by side only; stacked widths never change after the build).
    // Title: LabelWidth, or LabelWidth - range link - xGap when `narrow`.
    void setTitleWidth(int c, bool narrow);
    // Value box: tablet ItemWidth - SpKeySpace; desktop ItemWidth, or
    // ItemWidth - clear link - xGap when `clearShown`.
    void setValueBoxWidth(int c, bool clearShown);

    // The tablet button's two faces, glyph and handler always together.
    enum class TabletFace { List, Clear };
    void setTabletFace(int c, TabletFace face);
    TabletFace tabletFace(int c) const;
    // The clearing role of a chosen parameter: clear glyph (tablet) or "Canc" shown (desktop).
    void showClearRole(int c);
    // Back to the picking role: list glyph (tablet) or "Canc" hidden and disabled (desktop).
    void showPickRole(int c);
    // Range link hidden and disabled.
    void hideRangeLink(int c);

    // Whether the offered values show the articles each leads to ("Mostra il numero
    // di articoli"): every value box now, and those of the next builds.
    void setCountsShown(bool shown);
    bool countsShown() const { return m_countsShown; }

    // Selection handlers (value box OnChange, clear link OnClick).
    void SelectItem(ValueBox *box);
    void ClearSelect(LinkLabel *link);

Q_SIGNALS:
    // OnClick of a range link (SelectRange).
    void rangeLinkClicked(int c);
    // OnClick of a tablet button with the list glyph (TabletLoadItems).
    void tabletListClicked(int c);
    // OnClick of a tablet button with the clear glyph (ClearSelectButton).
    void tabletClearClicked(int c);
    // A value chosen or cleared: the search starts again.
    void choiceChanged();
    // The panel has been laid out anew (its size may have changed).
    void laidOut();

private:
    void discard();
    void createGroup(int c, const QString &title);
    // Lays every group out from the cursor's start; returns the right edge they reach,
    // with the start's margin. `oldLabelWidth`: the title width of the layout before.
    int placeGroups(int oldLabelWidth);
    void layAffiancato(int c, int x, int y);
    void laySovrapposto(int c, int x, int y);
    void afterChange();
    // The layout's row step and the gap under a stacked title: in the tablet aspect
    // at least what its taller boxes and larger titles need.
    int yStep() const;
    int yGap() const;

    const Catalogue &m_catalogue;
    Settings &m_settings;
    ParameterArea m_where;
    std::array<Parameter, MaxItems + 1> m_params;
    std::vector<int> m_order;  // the columns with a parameter, in column order
    int m_titled = 0;          // columns not marked "!", blank titles included
    bool m_laidOut = false;
    int m_mode = 0;
    bool m_tablet = false;
    bool m_countsShown = true;
};
