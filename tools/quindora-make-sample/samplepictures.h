#pragma once
// Product-like pictures for the sample articles, drawn by the program so that the
// sample needs no image files of its own.
#include "samplecatalogue.h"

#include <QImage>

// 320 x 240: the luminaire's family decides the shape, its body colour and light
// colour follow the article, the code and brand are written on it.
QImage drawArticle(const Article &a);
// The placeholder shown where an article has no picture.
QImage drawNoImage();
