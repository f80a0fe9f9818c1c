#pragma once
// What the two-channel windows' pages share: the index of each page of
// Notebook1, and the small steps that place their controls.

#include "common/ui/controls.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QRect>

namespace pv::twochannelpage {

// The pages of Notebook1.
enum : int { Overview = 0, Input = 1, Output = 2, Calc = 3, Custom = 4, Do3 = 5 };

// Where the chart and the curve grid of the input and output pages end: the
// note under them, left of the buttons, needs three lines in French.
constexpr int CurveAreaBottom = 290;

// A control at its design place, named for the tests.
template <typename W>
W *named(W *w, const char *name, QRect r)
{
    return placeControl(w, name, r.x(), r.y(), r.width(), r.height());
}

inline QDoubleSpinBox *spin(QWidget *parent, const char *name, QRect r, int decimals, double min, double max,
                            double step)
{
    auto *s = named(new NumberSpinBox(parent), name, r);
    setSpinRange(s, decimals, min, max);
    s->setSingleStep(step);
    return s;
}

inline QLabel *bold(QLabel *l)
{
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A label's text, the label as wide as it.
inline void setText(QLabel *l, const QString &text)
{
    l->setText(text);
    l->adjustSize();
}

} // namespace pv::twochannelpage
