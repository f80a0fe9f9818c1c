// Both service windows in German, English and French with every row showing,
// against the simulated device: each text fits its control and each control
// lies inside its window. With PARVISTO_SCREENSHOTS set to a folder the
// windows are also saved there as PNG files (run under xvfb-run for the real look).
#include "service/ui/ptyfixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QToolButton>

using namespace pv;
using pvtest::ServiceOnPty;
using pvtest::waitFor;

namespace {

// Texts a control needs and does not get, and controls outside their parent.
QStringList clipped(const QWidget &window)
{
    QStringList out;
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&window) || !w->parentWidget())
            continue;
        if (!w->parentWidget()->rect().contains(w->geometry()))
            out << w->objectName() + QStringLiteral(" outside its parent");
        if (const auto *l = qobject_cast<const QLabel *>(w); l && !l->text().isEmpty()
                                                             && l->sizeHint().width() > l->width())
            out << l->objectName() + QStringLiteral(" cut: ") + l->text();
        if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty()
                                                                     && b->sizeHint().width() > b->width())
            out << b->objectName() + QStringLiteral(" cut: ") + b->text();
    }
    return out;
}

void save(QWidget &w, const QString &name)
{
    const QString folder = qEnvironmentVariable("PARVISTO_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    w.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

class ServiceLayout : public ServiceOnPty {
protected:
    void TearDown() override
    {
        ServiceMode = false;
        CurrentLanguage = QStringLiteral("de");
        ServiceOnPty::TearDown();
    }
};

TEST_F(ServiceLayout, EveryTextFitsInEveryLanguage)
{
    ServiceMode = true;
    dev.withRegisters([](devsim::RegisterImage &r) {
        r[5100] = 4; // a wide range: the longest end labels
        r.setFloat(5102, -200.0f);
        r.setFloat(5104, 1200.0f);
    });
    devsim::setLiveValues(dev, {-123.4f, 22.5f, 5.0f});
    devsim::setStatus(dev, 0x80, 0x06);
    for (const char *lang : {"de", "en", "fr"}) {
        SCOPED_TRACE(lang);
        CurrentLanguage = QString::fromLatin1(lang);
        diag->ExpectedType = 2;
        diag->ExpectedVariant = 2;
        diag->ExpectedOem = -1;
        diag->mwOut->clear(); // as the editors preset it
        diag->show();
        EXPECT_TRUE(waitFor([&] { return diag->mwOut->text().contains(u'%'); }));
        EXPECT_EQ(clipped(*diag), QStringList());
        save(*diag, QStringLiteral("diag_") + lang);
        diag->close();

        TSimulationForm sim;
        sim.ExpectedType = 2;
        sim.ExpectedVariant = 2;
        sim.ExpectedOem = -1;
        sim.show();
        EXPECT_TRUE(waitFor([&] { return sim.SpeedButtonINoF->isHidden() && LinkStep == 0; }));
        sim.SpeedButtonINoC->click();
        sim.FloatSpinEdit1->setValue(-150.25);
        EXPECT_TRUE(waitFor([&] { return dev.reg(1000) == 2; }));
        EXPECT_EQ(clipped(sim), QStringList());
        save(sim, QStringLiteral("simulation_") + lang);
        sim.SpeedButtonOFF->click();
        EXPECT_TRUE(waitFor([&] { return dev.reg(1000) == 0; }));
        sim.close();
    }
}

} // namespace
