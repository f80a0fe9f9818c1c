// The computing block's picture on the two-channel overview against what
// stands on it: in every function mode of both models and in German, English
// and French, the block's label (the box of its text, by the font's metrics)
// and every other control of the overview keep clear of the picture's wires
// and symbols, as the picture's own drawing places them on the page; the
// picture, drawn at its place's size, leaves the label's and the button's
// pixels bare; and the label and button stand at the design's places.
#include "editors/twochannel/twochanneloverview.h"
#include "editors/twochannel/ui/twochannelwindows.h"
#include "support/editorwindowtest.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QLineF>
#include <QRectF>
#include <QStackedWidget>
#include <QXmlStreamReader>

using namespace pv;
using namespace pv::twochannel;

namespace {

// What a picture draws, in its own units: lines (with their width) and the
// boxes of its symbols (blocks, arrow heads, dots, texts).
struct PictureShapes {
    QSizeF size;
    struct Wire {
        QLineF line;
        qreal width;
    };
    std::vector<Wire> wires;
    std::vector<QRectF> symbols;
};

QList<QPointF> pointsOf(const QString &text)
{
    QList<QPointF> points;
    const QStringList pairs = text.simplified().split(u' ', Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        const QStringList xy = pair.split(u',');
        if (xy.size() == 2)
            points << QPointF(xy[0].toDouble(), xy[1].toDouble());
    }
    return points;
}

PictureShapes shapesOf(const QString &name)
{
    PictureShapes shapes;
    QFile file(QStringLiteral(":/pictures/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return shapes;
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto num = [&a](const char *key) { return a.value(QLatin1String(key)).toDouble(); };
        const QStringView tag = xml.name();
        const qreal stroke = a.hasAttribute(QLatin1String("stroke-width")) ? num("stroke-width") : 1.0;
        if (tag == u"svg") {
            shapes.size = QSizeF(num("width"), num("height"));
        } else if (tag == u"polyline") {
            const QList<QPointF> p = pointsOf(a.value(QLatin1String("points")).toString());
            for (qsizetype i = 1; i < p.size(); ++i)
                shapes.wires.push_back({QLineF(p[i - 1], p[i]), stroke});
        } else if (tag == u"line") {
            shapes.wires.push_back({QLineF(num("x1"), num("y1"), num("x2"), num("y2")), stroke});
        } else if (tag == u"polygon") {
            const QList<QPointF> p = pointsOf(a.value(QLatin1String("points")).toString());
            QRectF box;
            for (const QPointF &pt : p)
                box = box.united(QRectF(pt, QSizeF(0.01, 0.01)));
            shapes.symbols.push_back(box);
        } else if (tag == u"rect") {
            shapes.symbols.push_back(QRectF(num("x"), num("y"), num("width"), num("height")));
        } else if (tag == u"circle") {
            const qreal r = num("r");
            shapes.symbols.push_back(QRectF(num("cx") - r, num("cy") - r, 2 * r, 2 * r));
        } else if (tag == u"text") {
            const qreal size = num("font-size");
            const QString text = xml.readElementText();
            const qreal w = 0.62 * size * text.size();
            const qreal left = a.value(QLatin1String("text-anchor")) == u"middle" ? num("x") - w / 2 : num("x");
            shapes.symbols.push_back(QRectF(left, num("y") - 0.75 * size, w, size));
        }
    }
    return shapes;
}

// Where a picture label draws its picture, in the coordinates of its parent.
QRectF drawnPicture(const QLabel *l)
{
    const QSizeF pm = l->pixmap().deviceIndependentSize();
    const QRect box = l->geometry();
    return QRectF(box.x() + (box.width() - int(pm.width())) / 2, box.y() + (box.height() - int(pm.height())) / 2,
                  pm.width(), pm.height());
}

// The box of a text label's text as the font draws it (alignment and line
// breaks honoured), or the drawn picture of a picture label, or the control itself.
QRectF drawnBox(const QWidget *w)
{
    const auto *l = qobject_cast<const QLabel *>(w);
    if (!l)
        return w->geometry();
    if (!l->pixmap().isNull())
        return drawnPicture(l);
    const QRect c = l->contentsRect().translated(l->pos());
    const int flags = int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0);
    return l->fontMetrics().boundingRect(c, flags, l->text());
}

bool crosses(const QLineF &line, const QRectF &r)
{
    if (r.contains(line.p1()) || r.contains(line.p2()))
        return true;
    const QLineF edges[] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
    for (const QLineF &e : edges)
        if (line.intersects(e, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

class TwoChannelBlockPicture : public pvtest::FreshEditorWindowTest {
protected:
    // What on the overview touches the block's picture: "<control> on <shape>".
    static QStringList touches(TTwoChannelWindow &f)
    {
        QStringList out;
        const QString overlay = overlayPicture(f.Editor.traits(), f.Editor.CurrentMode);
        if (overlay.isEmpty() || f.CALCImage->pixmap().isNull())
            return out;
        const PictureShapes shapes = shapesOf(overlay);
        const QRectF picture = drawnPicture(f.CALCImage);
        const qreal scale = picture.width() / shapes.size.width();
        const auto onPage = [&](const QRectF &r) {
            return QRectF(picture.topLeft() + r.topLeft() * scale, r.size() * scale);
        };
        for (QWidget *w : f.PageOverview->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w == f.CALCImage || w->isHidden() || w->objectName().isEmpty())
                continue;
            if (auto *l = qobject_cast<QLabel *>(w); l && l->text().isEmpty() && l->pixmap().isNull())
                continue;
            const QRectF box = drawnBox(w);
            for (const PictureShapes::Wire &wire : shapes.wires) {
                const QLineF line(picture.topLeft() + wire.line.p1() * scale,
                                  picture.topLeft() + wire.line.p2() * scale);
                const qreal half = wire.width * scale / 2;
                if (crosses(line, box.adjusted(-half, -half, half, half)))
                    out << QStringLiteral("%1 on the wire (%2,%3)-(%4,%5)")
                               .arg(w->objectName())
                               .arg(wire.line.x1()).arg(wire.line.y1()).arg(wire.line.x2()).arg(wire.line.y2());
            }
            for (const QRectF &symbol : shapes.symbols)
                if (box.intersects(onPage(symbol)))
                    out << QStringLiteral("%1 on the symbol at (%2,%3)")
                               .arg(w->objectName()).arg(symbol.x()).arg(symbol.y());
        }
        return out;
    }

    // The controls standing on the block whose pixels the picture, drawn at
    // its place's size, covers: "<control> covered at (x,y)".
    static QStringList covered(TTwoChannelWindow &f)
    {
        QStringList out;
        const QString overlay = overlayPicture(f.Editor.traits(), f.Editor.CurrentMode);
        if (overlay.isEmpty())
            return out;
        QSvgRenderer svg(QStringLiteral(":/pictures/%1.svg").arg(overlay));
        const QRect place = f.CALCImage->geometry();
        QImage drawn(place.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(place.size())));
        }
        for (QWidget *w : std::initializer_list<QWidget *>{f.LabelCALC, f.BitBtnCALC}) {
            if (w->isHidden())
                continue;
            const QRect on = w->geometry().intersected(place).translated(-place.topLeft());
            int found = 0;
            for (int y = on.top(); y <= on.bottom() && found == 0; ++y)
                for (int x = on.left(); x <= on.right() && found == 0; ++x)
                    if (qAlpha(drawn.pixel(x, y)) != 0) {
                        out << QStringLiteral("%1 covered at (%2,%3)").arg(w->objectName()).arg(x).arg(y);
                        ++found;
                    }
        }
        return out;
    }

    template <typename Form>
    void everyModeAndLanguage(int row)
    {
        auto f = open<Form>(row);
        const struct {
            const char *lang;
            int item;
        } languages[] = {{"de", 0}, {"en", 1}, {"fr", 2}};
        for (const auto &language : languages) {
            f->MenuItem11Click(f->LanguageItems[language.item]);
            for (int mode = 0; mode < f->Editor.traits().CustomerMode; ++mode) {
                choose(f->ComboBoxBetriebsart, mode);
                const QStringList found = touches(*f) + covered(*f);
                EXPECT_TRUE(found.isEmpty()) << language.lang << " mode " << mode << ": "
                                             << found.join(QStringLiteral("; ")).toStdString();
            }
        }
    }
};

} // namespace

