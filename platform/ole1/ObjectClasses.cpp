// The standard class table: document kinds every desktop opens, and the
// package for the rest.
#include "platform/ole1/ObjectClasses.h"

#include <algorithm>
#include <cctype>

namespace {

// Both lookups walk the table from front to back and return a pointer into it, or null when
// nothing matches, so the first of two entries with one extension wins. The table is fetched
// through a replaceable function on each lookup, so a table installed later takes effect at once.
const std::vector<cObjectClass>* StandardClasses()
{
    static const std::vector<cObjectClass> classes = {
        {"PNGImage", "PNG Image", "png", {"Open"}},
        {"JPEGImage", "JPEG Image", "jpg", {"Open"}},
        {"PDFDocument", "PDF Document", "pdf", {"Open"}},
        {"TextDocument", "Plain Text Document", "txt", {"Open"}},
        {"OpenDocumentText", "OpenDocument Text", "odt", {"Open"}},
        {"OpenDocumentSheet", "OpenDocument Spreadsheet", "ods", {"Open"}},
        {kPackageClass, "Package", "", {"Open"}},
    };
    return &classes;
}

cReplaceable<cObjectClassTable> tableHook{[]() -> cObjectClassTable { return StandardClasses; }};

bool SameText(const std::string& a, const std::string& b)
{
    // Sizes are compared first because std::equal reads as much of b as a is long. The casts are
    // needed since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

const std::vector<cObjectClass>& ObjectClasses()
{
    return *tableHook.Get()();
}

cObjectClassTable SetObjectClasses(cObjectClassTable table)
{
    return tableHook.Replace(table);
}

const cObjectClass* FindObjectClass(const std::string& className)
{
    for (const cObjectClass& entry : ObjectClasses())
        if (SameText(entry.className, className))
            return &entry;
    return nullptr;
}

const cObjectClass* FindClassForFile(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    const size_t slash = fileName.find_last_of('/');
    // A dot ahead of the last slash belongs to a folder: "/a.b/c" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return nullptr;
    const std::string extension = fileName.substr(dot + 1);
    // Skipping empty extensions keeps "notes." from matching the package.
    for (const cObjectClass& entry : ObjectClasses())
        if (!entry.extension.empty() && SameText(entry.extension, extension))
            return &entry;
    return nullptr;
}
