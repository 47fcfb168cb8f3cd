#pragma once
// What the user arranged on the main window, kept in the per-user settings: where the
// window was and whether it was maximised (written when it closes), the dividers the
// user dragged and the widths the user gave the catalogue's columns (written when the
// user lets go of them). Each column's width goes with its title.
#include <QObject>

#include <functional>

class FilteredGrid;
class QHeaderView;
class QSplitter;
class QWidget;
class UserSettings;

class WindowMemory : public QObject
{
    Q_OBJECT
public:
    // `values`: the per-user settings as they are now (the file may be read again).
    WindowMemory(QWidget *window, std::function<UserSettings &()> values, QObject *parent);

    // The divider takes back the sizes it was left with, and keeps those the user drags.
    // `restore` sets them; by default the splitter's own sizes.
    void keepDivider(QSplitter *splitter, std::function<void(const QList<int> &)> restore = {});
    // The catalogue columns: a width the user gives a column on the header is kept for
    // its title.
    void keepColumns(QHeaderView *header, const FilteredGrid &SG);
    // The shown columns of SG take the widths kept for their titles: after every time
    // the grid takes SG's own widths again.
    void giveColumnWidths();
    // Writes where the window is now.
    void saveWindowPlace();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void columnResized(int c, int width);
    void writeResizedColumns();

    QWidget *m_window;
    std::function<UserSettings &()> m_values;
    QHeaderView *m_header = nullptr;
    const FilteredGrid *m_SG = nullptr;
    bool m_userResizing = false;
    QList<int> m_resized;
};
