#include "common/ui/editorlaunch.h"
#include "common/devicetable.h"

#include <array>

namespace pv {

namespace {
// A function-local table, so registrations from static objects in any file
// find it built, whatever order the files are initialised in.
std::array<EditorFactory, DeviceCount> &factories()
{
    static std::array<EditorFactory, DeviceCount> table;
    return table;
}
} // namespace

void registerEditor(int row, EditorFactory factory)
{
    if (row >= 0 && row < DeviceCount)
        factories()[size_t(row)] = std::move(factory);
}

EditorFactory editorFactory(int row)
{
    if (row < 0 || row >= DeviceCount)
        return {};
    return factories()[size_t(row)];
}

} // namespace pv
