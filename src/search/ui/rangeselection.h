#pragma once
// The range link of a "+" column: the range dialog proposes the smallest and
// largest numbers the column offers, and the confirmed bounds become the choice
// "lower<>upper".
#include <QObject>
#include <memory>

class ParameterPanel;
class ScreenArea;
class SearchController;
class TfrmRange;

class RangeSelection : public QObject
{
    Q_OBJECT
public:
    RangeSelection(ParameterPanel &panel, SearchController &search, ScreenArea *area, QObject *parent);
    ~RangeSelection() override;

    void SelectRange(int IndexSel);

private:
    ParameterPanel &m_panel;
    SearchController &m_search;
    ScreenArea *m_area;
    std::unique_ptr<TfrmRange> m_dialog;
};