TEST_F(TwoChannelBlockPicture, TheShapesOfAPictureAreFound)
{
    // The check is only as good as its reading of the pictures.
    const PictureShapes valve = shapesOf(QStringLiteral("OVR_VENTIL"));
    EXPECT_EQ(valve.size, QSizeF(152, 130));
    EXPECT_GE(valve.wires.size(), 12u);
    EXPECT_NE(std::find(valve.symbols.begin(), valve.symbols.end(), QRectF(46, 4, 24, 16)), valve.symbols.end());
    EXPECT_TRUE(crosses(QLineF(0, 5, 10, 5), QRectF(4, 0, 2, 10)));
    EXPECT_FALSE(crosses(QLineF(0, 5, 3, 5), QRectF(4, 0, 2, 10)));
}

TEST_F(TwoChannelBlockPicture, NothingOnTheZp36500BlockTouchesItsDrawing)
{
    everyModeAndLanguage<TZP36500Form>(10);
}

TEST_F(TwoChannelBlockPicture, NothingOnTheZp6150BlockTouchesItsDrawing)
{
    everyModeAndLanguage<TZP6150Form>(11);
}

TEST_F(TwoChannelBlockPicture, TheBlocksLabelAndButtonStandAtTheirPlaces)
{
    // By label kind: the label left-aligned above the button, or centred on
    // the block's 110 pixels and lower where the mode has no button.
    const struct {
        int row;
        int mode;
        int labelLeft; // -1: centred on the block from labelCentre
        int labelCentre;
        int labelTop;
        int buttonLeft; // -1: no button
        int buttonTop;
    } cases[] = {
        {10, 2, 154, 0, 132, 153, 147},     // "Umschaltpunkt"
        {10, 7, 154, 0, 132, 153, 147},     // "Grenzwert"
        {10, 15, 154, 0, 132, 153, 147},    // "REDUNDANCY"
        {10, 10, 175, 0, 132, 174, 147},    // "Auto / Hand"
        {10, 3, -1, 154 + 55, 144, -1, 0},  // "Port1 > Port2"
        {10, 9, -1, 175 + 55, 144, -1, 0},  // "Memory"
        {11, 2, 154, 0, 107, 153, 122},
        {11, 7, 154, 0, 107, 153, 122},
        {11, 15, 154, 0, 107, 153, 122},
        {11, 10, 175, 0, 107, 174, 122},
        {11, 4, -1, 154 + 55, 119, -1, 0},  // "MIN / MAX"
        {11, 16, -1, 155 + 55, 119, -1, 0}, // "DRAG POINTER"
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("row %1 mode %2").arg(c.row).arg(c.mode).toStdString());
        std::unique_ptr<TTwoChannelWindow> f;
        if (c.row == 10)
            f = open<TZP36500Form>(c.row);
        else
            f = open<TZP6150Form>(c.row);
        choose(f->ComboBoxBetriebsart, c.mode);
        QLabel *label = f->PageOverview->findChild<QLabel *>(QStringLiteral("LabelCALC"));
        auto *button = f->PageOverview->findChild<QPushButton *>(QStringLiteral("BitBtnCALC"));
        ASSERT_TRUE(label && button);
        ASSERT_FALSE(label->isHidden());
        EXPECT_EQ(label->y(), c.labelTop);
        if (c.labelLeft >= 0) {
            EXPECT_EQ(label->x(), c.labelLeft);
        } else {
            EXPECT_NEAR(label->geometry().center().x(), c.labelCentre, 1);
        }
        EXPECT_EQ(button->isHidden(), c.buttonLeft < 0);
        if (c.buttonLeft >= 0) {
            EXPECT_EQ(button->pos(), QPoint(c.buttonLeft, c.buttonTop));
        }
    }
}
