#pragma once
// The tablet button of a parameter: with the list glyph it opens the large list
// dialog and makes the confirmed text the choice; with the clear glyph it drops
// the choice.
#include <QObject>
#include <memory>

class ParameterPanel;
class ScreenArea;
class SearchController;
class TfrmTabletInput;

class TabletSelection : public QObject
{
    Q_OBJECT
public:
    TabletSelection(ParameterPanel &panel, SearchController &search, ScreenArea *area, QObject *parent);
    ~TabletSelection() override;

    void TabletLoadItems(int c);
    void ClearSelectButton(int c);

private:
    ParameterPanel &m_panel;
    SearchController &m_search;
    ScreenArea *m_area;
    std::unique_ptr<TfrmTabletInput> m_dialog;
};
