#pragma once
// A cell of a generated workbook, before it is written: empty, a number, a plain
// text or a text made of formatted fragments.
#include <QString>
#include <vector>

struct Fragment {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct SampleCell {
    enum Kind { Empty, Number, Text, Rich };
    Kind kind = Empty;
    double number = 0;
    QString text;
    std::vector<Fragment> fragments;

    static SampleCell num(double v) { return {Number, v, {}, {}}; }
    static SampleCell str(const QString &s) { return {s.isEmpty() ? Empty : Text, 0, s, {}}; }
    static SampleCell rich(std::vector<Fragment> f) { return {Rich, 0, {}, std::move(f)}; }
};
