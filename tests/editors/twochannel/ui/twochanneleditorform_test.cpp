// The two-channel family on the frame, with a model window that has no pages
// of its own, against the simulated devices: a read of each model fills the
// editor and shows it, a write goes into the parameter set picked in the
// popup and nowhere without one, a refused device keeps the records, and a
// customer-mode file the window wrote reads back with the same picture bytes.
// Then the model windows themselves end to end: read, a mode and its pages
// changed, written to a chosen set, saved and opened again.
#include "devsim_twochannel.h"
#include "editors/twochannel/ui/twochanneleditorform.h"
#include "editors/twochannel/ui/twochannelcomputepage.h"
#include "editors/twochannel/ui/twochannelportpages.h"
#include "editors/twochannel/ui/twochannelwindows.h"
#include "editors/twochannel/zp36500_texts.h"
#include "editors/twochannel/zp6150_texts.h"
#include "support/editorwindowtest.h"
#include "support/popupanswer.h"

#include <QBuffer>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <functional>

using namespace pv;
using namespace pv::twochannel;

namespace {

// A frame window without model pages. It runs FormCreate itself, counts each RecordToControls in
// shown and only copies the measuring point into its edit. Captions and refresh do nothing, so the
// tests see only the frame's read, write and file behaviour.
class BareTwoChannelForm : public TTwoChannelEditorForm {
public:
    explicit BareTwoChannelForm(TwoChannelModel m) : TTwoChannelEditorForm(m) { FormCreate(); }
    int shown = 0;
    void SetCaptions() override {}
    void RecordToControls() override
    {
        ++shown;
        EditMessStelle->setText(MeasuringPointText());
    }
    void RefreshAll() override {}
};

// A model, the simulated device that answers for it, and the CurrentDevice row that selects it.
struct Case {
    TwoChannelModel model;
    devsim::Model sim;
    int row;
};
const Case Zp36500{TwoChannelModel::ZP36500, devsim::Model::ZP36500, 10};
const Case Zp6150{TwoChannelModel::ZP6150, devsim::Model::ZP6150, 11};

class TwoChannelEditorForm : public pvtest::FreshEditorWindowTest {
protected:
    void TearDown() override
    {
        close();
        FreshEditorWindowTest::TearDown();
    }
    // The bench goes before dev is replaced. CurrentDevice is set before the form is built, and
    // DevTimerTimer runs the start-up tick once, which counts as one showing.
    std::unique_ptr<BareTwoChannelForm> open(const Case &c, devsim::Model sim)
    {
        bench.reset();
        dev = std::make_unique<devsim::Device>(sim);
        sets = devsim::attachTwoChannel(*dev);
        bench = std::make_unique<pvtest::EditorLinkBench>(*dev);
        CurrentDevice = c.row;
        auto f = std::make_unique<BareTwoChannelForm>(c.model);
        f->DevTimerTimer();
        return f;
    }
    // This overload lets a test put another model's device behind the window.
    std::unique_ptr<BareTwoChannelForm> open(const Case &c) { return open(c, c.sim); }
    // Each step is guarded or repeatable, so close can run inside a loop of cases and again in
    // TearDown.
    void close()
    {
        bench.reset();
        if (ModbusForm)
            ModbusForm->CloseLink();
        if (dev)
            dev->stop();
        if (PopupForm)
            PopupForm->hide();
    }
    static void read(BareTwoChannelForm &ed)
    {
        ed.DeviceLoadData();
        pvtest::waitForChainEnd(ed);
    }
    // A write the user starts after picking `set` in the popup (-1: none).
    static void write(BareTwoChannelForm &ed, int set)
    {
        // The answer sets the popup's combo box when the popup asks; -1 leaves no set chosen.
        pvtest::PopupAnswer start([set] { PopupForm->ComboBox1->setCurrentIndex(set); });
        ed.DeviceSaveData();
        pvtest::waitForChainEnd(ed);
    }
    std::unique_ptr<devsim::Device> dev;
    std::unique_ptr<pvtest::EditorLinkBench> bench; // holds *dev: declared after it, so it goes first
    std::shared_ptr<devsim::TwoChannelSets> sets;
};

// Each call encodes the same 8 by 4 dark cyan image, so two calls give equal bytes to compare with
// what a file brought back.
QByteArray pngBytes()
{
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

} // namespace

TEST_F(TwoChannelEditorForm, AReadOfEachModelFillsTheEditorAndShowsIt)
{
    for (const Case &c : {Zp36500, Zp6150}) {
        SCOPED_TRACE(c.row);
        auto ed = open(c);
        read(*ed);
        const TTwoChannelHeader &h = ed->Editor.DeviceHeader;
        EXPECT_EQ(h.Status, 1);
        EXPECT_EQ(h.DeviceType, limitTwoChannelModel(c.row)->deviceType);
        EXPECT_NE(h.SerialNumber, 0u);
        EXPECT_FALSE(ed->MeasuringPointText().isEmpty());
        EXPECT_EQ(ed->EditMessStelle->text(), ed->MeasuringPointText());
        EXPECT_EQ(ed->Editor.record().AI1.Mode, dev->reg(2000));
        EXPECT_GE(ed->shown, 1);
        EXPECT_FALSE(DeviceModified);
        // A read asks for no target set, so the popup keeps its list hidden.
        EXPECT_TRUE(PopupForm->ComboBox1->isHidden());
        close();
    }
}

TEST_F(TwoChannelEditorForm, AWriteGoesIntoTheSetPickedInThePopup)
{
    // ZP36500 offers a list of four sets and writes into the one picked. ZP6150 has a single
    // hidden entry, so set 0 is used.
    const struct {
        Case c;
        int pick;
        int expectedSet;
        // In the texts as the window has translated them.
        std::function<QStringList()> firstLines;
        bool listShown;
    } cases[] = {
        {Zp36500, 2, 2,
         [] {
             return QStringList{zp36500::rseinstellungenindasge.text(), QString(), zp36500::rsdatensatz.text() + u':'};
         },
         true},
        {Zp6150, 0, 0, [] { return QStringList{zp6150::rseinstellungenindasge.text()}; }, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.c.row);
        auto ed = open(k.c);
        read(*ed);
        // The leading blanks do not go out: register 5150 then holds 'T' in its high byte and 'W'
        // in its low byte, 0x5457.
        ed->EditMessStelle->setText(QStringLiteral("  TW 7  "));
        write(*ed, k.pick);
        EXPECT_EQ(PopupForm->ComboBox1->count(), k.listShown ? 4 : 1);
        const QStringList lines = PopupForm->Memo1->toPlainText().split(u'\n');
        const QStringList firstLines = k.firstLines();
        EXPECT_EQ(lines.mid(0, firstLines.size()), firstLines) << lines.join(u'|').toStdString();
        EXPECT_EQ(sets->selected, k.expectedSet);
        // Register 8212 receives 0x0043 by the end of a write; the no-set test below checks that
        // it stays at 0.
        EXPECT_EQ(dev->reg(8212), 0x0043);
        EXPECT_EQ(dev->reg(5150), uint16_t('T' << 8 | 'W'));
        EXPECT_EQ(dev->reg(2000), ed->Editor.record().AI1.Mode);
        close();
    }
}

TEST_F(TwoChannelEditorForm, AWriteWithNoSetPickedSendsNothing)
{
    auto ed = open(Zp36500);
    // With set 7, nothing in the list is preselected, so the answer of -1 leaves the popup without
    // a target.
    ed->Editor.ParameterSet = 7; // a set the list does not offer: nothing preselected
    dev->setReg(8212, 0);
    const uint16_t tagBefore = dev->reg(5150);
    write(*ed, -1);
    // No chain runs, the cleared register 8212 and the tag keep their values, and the device stays
    // on set 0.
    EXPECT_FALSE(ed->ChainRunning());
    EXPECT_EQ(dev->reg(8212), 0);
    EXPECT_EQ(dev->reg(5150), tagBefore);
    EXPECT_EQ(sets->selected, 0);
}

TEST_F(TwoChannelEditorForm, ARefusedDeviceLeavesItsIdentityAndKeepsTheRecords)
{
    // A ZP36500 window facing a ZP6150 device. Identification refuses it, the header stays at
    // status 0, and the mode records equal the copy taken before the read.
    auto ed = open(Zp36500, devsim::Model::ZP6150);
    const auto records = ed->Editor.ModeRecords;
    read(*ed);
    EXPECT_EQ(ed->Editor.DeviceHeader.Status, 0);
    EXPECT_EQ(ed->Editor.DeviceHeader.DeviceType, 15);
    EXPECT_EQ(ed->Editor.ModeRecords, records);
    EXPECT_EQ(ed->shown, 1); // the start-up tick's showing alone
}

TEST_F(TwoChannelEditorForm, ACustomerFileTheWindowWroteReadsBackTheSame)
{
    auto ed = open(Zp6150);
    read(*ed);
    TwoChannelEditorModel &m = ed->Editor;
    // The customer mode, filled with ids, labels that leave gaps, a memo and a picture. These are
    // copied before saving so they can be compared after the load.
    m.CurrentMode = m.traits().CustomerMode;
    m.record().ParameterIds = {3, 255, 130, 12, 255};
    m.Customer.Labels = {QStringLiteral("Pumpe"), {}, QStringLiteral("Tank"), QStringLiteral("Ventil"), {}};
    m.Customer.Memo = QStringLiteral("Hinweis zum Kessel");
    m.Customer.Picture = pngBytes();
    const TModeParameterSet written = m.record();
    const TCustomerTexts customer = m.Customer;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zp.dat"));
    script.answerFile(path);
    ASSERT_TRUE(ed->SaveButtonClick(ed->MenuItem5));

    // Everything is reset first, so only the file can bring back the mode, the record and the
    // customer texts.
    m.InitAllModes(-1);
    m.Customer = {};
    ASSERT_TRUE(ed->LoadDataFile(path));
    EXPECT_EQ(m.CurrentMode, m.traits().CustomerMode);
    EXPECT_EQ(m.record(), written);
    EXPECT_EQ(m.Customer.Picture, customer.Picture);
    EXPECT_EQ(m.Customer.Labels, customer.Labels);
    EXPECT_EQ(m.Customer.Memo, customer.Memo);
    // A successful load makes that file the frame's current file.
    EXPECT_EQ(CoreForm->FileName, path);
}

// The model windows themselves, end to end against the simulated device on
// its pseudo-terminal: the real serial line.
class TwoChannelWindowsEndToEnd : public TwoChannelEditorForm {
protected:
    // Unlike open, the device runs on its pseudo-terminal and the link's port points at it, so the
    // real window talks over the serial line.
    template <typename Form>
    std::unique_ptr<Form> openWindow(const Case &c)
    {
        bench.reset();
        dev = std::make_unique<devsim::Device>(c.sim);
        sets = devsim::attachTwoChannel(*dev);
        EXPECT_TRUE(dev->start());
        ModbusForm->PortName = dev->portPath();
        return pvtest::EditorWindowTest::open<Form>(c.row);
    }
    // A write the user starts after picking `set` in the popup.
    static void writeTo(TEditorForm &ed, int set)
    {
        pvtest::PopupAnswer start([set] { PopupForm->ComboBox1->setCurrentIndex(set); });
        ed.DeviceSaveData();
        pvtest::waitForChainEnd(ed);
    }
    template <typename Form>
    void run(const Case &c, int set)
    {
        auto f = openWindow<Form>(c);
        f->DeviceLoadData();
        pvtest::waitForChainEnd(*f);
        ASSERT_EQ(f->Editor.DeviceHeader.Status, 1);
        EXPECT_EQ(f->ComboBoxBetriebsart->currentIndex(), f->Editor.CurrentMode);

        // Mode 7 (limit value), its input page and its limit.
        choose(f->ComboBoxBetriebsart, 7);
        f->BitBtnPort1->click();
        // Filter index 4 stores 1000 in AI1.Filter, and an upper limit of 60.0 on the compute page
        // is stored as 6000.
        choose(f->PortPages->ComboBoxInFilter, 4);
        f->PortPages->Button2Ok->click();
        f->BitBtnCALC->click();
        edit(f->ComputePage->FloatSpinEditGwHi, 60.0);
        f->ComputePage->Button5Ok->click();
        // Closing both pages with OK leaves the notebook on its first page.
        ASSERT_EQ(f->Notebook1->currentIndex(), 0);
        const TModeParameterSet changed = f->Editor.record();
        EXPECT_EQ(changed.AI1.Filter, 1000);
        EXPECT_EQ(changed.AI1.LimitHi, 6000);

        writeTo(*f, set);
        EXPECT_EQ(sets->selected, set);
        EXPECT_EQ(dev->reg(2001), 1000);
        EXPECT_EQ(int16_t(dev->reg(2062)), 6000);
        // The low byte of register 2989 carries the mode, here 7.
        EXPECT_EQ(dev->reg(2989) & 0xFF, 7);
        EXPECT_EQ(dev->reg(8212), 0x0043);

        QTemporaryDir dir;
        const QString modeFile = dir.filePath(QStringLiteral("mode7.dat"));
        script.answerFile(modeFile);
        ASSERT_TRUE(f->SaveButtonClick(f->MenuItem5));
        // The customer mode with a picture of the customer's.
        const int customer = f->Editor.traits().CustomerMode;
        choose(f->ComboBoxBetriebsart, customer);
        f->Editor.Customer.Picture = pngBytes();
        f->Editor.Customer.Memo = QStringLiteral("Kessel 3");
        const TModeParameterSet customerRecord = f->Editor.record();
        const QString customerFile = dir.filePath(QStringLiteral("customer.dat"));
        script.answerFile(customerFile);
        ASSERT_TRUE(f->SaveButtonClick(f->MenuItem5));
        // The window and the device both go, so the new window g has no device and only the two
        // files can fill it.
        f.reset();
        close();

        CurrentDevice = c.row;
        auto g = std::make_unique<Form>();
        // The start-up tick runs with no device answering.
        g->DevTimerTimer();
        ASSERT_TRUE(g->LoadDataFile(modeFile));
        EXPECT_EQ(g->Editor.CurrentMode, 7);
        EXPECT_EQ(g->ComboBoxBetriebsart->currentIndex(), 7);
        EXPECT_EQ(g->Editor.record(), changed);
        ASSERT_TRUE(g->LoadDataFile(customerFile));
        EXPECT_EQ(g->Editor.CurrentMode, customer);
        EXPECT_EQ(g->Editor.record(), customerRecord);
        EXPECT_EQ(g->Editor.Customer.Picture, pngBytes());
        // The picture is shown as well as held: the image label gets a pixmap.
        EXPECT_FALSE(g->ImageCustom->pixmap().isNull());
        EXPECT_EQ(g->MemoCustom->toPlainText(), QStringLiteral("Kessel 3"));
    }
};

TEST_F(TwoChannelWindowsEndToEnd, ReadChangeWriteSaveAndOpenAgain)
{
    {
        SCOPED_TRACE("ZP36500");
        run<TZP36500Form>(Zp36500, 2);
    }
    {
        SCOPED_TRACE("ZP6150");
        run<TZP6150Form>(Zp6150, 0);
    }
}
