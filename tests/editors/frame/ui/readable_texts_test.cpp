// Every editor's texts stay readable in every language at the windows' own
// size: a combo box shows its current item whole, or elided with "…" and
// whole in its tooltip, and its open list shows every item whole; in every
// report, exported or printed, each label ends clear of the value beside it.

#include "common/devicetable.h"
#include "common/ui/controls.h"
#include "common/ui/editorlaunch.h"
#include "editors/frame/ui/editorform.h"
#include "editors/frame/ui/pdfexportform.h"
#include "editors/frame/ui/printreport.h"
#include "support/editorwindowtest.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QTemporaryDir>
#include <memory>

using namespace pv;

namespace {

constexpr const char *Languages[] = {"de", "en", "fr"};

// A word of a PDF page as pdftotext places it, in points from the top-left.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

QList<Word> pdfWords(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    for (auto m = word.globalMatch(xml); m.hasNext();) {
        const auto w = m.next();
        words.append({w.captured(5), w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(),
                      w.captured(4).toDouble()});
    }
    return words;
}

// The words above the date line that start left of the value column but
// reach it, or come closer to it than a blank would leave (a label running
// into its value, or merged with it into one word). The date, the signature
// and the footer below it span the columns on purpose.
QStringList intoValueColumn(const QList<Word> &words, double column)
{
    static const QRegularExpression date(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"));
    double dateTop = 1e9;
    for (const Word &w : words)
        if (date.match(w.text).hasMatch())
            dateTop = std::min(dateTop, w.yMin);
    QStringList found;
    for (const Word &w : words)
        if (w.yMin < dateTop - 1 && w.xMin < column - 1 && w.xMax > column - 2)
            found << QStringLiteral("\"%1\" %2..%3").arg(w.text).arg(w.xMin).arg(w.xMax);
    return found;
}

// The value column on the sheet: the page's panel and table offsets, and the
// printed report's 35 mm and 60 mm.
constexpr double ExportValueColumn = 52 + 212;
constexpr double PrintValueColumn = (35 + 60) / 25.4 * 72;

class ReadableTexts : public pvtest::ExportingEditorWindowTest {
protected:

    std::unique_ptr<TEditorForm> openRow(int row)
    {
        CurrentDevice = row;
        const EditorFactory factory = editorFactory(row);
        if (!factory)
            return nullptr;
        std::unique_ptr<TEditorForm> ed(dynamic_cast<TEditorForm *>(factory(nullptr)));
        if (ed)
            ed->DevTimerTimer();
        return ed;
    }
    static void switchLanguage(TEditorForm &ed, const char *lang)
    {
        setLanguage(lang);
        ed.ApplyLanguage();
    }
    static QString where(const TEditorForm &ed, const char *lang)
    {
        return QLatin1String(ed.metaObject()->className()) + QStringLiteral(" [") + QLatin1String(lang) + u']';
    }

    // The PDF export, or an empty name for an editor that has none.
    QString exportTo(TEditorForm &ed, const QString &name)
    {
        if (!ed.MenuItem7->isVisible())
            return QString();
        const QString path = dir.filePath(name);
        QFile::remove(path);
        script.answerFile(path);
        ed.MenuItem7->trigger();
        return path;
    }
    QString printTo(TEditorForm &ed, const QString &name)
    {
        QPrinter &printer = ReportPrinter();
        const QString path = dir.filePath(name);
        QFile::remove(path);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        script.answerPrint(true);
        if (auto *shortcut = ed.findChild<QShortcut *>(QStringLiteral("PrintShortcut")))
            emit shortcut->activated();
        else
            ed.MenuItem8->trigger();
        printer.setOutputFileName(QString());
        return path;
    }
    static void expectColumnClear(const QString &file, double column, const QString &what)
    {
        ASSERT_TRUE(QFile::exists(file)) << what.toStdString();
        const QList<Word> words = pdfWords(file);
        ASSERT_FALSE(words.isEmpty()) << what.toStdString();
        EXPECT_EQ(intoValueColumn(words, column), QStringList()) << what.toStdString();
        // The web address once, the postal address in the line above it.
        int web = 0;
        for (const Word &w : words)
            web += w.text.contains(QLatin1String("www.vorka.example"));
        EXPECT_EQ(web, 1) << what.toStdString();
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ReadableTexts, EveryComboBoxShowsItsItemsWholeOrElided)
{
    for (int row = 0; row < DeviceCount; ++row) {
        const auto ed = openRow(row);
        if (!ed)
            continue;
        ed->show(); // at the window's own size
        for (const char *lang : Languages) {
            switchLanguage(*ed, lang);
            for (QComboBox *box : ed->findChildren<QComboBox *>()) {
                const QString name = where(*ed, lang) + u' ' + box->objectName();
                auto *readable = qobject_cast<ReadableComboBox *>(box);
                ASSERT_NE(readable, nullptr) << name.toStdString() << " is a plain combo box";
                const int kept = box->currentIndex();
                for (int i = 0; i < box->count(); ++i) {
                    setComboIndex(box, i);
                    const QString whole = box->itemText(i);
                    const QString shown = readable->shownText();
                    const QString item = name + QStringLiteral(" item \"%1\"").arg(whole);
                    EXPECT_LE(box->fontMetrics().horizontalAdvance(shown), readable->textRoom()) << item.toStdString();
                    if (shown == whole) {
                        EXPECT_TRUE(box->toolTip().isEmpty()) << item.toStdString();
                    } else {
                        EXPECT_TRUE(shown.endsWith(u'\u2026')) << item.toStdString() << " shows " << shown.toStdString();
                        EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << item.toStdString();
                        EXPECT_EQ(box->toolTip(), whole) << item.toStdString();
                    }
                }
                setComboIndex(box, kept);
                if (box->count() == 0)
                    continue;
                box->showPopup();
                for (int i = 0; i < box->count(); ++i)
                    EXPECT_LE(box->view()->sizeHintForIndex(box->model()->index(i, 0)).width(),
                              box->view()->viewport()->width())
                        << name.toStdString() << " list item " << box->itemText(i).toStdString();
                box->hidePopup();
            }
        }
    }
}

TEST_F(ReadableTexts, TheOpenListIsWideEnoughForItsItems)
{
    QWidget window;
    window.resize(300, 200);
    auto *box = new ReadableComboBox(&window);
    box->setGeometry(10, 10, 80, 26);
    box->addItems({QStringLiteral("Pt 100"), QStringLiteral("mV-Entrée ±125 mV (Intervalle min. 5 mV)")});
    window.show();
    setComboIndex(box, 1);
    EXPECT_TRUE(box->shownText().endsWith(u'\u2026'));
    EXPECT_EQ(box->toolTip(), box->itemText(1));
    box->showPopup();
    EXPECT_GE(box->view()->viewport()->width(), box->view()->sizeHintForIndex(box->model()->index(1, 0)).width());
    box->hidePopup();
    setComboIndex(box, 0);
    EXPECT_EQ(box->shownText(), QStringLiteral("Pt 100"));
    EXPECT_TRUE(box->toolTip().isEmpty());
}

// Each editor in each language, with every item of its lists and radio groups
// chosen in turn (as the user would, so that rows that depend on a choice
// appear): its exported and printed report keep every label clear of its
// value. A page is read back only for a set of labels not seen before.
TEST_F(ReadableTexts, NoReportLabelRunsIntoItsValue)
{
    int files = 0;
    for (int row = 0; row < DeviceCount; ++row) {
        const auto ed = openRow(row);
        if (!ed)
            continue;
        for (const char *lang : Languages) {
            switchLanguage(*ed, lang);
            QSet<QString> seen;
            bool printed = false;
            const auto check = [&] {
                const QString name = QStringLiteral("r%1-%2-%3.pdf").arg(row).arg(QLatin1String(lang)).arg(files++);
                const QString exported = exportTo(*ed, QStringLiteral("e") + name);
                if (exported.isEmpty()) {
                    if (!printed) // no export: the printed report has no choices of its own
                        expectColumnClear(printTo(*ed, QStringLiteral("p") + name), PrintValueColumn,
                                          where(*ed, lang) + QStringLiteral(" printed"));
                    printed = true;
                    return;
                }
                const QString key = pdf->PRText1.Lines.join(u'|');
                if (seen.contains(key))
                    return;
                seen.insert(key);
                expectColumnClear(exported, ExportValueColumn,
                                  where(*ed, lang) + QStringLiteral(" exported ") + key);
                expectColumnClear(printTo(*ed, QStringLiteral("p") + name), PrintValueColumn,
                                  where(*ed, lang) + QStringLiteral(" printed ") + key);
            };
            check();
            // A choice that gives another list new items (a sensor its
            // compensations) is followed by each of those items as well.
            const QList<QComboBox *> boxes = ed->findChildren<QComboBox *>();
            QSet<QString> listsSeen;
            const auto itemsOf = [](QComboBox *box) {
                QStringList items{box->objectName()};
                for (int i = 0; i < box->count(); ++i)
                    items << box->itemText(i);
                return items.join(u'|');
            };
            for (QComboBox *box : boxes)
                listsSeen.insert(itemsOf(box));
            const auto chooseEach = [&](QComboBox *box, const auto &after) {
                for (int i = 0; i < box->count() && box->isEnabled(); ++i) {
                    box->setCurrentIndex(i);
                    emit box->activated(i);
                    check();
                    after(box);
                }
            };
            for (QComboBox *box : boxes) {
                chooseEach(box, [&](QComboBox *chosen) {
                    for (QComboBox *other : boxes)
                        if (other != chosen && !listsSeen.contains(itemsOf(other))) {
                            listsSeen.insert(itemsOf(other));
                            chooseEach(other, [](QComboBox *) {});
                        }
                });
            }
            for (RadioGroup *group : ed->findChildren<RadioGroup *>()) {
                for (int i = 0; i < group->count(); ++i) {
                    group->setItemIndex(i);
                    check();
                }
            }
        }
    }
    EXPECT_GT(files, 0);
}
