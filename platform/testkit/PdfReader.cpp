// The PDF reader over pdfinfo, pdftotext and pdfimages.
#include "platform/testkit/PdfReader.h"

#include <cstdio>
#include <memory>
#include <sstream>

namespace testkit {

namespace {

// Runs poppler's command-line tools through the shell and parses what they print. Quoted makes
// each path a single shell word, Output runs the command and collects its standard output, and the
// public functions pick out the lines they need. The tools' error messages are discarded, so a
// failed run shows up as missing output.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    // A quote inside the text closes the string, adds an escaped quote and reopens it: it's
    // becomes 'it'\''s'.
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The exit status from pclose is dropped, and a failed popen gives an empty string, so callers
// judge by the text alone.
std::string Output(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    if (!pipe)
        return output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        output.append(buffer, n);
    return output;
}

}  // namespace

std::vector<PdfPage> ReadPdf(const std::string& path)
{
    std::vector<PdfPage> pages;
    // "Page    1 size: 612 x 792 pts (letter)" for each page.
    std::istringstream info(Output("pdfinfo -f 1 -l 100000 " + Quoted(path) + " 2>/dev/null"));
    for (std::string line; std::getline(info, line);) {
        PdfPage page;
        int number = 0;
        // Requiring all three fields skips the other lines; "Pages: 3" already fails at the
        // number.
        if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf", &number, &page.width, &page.height) == 3)
            pages.push_back(page);
    }
    // Pages end with a form feed.
    const std::string text = Output("pdftotext -layout " + Quoted(path) + " - 2>/dev/null");
    size_t start = 0;
    for (PdfPage& page : pages) {
        const size_t end = text.find('\f', start);
        page.text = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Without a form feed the page takes the rest, and start moves to the text's end, where
        // substr still works and gives later pages empty text.
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return pages;
}

std::string ReadPdfTitle(const std::string& path)
{
    std::istringstream info(Output("pdfinfo " + Quoted(path) + " 2>/dev/null"));
    const std::string key = "Title:";
    for (std::string line; std::getline(info, line);)
        if (line.compare(0, key.size(), key) == 0) {
            const size_t start = line.find_first_not_of(' ', key.size());
            return start == std::string::npos ? std::string() : line.substr(start);
        }
    return std::string();
}

bool WritePdfPageImage(const std::string& path, int page, const std::string& pngPath)
{
    // pdftoppm names its output after the stem it is given.
    const std::string stem = pngPath.size() > 4 ? pngPath.substr(0, pngPath.size() - 4) : pngPath;
    const std::string number = std::to_string(page);
    // The echo runs only if pdftoppm succeeds, which turns its exit status into output. At 60 dots
    // per inch a page 612 points wide becomes 510 pixels.
    const std::string command = "pdftoppm -png -r 60 -singlefile -f " + number + " -l " + number + " " + Quoted(path) +
                                " " + Quoted(stem) + " 2>/dev/null && echo ok";
    return Output(command).find("ok") != std::string::npos;
}

int CountPdfImages(const std::string& path)
{
    // Two heading lines, then one line for each image.
    std::istringstream list(Output("pdfimages -list " + Quoted(path) + " 2>/dev/null"));
    int lines = 0;
    for (std::string line; std::getline(list, line);)
        lines += line.empty() ? 0 : 1;
    // The headings alone mean a readable file with no images, hence 0; fewer than two lines mean
    // the tool failed.
    return lines >= 2 ? lines - 2 : -1;
}

}  // namespace testkit
