// The folders are floors, used only downwards: common, link, the editors'
// shared frame, the three families (never one another), service, app. A file
// outside a ui/ folder includes no ui/ header. This reads every quoted include
// of src/ and names each one that runs against the floors.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Place {
    int floor;
    std::string family; // the editor family, empty elsewhere
};

std::optional<Place> placeOf(const std::string &path)
{
    static const std::vector<std::pair<std::string, int>> floors = {
        {"common/", 0}, {"link/", 1}, {"editors/frame/", 2}, {"editors/temperature/", 3},
        {"editors/limit/", 3}, {"editors/twochannel/", 3}, {"service/", 4}, {"app/", 5},
    };
    for (const auto &[prefix, floor] : floors)
        if (path.rfind(prefix, 0) == 0)
            return Place{floor, floor == 3 ? prefix : std::string()};
    return std::nullopt;
}

bool inUiFolder(const std::string &path) { return ("/" + path).find("/ui/") != std::string::npos; }

// What a file including another breaks, empty when nothing.
std::string breach(const std::string &file, const std::string &included)
{
    const auto from = placeOf(file), to = placeOf(included);
    if (!from || !to)
        return {};
    if (to->floor > from->floor)
        return "includes a higher floor";
    if (from->floor == 3 && to->floor == 3 && from->family != to->family)
        return "includes another family";
    if (!inUiFolder(file) && inUiFolder(included))
        return "includes a window from outside ui/";
    return {};
}

TEST(Floors, RulesAsTheyAreRead)
{
    struct Case {
        const char *file, *included;
        bool breaks;
    } cases[] = {
        {"editors/limit/ui/zv58300form.cpp", "editors/frame/ui/editorform.h", false},
        {"editors/limit/ui/zv58300form.cpp", "editors/temperature/ui/zk73100form.h", true},
        {"common/ui/dialogs.cpp", "link/modbuslink.h", true},
        {"service/diagnosis.cpp", "common/programstate.h", false},
        {"service/diagnosis.cpp", "service/ui/formdiag.h", true},
        {"app/ui/coreform.cpp", "service/ui/formdiag.h", false},
        {"link/ui/popupform.cpp", "app/ui/coreform.h", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(!breach(c.file, c.included).empty(), c.breaks) << c.file << " -> " << c.included;
}

TEST(Floors, NoIncludeRunsAgainstThem)
{
    const fs::path src = fs::path(PARVISTO_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(src));
    const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<std::string> found;
    int files = 0;
    for (const auto &entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        ++files;
        const std::string file = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (std::regex_search(line, m, include)) {
                const std::string why = breach(file, m[1]);
                if (!why.empty())
                    found.push_back(file + ":" + std::to_string(n) + " " + why + ": " + m[1].str());
            }
        }
    }
    EXPECT_GT(files, 100); // the tree was read, not an empty folder
    for (const std::string &f : found)
        ADD_FAILURE() << f;
}

} // namespace
