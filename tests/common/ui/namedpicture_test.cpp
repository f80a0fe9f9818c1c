/*
 * Checks that namedPicture draws a named SVG picture into a pixmap that fits a box at a given
 * device pixel ratio, with the picture's proportions kept. It also checks that namedPictureShape
 * gives the same size and ratio without drawing. Names with no picture give a null pixmap, no
 * shape, and false from hasNamedPicture.
 */
#include "common/ui/namedpicture.h"
#include "support/testsupport.h"

#include <QSvgRenderer>

// A picture fits its box with its proportions kept, is drawn (not blank), and
// a missing one gives nothing.
TEST(NamedPicture, FitsTheBoxKeepingItsProportions)
{
    struct Case {
        const char *name;
        QSize box;
        qreal dpr;
    } cases[] = {
        {"IDB_ABOUT", {250, 24}, 1.0}, {"IDB_USB", {84, 84}, 1.0}, {"IDB_ZK73300_64", {64, 64}, 2.0},
        {"IDB_SAVE_BIG", {64, 64}, 1.5},
    };
    for (const Case &c : cases) {
        const QPixmap pm = pv::namedPicture(QString::fromLatin1(c.name), c.box, c.dpr);
        ASSERT_FALSE(pm.isNull()) << c.name;
        // This is the size in device-independent pixels, which is the pixel size divided by the
        // ratio.
        const QSizeF shown = pm.deviceIndependentSize();
        EXPECT_LE(shown.width(), c.box.width() + 0.5) << c.name;
        EXPECT_LE(shown.height(), c.box.height() + 0.5) << c.name;
        // When the proportions are kept, one side fills the box to within a pixel.
        EXPECT_TRUE(qAbs(shown.width() - c.box.width()) < 1 || qAbs(shown.height() - c.box.height()) < 1) << c.name;
        const QSize drawn = QSvgRenderer(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(c.name))).defaultSize();
        // The width-to-height ratio must match the SVG's own default size to within 0.1.
        EXPECT_NEAR(shown.width() / shown.height(), qreal(drawn.width()) / drawn.height(), 0.1) << c.name;
        EXPECT_EQ(pm.devicePixelRatio(), c.dpr) << c.name;
        const QImage img = pm.toImage();
        bool painted = false;
        // The scan stops at the first pixel that is not fully transparent.
        for (int y = 0; y < img.height() && !painted; ++y)
            for (int x = 0; x < img.width() && !painted; ++x)
                painted = qAlpha(img.pixel(x, y)) > 0;
        EXPECT_TRUE(painted) << c.name;
        // Its size is known before it is drawn.
        const std::optional<QPixmap> shape = pv::namedPictureShape(QString::fromLatin1(c.name), c.box, c.dpr);
        ASSERT_TRUE(shape.has_value()) << c.name;
        EXPECT_EQ(shape->size(), pm.size()) << c.name;
        EXPECT_EQ(shape->devicePixelRatio(), pm.devicePixelRatio()) << c.name;
    }
    EXPECT_TRUE(pv::namedPicture(QStringLiteral("IDB_NOT_DRAWN_YET"), {64, 64}).isNull());
    EXPECT_FALSE(pv::hasNamedPicture(QStringLiteral("IDB_NOT_DRAWN_YET")));
    EXPECT_FALSE(pv::namedPictureShape(QStringLiteral("IDB_NOT_DRAWN_YET"), {64, 64}).has_value());
}
