// The layout generator: reads the dialog layout table and writes the layout classes
// and the dialog templates into the build tree, or the catalogue of the tests.
//
//   layoutgen layouts TABLE CODE_DIR TEMPLATE_DIR
//       CODE_DIR/dialogs/layouts/<Layout>.h and .cpp, TEMPLATE_DIR/dialogs/<id>.txt
//   layoutgen catalogue TABLE FILE WRAPPER WRAPPER_HEADER [RESOURCE...]
//       the tests' catalogue, with observed copies of the layouts of the resources
//
// A file whose text is unchanged is not written again, so that nothing rebuilds.
#include "LayoutCode.h"
#include "LayoutTable.h"
#include "TemplateArranger.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;
using namespace modelyard::layouts;

namespace {

bool readFile(const fs::path& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return true;
}

// Written to a temporary file beside it and renamed into place.
bool writeIfChanged(const fs::path& path, const std::string& text)
{
    std::string old;
    if (readFile(path, old) && old == text)
        return true;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    fs::path temporary = path;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::cerr << "layoutgen: cannot write " << temporary << "\n";
            return false;
        }
    }
    fs::rename(temporary, path, error);
    if (error)
        std::cerr << "layoutgen: cannot rename " << temporary << ": " << error.message() << "\n";
    return !error;
}

bool reportProblems(const fs::path& table, const std::vector<std::string>& problems)
{
    for (const std::string& problem : problems)
        std::cerr << table.string() << ": " << problem << "\n";
    return problems.empty();
}

int writeLayouts(const LayoutTable& table, const fs::path& tablePath, const fs::path& codeDir,
                 const fs::path& templateDir)
{
    std::vector<std::string> problems;
    std::vector<std::pair<fs::path, std::string>> files;
    for (const Layout& layout : table.layouts) {
        fs::path stem = codeDir / "dialogs" / "layouts" / layout.name;
        files.emplace_back(stem.string() + ".h", layoutHeader(layout));
        files.emplace_back(stem.string() + ".cpp", layoutSource(layout));
        files.emplace_back(templateDir / "dialogs" / (std::to_string(layout.resource) + ".txt"),
                           arrangeTemplate(layout, problems));
    }
    if (!reportProblems(tablePath, problems))
        return EXIT_FAILURE;
    for (const auto& [path, text] : files)
        if (!writeIfChanged(path, text))
            return EXIT_FAILURE;
    return EXIT_SUCCESS;
}

int usage()
{
    std::cerr << "usage: layoutgen layouts TABLE CODE_DIR TEMPLATE_DIR\n"
                 "       layoutgen catalogue TABLE FILE WRAPPER WRAPPER_HEADER [RESOURCE...]\n";
    return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() < 2)
        return usage();
    const std::string& mode = arguments[0];
    fs::path tablePath = arguments[1];
    std::string text;
    if (!readFile(tablePath, text)) {
        std::cerr << "layoutgen: cannot read " << tablePath << "\n";
        return EXIT_FAILURE;
    }
    std::vector<std::string> problems;
    LayoutTable table = readLayoutTable(text, problems);
    if (!reportProblems(tablePath, problems))
        return EXIT_FAILURE;

    if (mode == "layouts" && arguments.size() == 4)
        return writeLayouts(table, tablePath, arguments[2], arguments[3]);
    if (mode == "catalogue" && arguments.size() >= 5) {
        std::vector<std::uint16_t> observed;
        for (std::size_t n = 5; n < arguments.size(); ++n)
            observed.push_back(static_cast<std::uint16_t>(std::stoul(arguments[n])));
        return writeIfChanged(arguments[2], testCatalogue(table, arguments[3], arguments[4], observed)) ? EXIT_SUCCESS
                                                                                                      : EXIT_FAILURE;
    }
    return usage();
}
