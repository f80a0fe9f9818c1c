// Opening and closing an editor, again and again, leaves nothing behind:
// every object a trip makes (the window, its pages, charts, series and axes,
// whatever it hands to a helper) is gone once the editor is closed. The
// toolkit's own one-time objects (style hints, caches, plugin loaders) come
// with the first trip, and what it frees lazily goes during the next, so the
// objects of the second trip are checked after two more.
// Nor does the heap keep growing with trips once the toolkit's caches hold
// what an editor draws (tools/bench/editortrips.cpp follows it over 500
// trips through the main window).
#include "common/devicetable.h"
#include "common/ui/editorlaunch.h"
#include "editors/frame/ui/editorform.h"
#include "support/editorwindowtest.h"
#include "support/heapgrowth.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>

#include <set>
#include <string>
#include <vector>

namespace {

// The toolkit's hooks for tools that follow its objects (QtCore's qhooks_p.h):
// slot 0 holds the table's version, slots 3 and 4 the functions called when an
// object is made and when it is destroyed.
extern "C" Q_DECL_IMPORT quintptr qtHookData[];
constexpr int HookDataVersion = 0;
constexpr int AddQObject = 3;
constexpr int RemoveQObject = 4;

std::set<QObject *> *watched = nullptr;
bool counting = false;

void objectMade(QObject *o)
{
    if (watched && counting)
        watched->insert(o);
}
void objectGone(QObject *o)
{
    if (watched)
        watched->erase(o);
}

// Follows the objects made while counting is on until the guard ends.
class ObjectWatch {
public:
    ObjectWatch() : m_made(qtHookData[AddQObject]), m_gone(qtHookData[RemoveQObject])
    {
        watched = &m_alive;
        qtHookData[AddQObject] = reinterpret_cast<quintptr>(&objectMade);
        qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&objectGone);
    }
    ~ObjectWatch()
    {
        qtHookData[AddQObject] = m_made;
        qtHookData[RemoveQObject] = m_gone;
        watched = nullptr;
        counting = false;
    }
    ObjectWatch(const ObjectWatch &) = delete;
    ObjectWatch &operator=(const ObjectWatch &) = delete;

    // The class names of the objects still alive, for the failure's message.
    std::multiset<std::string> alive() const
    {
        std::multiset<std::string> names;
        for (const QObject *o : m_alive)
            names.insert(o->metaObject()->className());
        return names;
    }

private:
    quintptr m_made, m_gone; // the hooks before, put back afterwards
    std::set<QObject *> m_alive;
};

class EditorTrips : public pvtest::FreshEditorWindowTest {
protected:
    // One trip as the main window makes it: the row's editor is created,
    // shown, runs its start-up tick, is closed by the user and freed.
    static void trip(const pv::EditorFactory &factory)
    {
        const std::unique_ptr<QDialog> dialog(factory(nullptr));
        auto *editor = qobject_cast<pv::TEditorForm *>(dialog.get());
        ASSERT_NE(editor, nullptr);
        editor->show();
        editor->DevTimerTimer();
        editor->close();
    }

    // The same trip with the window drawn once, as the screen would show it,
    // its menus opened and the picture buttons it shows only at times shown:
    // what they draw goes through the toolkit's caches.
    static void drawnTrip(const pv::EditorFactory &factory)
    {
        {
            const std::unique_ptr<QDialog> dialog(factory(nullptr));
            auto *editor = qobject_cast<pv::TEditorForm *>(dialog.get());
            ASSERT_NE(editor, nullptr);
            editor->show();
            editor->DevTimerTimer();
            for (QAbstractButton *b : editor->ClientArea->findChildren<QAbstractButton *>())
                if (!b->icon().isNull())
                    b->show();
            editor->grab();
            for (QMenu *m : editor->findChildren<QMenu *>())
                m->grab();
            editor->close();
        }
        // What showing and closing queued for the window system goes too.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

} // namespace

TEST_F(EditorTrips, EveryEditorLeavesNothingBehind)
{
    ASSERT_GE(qtHookData[HookDataVersion], 1u);
    int editors = 0;
    for (int row = 0; row < pv::DeviceCount; ++row) {
        const pv::EditorFactory factory = pv::editorFactory(row);
        if (!factory)
            continue;
        ++editors;
        SCOPED_TRACE(row);
        pv::CurrentDevice = row;
        ObjectWatch watch;
        trip(factory);
        counting = true;
        trip(factory);
        counting = false;
        trip(factory);
        trip(factory);
        EXPECT_EQ(watch.alive(), std::multiset<std::string>{});
    }
    EXPECT_GE(editors, 9);
}

// Once every editor has been drawn a few times, a trip leaves the heap as it
// found it: the typical trip adds next to nothing.
TEST_F(EditorTrips, TheHeapLevelsOffOverManyTrips)
{
    constexpr int WarmUp = 3;
    constexpr int Trips = 15;
    constexpr long MaxTypicalGrowth = 512; // bytes per trip; a drawn window's pictures are kilobytes
    std::vector<int> rows;
    for (int row = 0; row < pv::DeviceCount; ++row)
        if (pv::editorFactory(row))
            rows.push_back(row);
    for (const int row : rows) {
        pv::CurrentDevice = row;
        for (int i = 0; i < WarmUp; ++i)
            drawnTrip(pv::editorFactory(row));
    }
    for (const int row : rows) {
        SCOPED_TRACE(row);
        pv::CurrentDevice = row;
        const pv::EditorFactory factory = pv::editorFactory(row);
        EXPECT_LT(pvtest::typicalHeapGrowth(Trips, [&] { drawnTrip(factory); }), MaxTypicalGrowth);
    }
}
