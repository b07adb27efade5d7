/*
 * Turns a dialog layout table that has already been read into C++ text; it works on strings alone
 * and leaves reading and writing files to its caller. Small helpers each build one piece, such as
 * the include lines, the class or the constructor, and three public functions join them into a
 * header, a source and the test catalogue. The header and the catalogue share the class text, and
 * the source and the catalogue share the constructor text, so the observed copies follow the real
 * layouts. The order of a layout's controls runs through everything: declarations, initializers
 * and catalogue rows.
 */
#include "LayoutCode.h"

#include <algorithm>
#include <set>

namespace modelyard::layouts {
namespace {

// Ends with its own newline, so the text after it starts on a fresh line.
constexpr std::string_view writtenBy = "// Written by the layout generator from resources/layouts/layouts.txt.\n";

std::string baseHeader(Base base)
{
    // There is no default label, so a compiler that checks switches over enumerations can point
    // out a base added without its header.
    switch (base) {
    case Base::modalDialog:
        return "ui/ModalDialog.h";
    case Base::appDialog:
        return "ui/AppDialog.h";
    case Base::kitModalDialog:
        return "kit/KitDialog.h";
    }
    return {};
}

// The set sorts the headers and drops duplicates, so the same table gives the same text, and the
// generator can leave an unchanged file alone.
std::string includeLines(const std::set<std::string>& headers)
{
    std::string text;
    for (const std::string& header : headers)
        text += "#include \"" + header + "\"\n";
    return text;
}

// With an empty wrapper a label is a plain KitLabel; with the wrapper Watched it becomes
// Watched<KitLabel>.
std::string memberType(const Control& control, std::string_view wrapper)
{
    std::string type(control.kind->type);
    return wrapper.empty() ? type : std::string(wrapper) + "<" + type + ">";
}

// The class with its members in the table's order.
std::string classDeclaration(const Layout& layout, std::string_view wrapper)
{
    std::string base(baseName(layout.base));
    std::string text = "class " + layout.name + " : public " + base + " {\npublic:\n";
    // The catalogue's make template reads this constant to build a layout without being told its
    // resource.
    text += "    static constexpr std::uint16_t resourceId = " + std::to_string(layout.resource) + ";\n\n";
    text += "    " + layout.name + "(KitWindow* parent, ResId resource, bool releaseResource);\n\n";
    // C++ builds members in the order of their declaration, whatever the initializer list says, so
    // this loop sets the real building order. constructorDefinition walks the same list and so
    // agrees with it.
    for (const Control& control : layout.controls)
        text += "    " + memberType(control, wrapper) + " " + control.memberName() + ";\n";
    return text + "};\n";
}

// Builds the members in order, then releases the resource and shows the window.
std::string constructorDefinition(const Layout& layout)
{
    // A multilistbox with id 7 gives multiListBox7(this, ResId(7),
    // ItemDataList::Selection::multiple); a kind without an extra argument stops after the id.
    std::string text = layout.name + "::" + layout.name + "(KitWindow* parent, ResId resource, bool releaseResource)\n";
    text += "    : " + std::string(baseName(layout.base)) + "(parent, resource)";
    for (const Control& control : layout.controls) {
        text += ",\n      " + control.memberName() + "(this, ResId(" + std::to_string(control.id) + ")";
        if (!control.kind->extraArgument.empty())
            text += ", " + std::string(control.kind->extraArgument);
        text += ")";
    }
    // The release stands in the constructor body because the body runs after the base and all
    // members have been built.
    text += "\n{\n    if (releaseResource)\n        releaseResourceContext(*this);\n";
    if (layout.base == Base::kitModalDialog)
        text += "    // The library's own dialog class does not place the dialog.\n    centerWindow(this);\n";
    // The modal bases get no show() here, and a hidden layout waits for its opener.
    if (layout.base == Base::appDialog && !layout.hidden)
        text += "    show();\n";
    return text + "}\n";
}

// Kinds may share a header: a label and a group box together add one line for
// kit/KitStaticControl.h.
std::set<std::string> memberHeaders(const Layout& layout)
{
    std::set<std::string> headers = {baseHeader(layout.base), "kit/ResId.h"};
    for (const Control& control : layout.controls)
        headers.insert(std::string(control.kind->header));
    return headers;
}

// Has to keep step with the calls that constructorDefinition writes: the release is in every
// constructor, the centring just in those of kitModalDialog.
std::string sourceHeaders(const Layout& layout)
{
    std::set<std::string> headers = {"dialogs/layouts/ResourceContext.h"};
    if (layout.base == Base::kitModalDialog)
        headers.insert("ui/CenterWindow.h");
    return includeLines(headers);
}

// Relative to the generator's code directory; writeLayouts builds the same path when it stores the
// file.
std::string headerPath(const Layout& layout)
{
    return "dialogs/layouts/" + layout.name + ".h";
}

std::string layoutSummary(const Layout& layout)
{
    std::string text = "// " + layout.name + ": the controls of dialog resource " + std::to_string(layout.resource) +
                       ", built in resource order";
    if (layout.hidden)
        text += "; the window stays hidden until its opener shows it";
    return text + ".\n";
}

}  // namespace

std::string layoutHeader(const Layout& layout)
{
    std::string text = "#pragma once\n" + layoutSummary(layout) + std::string(writtenBy);
    // The purpose fits on one comment line because the table reader joins its lines with spaces.
    if (!layout.purpose.empty())
        text += "// " + layout.purpose + "\n";
    // Piece by piece: g++ 12 warns (-Wrestrict, wrongly) about a literal put in
    // front of a temporary string.
    text += '\n';
    text += includeLines(memberHeaders(layout));
    text += "\n#include <cstdint>\n\n";
    text += "namespace modelyard {\n\n" + classDeclaration(layout, "") + "\n}  // namespace modelyard\n";
    return text;
}

std::string layoutSource(const Layout& layout)
{
    std::string text = std::string(writtenBy) + "#include \"" + headerPath(layout) + "\"\n\n" + sourceHeaders(layout);
    text += "\nnamespace modelyard {\n\n" + constructorDefinition(layout) + "\n}  // namespace modelyard\n";
    return text;
}

// Writes the parts in the order in which they use each other: observed classes, the make template,
// one function per row, the list, then the switch. A resource in observed that the table lacks
// adds nothing, and one given twice counts once, because the loops walk the table and merely look
// into observed.
std::string testCatalogue(const LayoutTable& table, std::string_view wrapper, std::string_view wrapperHeader,
                          const std::vector<std::uint16_t>& observed)
{
    std::set<std::string> headers = {"LayoutCatalogue.h", std::string(wrapperHeader)};
    for (const Layout& layout : table.layouts) {
        headers.insert(headerPath(layout));
        // The observed copies have their constructors in the catalogue itself, so it needs the
        // headers that otherwise go into a layout's source.
        if (std::find(observed.begin(), observed.end(), layout.resource) != observed.end())
            headers.merge(std::set<std::string>{"dialogs/layouts/ResourceContext.h", "ui/CenterWindow.h"});
    }
    std::string text = std::string(writtenBy) + includeLines(headers) + "\n#include <memory>\n\nnamespace modelyard {\n";

    text += "namespace observed {\n";
    for (const Layout& layout : table.layouts)
        if (std::find(observed.begin(), observed.end(), layout.resource) != observed.end()) {
            text += '\n';
            // The copy keeps the layout's name; the namespace observed tells the two classes
            // apart, so the constructor text fits both unchanged.
            text += classDeclaration(layout, wrapper);
            text += '\n';
            text += constructorDefinition(layout);
        }
    text += "\n}  // namespace observed\n\nnamespace {\n\n";
    text += "template <class Layout>\nstd::unique_ptr<KitWindow> make(KitWindow* parent)\n{\n";
    text += "    return std::make_unique<Layout>(parent, ResId(Layout::resourceId), true);\n}\n\n";

    // One small function per row, so that no function of the catalogue grows with the
    // table (the compiler's time would).
    for (const Layout& layout : table.layouts) {
        // Resource 200 gives catalogued200. The names cannot clash, since the table reader reports
        // a resource given twice.
        text += "CataloguedLayout catalogued" + std::to_string(layout.resource) + "()\n{\n";
        text += "    return {" + std::to_string(layout.resource) + ", \"" + layout.name + "\", \"" +
                std::string(baseName(layout.base)) + "\", " + (layout.hidden ? "true" : "false") + ",\n            {";
        for (std::size_t n = 0; n < layout.controls.size(); ++n) {
            const Control& control = layout.controls[n];
            // The first entry gets no comma, and a layout without controls gets an empty list.
            text += std::string(n == 0 ? "" : ", ") + "{KitControlKind::" + std::string(control.kind->kitKind) + ", " +
                    std::to_string(control.id) + "}";
        }
        text += "},\n            &make<" + layout.name + ">,\n            [](KitWindow& window) {\n";
        // The written cast is unchecked, so the function must be given a window made by the same
        // row.
        text += "                auto& layout = static_cast<" + layout.name + "&>(window);\n";
        text += "                return std::vector<KitWindow*>{";
        for (std::size_t n = 0; n < layout.controls.size(); ++n) {
            const Control& control = layout.controls[n];
            // For a listbox with id 5 this writes &layout.listBox5.control(), the address of what
            // the call returns; a kind with no access text gives the address of the member itself.
            text += std::string(n == 0 ? "" : ", ") + "&layout." + control.memberName() +
                    std::string(control.kind->windowAccess);
        }
        text += "};\n            }};\n}\n\n";
    }
    text += "}  // namespace\n\n";

    text += "const std::vector<CataloguedLayout>& layoutCatalogue()\n{\n";
    // A local static in the written code: the rows are built at the first call and kept for the
    // later ones.
    text += "    static const std::vector<CataloguedLayout> catalogue = [] {\n";
    text += "        using Row = CataloguedLayout (*)();\n";
    text += "        const Row rows[] = {";
    for (std::size_t n = 0; n < table.layouts.size(); ++n)
        text += std::string(n == 0 ? "" : ", ") + "&catalogued" + std::to_string(table.layouts[n].resource);
    text += "};\n";
    text += "        std::vector<CataloguedLayout> entries;\n";
    text += "        for (Row row : rows)\n            entries.push_back(row());\n";
    text += "        return entries;\n    }();\n    return catalogue;\n}\n\n";

    // Each chosen layout gets one case; another resource falls to the default and gives a null
    // pointer.
    text += "std::unique_ptr<KitWindow> makeObservedLayout(std::uint16_t resource, KitWindow* parent)\n{\n";
    text += "    switch (resource) {\n";
    for (const Layout& layout : table.layouts)
        if (std::find(observed.begin(), observed.end(), layout.resource) != observed.end())
            text += "    case " + std::to_string(layout.resource) + ":\n        return make<observed::" + layout.name +
                    ">(parent);\n";
    text += "    default:\n        return nullptr;\n    }\n}\n\n}  // namespace modelyard\n";
    return text;
}

}  // namespace modelyard::layouts
