#pragma once
// A window's write-back of what it read, against the simulated device: each
// row's register holds a value before the read, and the write that follows
// must go out as the write of the device as it started, with each row's
// register as the row says, byte for byte.
//
//   auto f = openOn<TZV58500Form>(devsim::Model::ZV58500, 8, Rows); ... read, then write ...
//   expectWrittenBack(*dev, asStarted, Rows); // asStarted: the log of the plain device's write

#include "link/ui/popupform.h"
#include "support/devsimlog.h"
#include "support/editorwindowtest.h"
#include "support/popupanswer.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <span>

namespace pvtest {

struct WriteBackRow {
    const char *what;
    uint16_t reg;
    uint16_t held;    // before the read
    uint16_t written; // by the write
};

inline void holdRows(devsim::Device &dev, std::span<const WriteBackRow> rows)
{
    for (const WriteBackRow &r : rows)
        dev.setReg(r.reg, r.held);
}

// The popup told success, the log is the started one with the rows' values,
// and the device holds them.
inline void expectWrittenBack(const devsim::Device &dev, const std::vector<QByteArray> &asStarted,
                              std::span<const WriteBackRow> rows)
{
    pv::TPopupForm *popup = pv::PopupForm;
    if (popup->state() != pv::TPopupForm::State::Succeeded)
        popup->Timer1->advance(1500); // for the failure text
    EXPECT_EQ(popup->state(), pv::TPopupForm::State::Succeeded) << popup->Memo1->toPlainText().toStdString();
    std::vector<std::pair<uint16_t, uint16_t>> written;
    for (const WriteBackRow &r : rows)
        written.emplace_back(r.reg, r.written);
    EXPECT_EQ(hexLog(dev), patchedLog(asStarted, written));
    for (const WriteBackRow &r : rows)
        EXPECT_EQ(dev.reg(r.reg), r.written) << r.what;
}

// Windows on a simulated device of their own, started afresh for each window
// and put behind the link on a manual clock.
class WriteBackWindowTest : public FreshEditorWindowTest {
protected:
    void TearDown() override
    {
        stopDevice();
        FreshEditorWindowTest::TearDown();
    }
    void stopDevice()
    {
        if (pv::ModbusForm)
            pv::ModbusForm->CloseLink();
        bench.reset();
        dev.reset();
        if (pv::PopupForm)
            pv::PopupForm->hide();
    }
    // The window of a device-table row after its start-up tick, on a new
    // device whose rows' registers hold their values (`prepare` first gives
    // the device what its model needs); the write's time stamp is fixed.
    template <typename Form>
    std::unique_ptr<Form> openOn(devsim::Model sim, int row, std::span<const WriteBackRow> held,
                                 const std::function<void(devsim::Device &)> &prepare = {})
    {
        stopDevice();
        dev = std::make_unique<devsim::Device>(sim);
        if (prepare)
            prepare(*dev);
        holdRows(*dev, held);
        bench = std::make_unique<EditorLinkBench>(*dev);
        auto f = open<Form>(row);
        f->Clock = [] { return QDateTime(QDate(2026, 12, 13), QTime(8, 15, 30)); };
        return f;
    }

    static void read(pv::TEditorForm &f)
    {
        f.GetButton->click();
        waitForChainEnd(f);
    }
    // A write started in the popup (into the set it offers), logged from its
    // identification on.
    void write(pv::TEditorForm &f)
    {
        dev->clearLog();
        PopupAnswer start;
        f.PutButton->click();
        waitForChainEnd(f);
    }
    void readAndWrite(pv::TEditorForm &f)
    {
        read(f);
        write(f);
    }
    // The log of that write from the window of a device as it started.
    template <typename Form>
    std::vector<QByteArray> writeAsStarted(devsim::Model sim, int row,
                                           const std::function<void(devsim::Device &)> &prepare = {})
    {
        auto plain = openOn<Form>(sim, row, {}, prepare);
        readAndWrite(*plain);
        EXPECT_EQ(pv::PopupForm->state(), pv::TPopupForm::State::Succeeded);
        return dev->requests();
    }
    // The bytes "Speichern unter ..." writes; empty when it wrote nothing.
    QByteArray savedBytes(pv::TEditorForm &f)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("read.dat"));
        script.answerFile(path);
        if (!f.SaveButtonClick(f.MenuItem5))
            return {};
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<devsim::Device> dev;
    std::unique_ptr<EditorLinkBench> bench; // holds *dev: declared after it, so it goes first
};

} // namespace pvtest
