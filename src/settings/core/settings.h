#pragma once
// The user's settings: layout of the search parameters, interface aspect, product
// sheet mode. Filled from the configuration file, read by the panels.
#include <QString>
#include <array>

enum DisplayModes { Affiancato = 1, Sovrapposto = 2 };
enum DataSheetModes { GridMode = 1, PanelMode = 2 };

// The six layout values, in the order the configuration file and panel list them.
struct LayoutSet
{
    int xStart = 0;
    int yStart = 0;
    int xGap = 0;
    int yGap = 0;
    int yStep = 0;
    int ItemWidth = 0;

    static constexpr int Count = 6;
    int &at(int i);
    int at(int i) const;
    bool operator==(const LayoutSet &) const = default;
};

struct Settings
{
    int DisplayMode = ::Affiancato;
    bool TabletAspect = true;
    int DataSheetMode = GridMode;
    int NumColumn = 3;
    int CheckWidth = 28;

    LayoutSet TwinSovrapposto{10, 10, 10, 15, 42, 180};
    LayoutSet TwinAffiancato{10, 10, 5, 15, 25, 200};

    // The working set, chosen once at start from the display mode.
    LayoutSet Working;
    // Computed by the parameter panel at each side-by-side build.
    int LabelWidth = 0;

    // The two workbooks as the configuration panel holds them (a relative path is taken
    // from the program folder), kept current as the user types: "Lettura" reads what
    // the panel shows, saved or not.
    QString CatalogueWorkbook;
    QString RulesWorkbook;
    // The per-user folder that holds the configuration folder.
    QString RoamingDir;

    // Copies the twin of the current display mode into the working set
    // (stacked for any value other than side by side).
    void chooseWorkingSet();
    // The number of parameter columns the panel lays out: never below 1.
    int columnsForLayout() const { return NumColumn < 1 ? 1 : NumColumn; }
};

// Default texts of the two layout groups, in the order x start, y start, x gap,
// y gap, y step, width.
inline constexpr std::array<const char *, 6> DefaultSovrapposto = {"10", "10", "10", "15", "42", "180"};
inline constexpr std::array<const char *, 6> DefaultAffiancato = {"10", "10", "5", "15", "25", "200"};
