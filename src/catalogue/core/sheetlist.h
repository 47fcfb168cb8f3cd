#pragma once
// Which sheet a workbook opens on. Every tab is a sheet of the workbook, chart sheets
// too (they read as sheets without cells), so tab positions and sheet indexes agree.
#include <cstddef>

namespace wb {

// `tabs[i].worksheet` tells whether tab i holds cells. The tab active when the
// workbook was saved, unless it holds none (a catalogue is never read off a chart
// by default): then the first worksheet; the first tab when there is no worksheet.
template <typename Tabs>
int activeSheetOf(const Tabs &tabs, int activeTab)
{
    if (activeTab >= 0 && size_t(activeTab) < tabs.size() && tabs[size_t(activeTab)].worksheet)
        return activeTab;
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].worksheet)
            return int(i);
    return 0;
}

} // namespace wb
