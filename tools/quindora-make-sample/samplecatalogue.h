#pragma once
// The sample catalogue: industrial LED luminaires of five invented brands. Every
// article is a pure function of its index, so the sample is the same at every build
// and a benchmark catalogue of any size can be made row by row.
#include "samplecell.h"

#include <QString>
#include <functional>
#include <vector>

struct Article {
    int index = 0;
    int family = 0;   // index into familyNames()
    int brand = 0;    // index into brandNames()
    int power = 0;    // W
    int cct = 0;      // K
    int colour = 0;   // 0 grey, 1 black, 2 white
    QString code;     // owner's code, also the picture name
    bool withPicture = true; // false: the picture file is left missing on purpose
};

Article article(int index);
const std::vector<QString> &familyNames();
const std::vector<QString> &brandNames();

struct SampleColumn {
    QString title;
    QString keyword;        // rules keyword, empty for none
    bool pictures = false;  // the column of picture names (rules: folder "data")
    bool code = false;      // rules code flag
    bool search = false;    // rules quick-search flag
    bool benchmark = true;  // also in the large benchmark catalogue
    std::function<SampleCell(const Article &)> value;
};

// The catalogue's columns, in order: owner code, manufacturer code, description,
// family, brand, ... The rules sheet lists them in the same order.
const std::vector<SampleColumn> &sampleColumns();
