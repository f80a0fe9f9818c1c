#pragma once
// What a window shows wrongly, found from its controls as laid out: a control
// outside the area, two controls on top of each other, a caption or button
// too wide for its control, a spin edit too narrow for its values.
// Controls inside a group box count with their group; the parts of a spin
// edit, a list or a scroll area (memo, grid, chart) are the control's own.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <functional>

namespace pvtest {

// Two controls laid over each other by design (a picture and its overlay).
using OverlaidOnPurpose = std::function<bool(const QWidget *, const QWidget *)>;

struct LayoutChecks {
    OverlaidOnPurpose overlaid;
    // Also: memos, grids and charts as controls; a list's shown entry wider
    // than the list; a control reaching beyond the page that holds it.
    bool strict = false;
};

// The width a list needs to show its selected entry whole.
inline int comboWidthFor(const QComboBox *c)
{
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    const QSize text(c->fontMetrics().horizontalAdvance(c->currentText()), c->fontMetrics().height());
    return c->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, text, c).width();
}

inline QStringList layoutFaults(QWidget *area, const LayoutChecks &checks = {})
{
    const auto leaf = [&checks](const QWidget *w) {
        return qobject_cast<const QLabel *>(w) || qobject_cast<const QComboBox *>(w)
               || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractButton *>(w)
               || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QGroupBox *>(w)
               || (checks.strict && qobject_cast<const QAbstractScrollArea *>(w));
    };
    QStringList out;
    QList<QWidget *> shown;
    for (QWidget *w : area->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(area) || !leaf(w))
            continue;
        // An empty label draws nothing.
        if (auto *l = qobject_cast<QLabel *>(w); l && l->text().isEmpty() && l->pixmap().isNull())
            continue;
        bool inGroup = false;
        bool part = false;
        for (QWidget *p = w->parentWidget(); p && p != area; p = p->parentWidget()) {
            inGroup = inGroup || qobject_cast<QGroupBox *>(p);
            part = part || qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p)
                   || qobject_cast<QAbstractScrollArea *>(p);
        }
        if (part)
            continue;
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->wordWrap() && !l->text().isEmpty()
                                                 && l->sizeHint().width() > l->width())
            out << w->objectName() + QStringLiteral(" cut: ") + l->text();
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->sizeHint().width() > b->width())
            out << w->objectName() + QStringLiteral(" cut: ") + b->text() + QStringLiteral(" %1<%2").arg(b->width()).arg(b->sizeHint().width());
        if (auto *c = qobject_cast<QComboBox *>(w); checks.strict && c && comboWidthFor(c) > c->width())
            out << w->objectName() + QStringLiteral(" cut: ") + c->currentText() + QStringLiteral(" %1<%2").arg(c->width()).arg(comboWidthFor(c));
        if (checks.strict && w->parentWidget() != area && !w->parentWidget()->rect().contains(w->geometry()))
            out << w->objectName() + QStringLiteral(" cut by ") + w->parentWidget()->objectName();
        if (auto *e = qobject_cast<QAbstractSpinBox *>(w); e && e->sizeHint().width() > e->width())
            out << w->objectName()
                       + QStringLiteral(" too narrow for its values (%1 < %2)").arg(e->width()).arg(e->sizeHint().width());
        if (!inGroup)
            shown << w;
    }
    const auto rectOf = [area](QWidget *w) { return QRect(w->mapTo(area, QPoint(0, 0)), w->size()); };
    for (int i = 0; i < shown.size(); ++i) {
        const QRect r = rectOf(shown[i]);
        if (!area->rect().contains(r))
            out << shown[i]->objectName() + QStringLiteral(" outside the window");
        for (int j = i + 1; j < shown.size(); ++j)
            if (r.intersects(rectOf(shown[j])) && !(checks.overlaid && checks.overlaid(shown[i], shown[j])))
                out << shown[i]->objectName() + QStringLiteral(" overlaps ") + shown[j]->objectName();
    }
    return out;
}

// With PARVISTO_SCREENSHOTS naming a folder, the window is saved there as
// <name>.png (run under a window manager for the real look).
inline void saveScreenshot(QWidget &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("PARVISTO_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace pvtest
