#pragma once
// What the visible controls of an editor window need and do not get: each one
// lies inside the client area, overlaps no other visible control of it and
// shows its whole text (a label, a list's current item, a group's title and
// items). Give a model's own controls; the frame's are checked as neighbours.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace pvtest {

inline QStringList layoutFaults(const QWidget *area, const QList<QWidget *> &mine)
{
    QStringList out;
    const auto name = [](const QWidget *w) { return w->objectName(); };
    for (QWidget *w : mine) {
        if (w->isHidden())
            continue;
        if (!area->rect().contains(w->geometry()))
            out << name(w) + QStringLiteral(" outside the window");
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty() && l->sizeHint().width() > l->width())
            out << name(l) + QStringLiteral(" text cut: ") + l->text();
        if (auto *c = qobject_cast<QComboBox *>(w);
            c && c->fontMetrics().horizontalAdvance(c->currentText()) + 36 > c->width())
            out << name(c) + QStringLiteral(" text cut: ") + c->currentText();
        if (auto *g = qobject_cast<QGroupBox *>(w)) {
            if (g->fontMetrics().horizontalAdvance(g->title()) + 16 > g->width())
                out << name(g) + QStringLiteral(" title cut: ") + g->title();
            for (QWidget *c : g->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (c->isHidden())
                    continue;
                if (!g->rect().contains(c->geometry()))
                    out << name(g) + QStringLiteral(": an item outside the group");
                if (auto *b = qobject_cast<QRadioButton *>(c); b && b->sizeHint().width() > b->width())
                    out << name(g) + QStringLiteral(" item cut: ") + b->text();
            }
        }
        // Each pair once: a control of the list is checked against those after it.
        for (QObject *o : area->children()) {
            auto *other = qobject_cast<QWidget *>(o);
            if (!other || other == w || other->isHidden() || (mine.contains(other) && mine.indexOf(other) < mine.indexOf(w)))
                continue;
            if (other->geometry().intersects(w->geometry()))
                out << name(w) + QStringLiteral(" overlaps ") + name(other);
        }
    }
    return out;
}

} // namespace pvtest
